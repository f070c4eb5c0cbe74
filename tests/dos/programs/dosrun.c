/* DOSRUN: runs a program with its standard output and standard error in
   files of their own and writes its exit status to a third file, which
   DOS's shell cannot do (it redirects standard output only).
     DOSRUN [/R | /S | /O | /Mn | /Pn | /Bn | /Hkmm=PATH] OUT ERR STATUS
            PROGRAM [ARGUMENTS]
   The arguments reach PROGRAM as they stand in DOSRUN's command line,
   quotes and spacing included.  /R opens OUT, which must exist,
   read-only: a standard output on which every write fails.  /S leaves
   both on the console, clears the screen first and afterwards writes
   the text on it to OUT, a line for each row; ERR is not used then.
   /O puts standard error in OUT too, as `> OUT 2>&1` would; ERR is
   not used then.
   /Mn takes all free memory but n KiB before the program starts: the
   largest free block is n KiB, and DOS takes the program's copy of the
   environment from it, as on a machine with that much free.  /Pn makes
   the program's own memory block n KiB: the environment's copy goes to
   a free block of its own below; /Bn does the same in paragraphs, for
   an edge that falls within a KiB.
   /Hkmm=PATH runs the program with the SHARE model (share.c): PATH held
   open by another process with open mode mm (hex), kernel k F for
   FreeDOS or M for MS-DOS 4.00.
   STATUS gets the exit code in decimal, or "dosrun: " and what went
   wrong; with /H, then " (opens" and the held file's open calls, such
   as " 3D40h 3D00h", and ")". */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dosapi.h"
#include "segment.h"
#include "share.h"

/* In bcc/exec.s: EXEC, which on
   old DOS versions keeps no register, the BIOS's mode set, and
   freeing a memory block, whose segment goes in ES. */
int dos_exec(const char *path, void *block);
void clear_screen(void);
/* INT 21h 49h, the block at segment freed: 0, or DOS's error code. */
int dos_free(unsigned short segment);

/* The parameter block of EXEC; far pointers are offset, then segment. */
struct exec_block {
	unsigned short env;	/* 0: a copy of ours */
	unsigned short tail_off, tail_seg;
	unsigned short fcb1_off, fcb1_seg;
	unsigned short fcb2_off, fcb2_seg;
};

static unsigned char child_tail[128];
static char status_text[100];

#define SCREEN_ROWS 25
#define SCREEN_COLUMNS 80
static char screen_text[SCREEN_ROWS * (SCREEN_COLUMNS + 2)];

/* The command tail after the first `skip` words, as typed. */
static void
rest_of_tail(int skip)
{
	const unsigned char *t;
	unsigned int len, i, n;
	int quoted;

	t = __psp + 0x81;
	len = __psp[0x80];
	for (i = 0; i < len && t[i] != '\r'; i++)
		;
	len = i;
	i = 0;
	/* Words part at blanks and tabs outside double quotes, as the
	   runtime splits them (__split_words), so that the words skipped
	   are those main was given. */
	while (skip-- > 0) {
		while (i < len && (t[i] == ' ' || t[i] == '\t'))
			i++;
		for (quoted = 0; i < len; i++) {
			if (t[i] == '"')
				quoted = !quoted;
			else if (!quoted && (t[i] == ' ' || t[i] == '\t'))
				break;
		}
	}
	for (n = 0; i < len; n++, i++)
		child_tail[1 + n] = t[i];
	child_tail[0] = (unsigned char)n;
	child_tail[1 + n] = '\r';
}

/* The rows down to the last one with text, without trailing blanks,
   from the colour text screen at B800:0000, a character and its
   attribute for each cell. */
static int
save_screen(const char *path)
{
	unsigned int row, column, start, n, end;
	int h, written;

	n = end = 0;
	for (row = 0; row < SCREEN_ROWS; row++) {
		start = n;
		for (column = 0; column < SCREEN_COLUMNS; column++)
			screen_text[n++] = (char)far_byte(0xb800, (row * SCREEN_COLUMNS + column) * 2);
		while (n > start && screen_text[n - 1] == ' ')
			n--;
		if (n > start)
			end = n + 2;
		screen_text[n++] = '\r';
		screen_text[n++] = '\n';
	}
	h = __dos_call(0x3c00, 0, 0, path);
	if (h < 0)
		return -1;
	written = __dos_call(0x4000, h, end, screen_text);
	__dos_call(0x3e00, h, 0, NULL);
	return written == (int)end ? 0 : -1;
}

