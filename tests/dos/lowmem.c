/* LOWMEM: runs a program with little memory left, so that its start-up
   meets the shortage.
     LOWMEM PARAGRAPHS PROGRAM [ARGUMENTS]
   Takes all of each free memory block but PARAGRAPHS (of 16 bytes
   each), runs PROGRAM in what is left, with the arguments as one
   command tail, and ends with its exit status, or with 99 when DOS
   could not start it or LOWMEM could not set things up. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dosapi.h"

int dos_exec(const char *path, void *block);

struct exec_block {
	unsigned short env;
	unsigned short tail_off, tail_seg;
	unsigned short fcb1_off, fcb1_seg;
	unsigned short fcb2_off, fcb2_seg;
};

#define FAILED 99

static unsigned char tail[128];

static int
number(const char *s, unsigned int *v)
{
	*v = 0;
	if (*s == '\0')
		return -1;
	for (; *s != '\0'; s++) {
		if (*s < '0' || *s > '9' || *v > 6553)
			return -1;
		*v = *v * 10 + (unsigned int)(*s - '0');
	}
	return 0;
}

/* The words from argv[first] on, each after a blank, as DOS wants a
   command tail: a count, the text, CR. */
static void
make_tail(char *argv[], int first)
{
	unsigned int n;
	const char *s;
	int i;

	n = 0;
	for (i = first; argv[i] != NULL; i++) {
		tail[1 + n++] = ' ';
		for (s = argv[i]; *s != '\0' && n < sizeof tail - 3; s++)
			tail[1 + n++] = (unsigned char)*s;
	}
	tail[0] = (unsigned char)n;
	tail[1 + n] = '\r';
}

int
main(int argc, char *argv[])
{
	struct dos_regs r;
	struct exec_block block;
	unsigned int leave;

	if (argc < 3 || number(argv[1], &leave) < 0) {
		fprintf(stderr, "usage: lowmem paragraphs program [arguments]\n");
		return FAILED;
	}
	/* Asking for all memory fails and tells the largest free block.
	   Each block larger than the program may have is cut down to
	   that, so that DOS finds no larger one to start it in. */
	for (;;) {
		r.ax = 0x4800;
		r.bx = 0xffff;
		r.cx = r.dx = 0;
		dos_int21(&r);
		if (r.bx <= leave)
			break;
		if (__dos_call(0x4800, r.bx - leave, 0, NULL) < 0) {
			fprintf(stderr, "lowmem: taking memory: %s\n",
			    strerror(errno));
			return FAILED;
		}
	}
	make_tail(argv, 3);
	block.env = 0;
	block.tail_off = (unsigned short)(unsigned int)tail;
	block.fcb1_off = (unsigned short)(unsigned int)(__psp + 0x5c);
	block.fcb2_off = (unsigned short)(unsigned int)(__psp + 0x6c);
	block.tail_seg = block.fcb1_seg = block.fcb2_seg = data_segment();
	if (dos_exec(argv[2], &block) != 0)
		return FAILED;
	return __dos_call(0x4d00, 0, 0, NULL) & 0xff;
}