/* Puts a new file, or with read_only an existing one, on handle fd. */
static int
redirect(int fd, const char *path, int read_only)
{
	int h, status;

	h = __dos_call(read_only ? 0x3d00 : 0x3c00, 0, 0, path);
	if (h < 0)
		return -1;
	status = __dos_call(0x4600, h, fd, NULL);
	__dos_call(0x3e00, h, 0, NULL);
	return status;
}

static void
append(const char *s)
{
	unsigned int n;

	for (n = 0; status_text[n] != '\0'; n++)
		;
	while (*s != '\0' && n < sizeof status_text - 1)
		status_text[n++] = *s++;
	status_text[n] = '\0';
}

static void
append_number(unsigned int v)
{
	char digits[8];
	char *p;

	p = digits + sizeof digits;
	*--p = '\0';
	do {
		*--p = (char)('0' + v % 10);
		v /= 10;
	} while (v != 0);
	append(p);
}

static void
failure(const char *what)
{
	append("dosrun: ");
	append(what);
	append(": ");
	append(strerror(errno));
}

static int
put_status(const char *path)
{
	int h, n;
	unsigned int len;

	for (len = 0; status_text[len] != '\0'; len++)
		;
	h = __dos_call(0x3c00, 0, 0, path);
	if (h < 0) {
		fprintf(stderr, "dosrun: %s: %s\n", path, strerror(errno));
		return 2;
	}
	n = __dos_call(0x4000, h, len, status_text);
	__dos_call(0x3e00, h, 0, NULL);
	return n == (int)len ? 0 : 2;
}

static int
exec_child(const char *program)
{
	struct exec_block block;
	int code;

	block.env = 0;
	block.tail_off = (unsigned short)(unsigned int)child_tail;
	/* Our own FCBs, in the PSP or its copy. */
	block.fcb1_off = (unsigned short)(unsigned int)(__psp + 0x5c);
	block.fcb2_off = (unsigned short)(unsigned int)(__psp + 0x6c);
	block.tail_seg = block.fcb1_seg = block.fcb2_seg = data_segment();
	code = dos_exec(program, &block);
	if (code == 0)
		return 0;
	__sys_fail(code);
	failure(program);
	return -1;
}

static int
run_redirected(const char *out, const char *err, const char *program,
    int read_only, int one_file, int model)
{
	int saved_out, saved_err, status;

	saved_out = __dos_call(0x4500, 1, 0, NULL);
	saved_err = __dos_call(0x4500, 2, 0, NULL);
	if (saved_out < 0 || saved_err < 0) {
		failure("saving handles 1 and 2");
		return -1;
	}
	status = -1;
	if (redirect(1, out, read_only) < 0)
		failure(out);
	else if (one_file && __dos_call(0x4600, 1, 2, NULL) < 0)
		failure("handle 2 to OUT");
	else if (!one_file && redirect(2, err, 0) < 0)
		failure(err);
	else if (model) {
		share_start();
		status = exec_child(program);
		share_stop();
	} else
		status = exec_child(program);
	__dos_call(0x4600, saved_out, 1, NULL);
	__dos_call(0x4600, saved_err, 2, NULL);
	__dos_call(0x3e00, saved_out, 0, NULL);
	__dos_call(0x3e00, saved_err, 0, NULL);
	return status;
}

/* The largest free block, in paragraphs. */
static unsigned int
largest_block(void)
{
	struct dos_regs r;

	r.ax = 0x4800;
	r.bx = 0xffff;	/* fails, with the largest block's size in BX */
	r.cx = r.dx = 0;
	dos_int21(&r);
	return r.bx;
}

/* DOS gives a program the largest free block: every free block larger
   than `want` paragraphs is cut down to exactly that here, by taking
   the rest and its memory control block, a paragraph; what is taken is
   given back when DOSRUN ends. */
static int
leave_free(unsigned int want)
{
	struct dos_regs r;
	unsigned int size;
	int blocks;

	for (blocks = 0; blocks < 16; blocks++) {
		size = largest_block();
		if (size <= want)
			break;
		r.ax = 0x4800;
		r.bx = size - want - 1;
		r.cx = r.dx = 0;
		if (r.bx == 0 || dos_int21(&r)) {
			__sys_fail(r.bx == 0 ? 8 : r.ax);
			failure("taking memory");
			return -1;
		}
	}
	if (largest_block() != want) {
		append("dosrun: could not leave exactly ");
		append_number(want);
		append(" paragraphs free");
		return -1;
	}
	return 0;
}

/* The program's own block `paragraphs` long: a block below it, as
   large as DOSRUN's environment and a program path, is taken while the
   rest is cut to that, and given back, for DOS's copy of the
   environment, which takes the first free block it fits. */
static int
leave_program_block(unsigned int paragraphs)
{
	struct dos_regs r;
	unsigned short env;
	unsigned int room;
	int code;

	env = __psp[0x2c] | (unsigned short)((unsigned int)__psp[0x2d] << 8);
	room = 9;
	if (env != 0)
		room += far_byte(env - 1, 3) | (unsigned int)far_byte(env - 1, 4) << 8;
	r.ax = 0x4800;
	r.bx = room;
	r.cx = r.dx = 0;
	if (dos_int21(&r)) {
		__sys_fail(r.ax);
		failure("taking memory");
		return -1;
	}
	if (leave_free(paragraphs) < 0)
		return -1;
	code = dos_free(r.ax);
	if (code != 0) {
		__sys_fail(code);
		failure("giving memory back");
		return -1;
	}
	return 0;
}

static int
run_on_screen(const char *out, const char *program)
{
	clear_screen();
	if (exec_child(program) < 0)
		return -1;
	if (save_screen(out) < 0) {
		failure(out);
		return -1;
	}
	return 0;
}

/* The paragraphs that the number after /M or /P (KiB) or /B
   (paragraphs) names, at most 640 KiB, so that they fit a 16-bit
   unsigned int; 0 if it is none. */
static unsigned int
paragraphs_of(const char *digit, unsigned int per_unit)
{
	unsigned int n, max, d;

	max = 640 * (64 / per_unit);
	n = 0;
	if (*digit == '\0')
		return 0;
	for (; *digit != '\0'; digit++) {
		d = (unsigned int)(*digit - '0');
		if (*digit < '0' || *digit > '9' || n > (max - d) / 10)
			return 0;
		n = n * 10 + d;
	}
	return n * per_unit;
}

int
main(int argc, char *argv[])
{
	int first, option, code, ran, bad;
	unsigned int paragraphs;

	first = 1;
	option = 0;
	bad = 0;
	paragraphs = 0;
	if (argc > 1 && argv[1][0] == '/' && argv[1][1] != '\0') {
		option = argv[1][1] | 0x20;
		first = 2;
		if (option == 'm' || option == 'p' || option == 'b') {
			paragraphs = paragraphs_of(argv[1] + 2, option == 'b' ? 1 : 64);
			bad = paragraphs == 0;
		} else if (option == 'h')
			bad = share_hold(argv[1] + 2) < 0;
		else
			bad = argv[1][2] != '\0';
	}
	if (argc < first + 4 || bad || (option != 0 && option != 'r' &&
	    option != 's' && option != 'o' && option != 'm' && option != 'p' &&
	    option != 'b' && option != 'h')) {
		fprintf(stderr, "usage: dosrun [/R | /S | /O | /Mn | /Pn | /Bn | /Hkmm=path] "
		    "out err status program [arguments]\n");
		return 2;
	}
	if ((option == 'm' && leave_free(paragraphs) < 0) ||
	    ((option == 'p' || option == 'b') && leave_program_block(paragraphs) < 0))
		return put_status(argv[first + 2]);
	/* The program runs in the memory that the start-up gave back. */
	rest_of_tail(first + 3);
	if (option == 's')
		ran = run_on_screen(argv[first], argv[first + 3]);
	else
		ran = run_redirected(argv[first], argv[first + 1],
		    argv[first + 3], option == 'r', option == 'o', option == 'h');
	if (ran == 0) {
		code = __dos_call(0x4d00, 0, 0, NULL);
		append_number(code & 0xff);
		if ((code >> 8) != 0) {
			append(" (ended by DOS, type ");
			append_number((unsigned int)code >> 8);
			append(")");
		}
		if (option == 'h') {
			append(" (opens");
			if (share_opens()[0] != '\0')
				append(" ");
			append(share_opens());
			append(")");
		}
	}
	return put_status(argv[first + 2]);
}
