/* CRITERR: the start-up's critical-error (INT 24h) handler, for the DOS
   tests.  No DOS in the test machines raises a critical error of its
   own, so CRITERR calls the handler itself, as DOS would, and shows on
   standard output, a line each, what it did: whether the vector is the
   program's and DOS gave the swappable data area; then, with INT 21h
   trapped and an area of CRITERR's own in place of DOS's, what the
   handler answered, which cause it recorded, whether it called DOS and
   whether it gave every register back; then what the runtime reports
   for a call that failed on INT 24h, and for one that met no critical
   error.  On DOS before 3.0, that the vector is DOS's and that an
   error's cause is taken from AX.  The status is 0 only when all is as
   it must be.
     CRITERR /ASK PATH
   puts a handler that asks DOS for the cause (AH=59h) in place of the
   start-up's and opens PATH in compatibility mode: under DOSRUN's SHARE
   model, beside a holder, the run must end there. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dosapi.h"
#include "int24.h"
#include "segment.h"

/* In bcc/int24.s: whether INT 24h
   points into the program's code segment; INT 21h trapped, each call
   counted in int21_count and AH=59h answered with a code of the test's,
   since none of these DOS gives "fail on INT 24h" (53h) without a real
   critical error; and a handler that calls DOS. */
int int24_is_the_programs(void);
void int21_trap(unsigned int code);
extern unsigned short int21_count;
void int24_install_asking(void);

#define SHARING		0x20
#define GENERAL_FAILURE	0x1f
#define FAIL_ON_INT24	0x53
/* What a handler that asked DOS would record. */
#define ASKED		0x15

static const char *const names[] = {
	"AX", "BX", "CX", "DX", "SI", "DI", "BP", "DS", "ES"
};

static int wrong;

/* The area the handler reads in place of DOS's: its extended-error
   word at offset 4. */
static unsigned char area[0x20];

static char *
hex_byte(unsigned int v, char *buf)
{
	static const char digits[] = "0123456789ABCDEF";

	buf[0] = digits[v >> 4 & 15];
	buf[1] = digits[v & 15];
	buf[2] = 'h';
	buf[3] = '\0';
	return buf;
}

/* Calls the handler as DOS does at a read of drive A:, with Fail,
   Retry and Ignore allowed (AH=38h), the error code `di` (its high byte
   not 0) and other values in every other register; the area's word is
   `word`, or with `word` -1 there is no area.  Says what the handler
   answered, what it recorded, how many DOS calls it made and which
   registers it did not give back. */
static void
critical_error(int word, unsigned int di, unsigned int cause)
{
	static struct int24_regs in = {
		0x3800, 0x1111, 0x2222, 0x3333, 0x4444, 0, 0x6666, 0x7777, 0x8888
	};
	struct int24_regs out;
	const unsigned short *before, *after;
	unsigned short sda[2];
	char answer[4], recorded[4], code[4];
	unsigned int i, calls;
	int kept;

	sda[0] = __dos_sda[0];
	sda[1] = __dos_sda[1];
	__dos_sda[0] = (unsigned short)(unsigned int)area;
	__dos_sda[1] = word < 0 ? 0 : data_segment();
	area[4] = (unsigned char)word;
	area[5] = (unsigned char)((unsigned int)word >> 8);
	in.di = (unsigned short)(0xa500 | di);
	out = in;
	__dos_critical_error = 0;
	int21_trap(ASKED);
	calls = int21_count;
	int24_call(&out);
	calls = int21_count - calls;
	int21_trap(0);
	__dos_sda[0] = sda[0];
	__dos_sda[1] = sda[1];
	if (word < 0)
		printf("no area, error code %s: ", hex_byte(di, code));
	else
		printf("area %s, error code %s: ", hex_byte(word, answer), hex_byte(di, code));
	printf("answer %s, cause %s, %s, registers ", hex_byte(out.ax & 0xff, answer),
	    hex_byte(__dos_critical_error, recorded),
	    calls == 0 ? "no DOS call" : "calls DOS");
	if ((out.ax & 0xff) != INT24_FAIL || __dos_critical_error != cause || calls != 0)
		wrong = 1;
	out.ax = (unsigned short)((out.ax & 0xff00) | (in.ax & 0xff));
	before = &in.ax;
	after = &out.ax;
	kept = 1;
	for (i = 0; i < sizeof names / sizeof names[0]; i++)
		if (before[i] != after[i]) {
			printf("%s%s", kept ? "changed: " : " ", names[i]);
			kept = 0;
			wrong = 1;
		}
	printf("%s\n", kept ? "kept" : "");
}

/* The runtime has no strcmp. */
static int
same(const char *a, const char *b)
{
	while (*a != '\0' && *a == *b)
		a++, b++;
	return *a == *b;
}

/* What the runtime reports when an open fails. */
static void
open_error(const char *when, const char *path, const char *expected)
{
	FILE *f;
	const char *text;

	f = fopen(path, "rb");
	text = f == NULL ? strerror(errno) : "opened";
	if (f != NULL)
		fclose(f);
	printf("%s: %s\n", when, text);
	if (!same(text, expected))
		wrong = 1;
}

/* With a handler that asks DOS, an open in compatibility mode. */
static int
asking(const char *path)
{
	int fd;

	int24_install_asking();
	fd = __dos_call(0x3d00, 0, 0, path);
	printf("the open %s\n", fd < 0 ? strerror(errno) : "succeeded");
	return 0;
}

int
main(int argc, char *argv[])
{
	if (argc == 3 && same(argv[1], "/ASK"))
		return asking(argv[2]);
	if (__dos_major < 3) {
		if (int24_is_the_programs()) {
			printf("INT 24h: the program's handler, on DOS before 3.0\n");
			return 1;
		}
		printf("INT 24h: DOS's own, on DOS before 3.0\n");
		/* The cause is AX's: such a DOS has no AH=59h, and what one
		   would answer must not count. */
		int21_trap(GENERAL_FAILURE);
		open_error("a failed call", "NOSUCH.DAT", "File not found");
		int21_trap(0);
		return wrong;
	}
	if (!int24_is_the_programs()) {
		printf("INT 24h: not the program's handler\n");
		return 1;
	}
	printf("INT 24h: the program's handler\n");
	printf("the swappable data area: %s\n", __dos_sda[1] != 0 ? "DOS's" : "none");
	if (__dos_sda[1] == 0)
		wrong = 1;

	/* The area's word is the cause; where it is 0, or there is no
	   area, the error code's low byte plus 13h. */
	critical_error(GENERAL_FAILURE, 0x02, GENERAL_FAILURE);
	critical_error(0, 0x0d, SHARING);
	critical_error(-1, 0x0c, GENERAL_FAILURE);

	/* The record stands in where DOS says only "fail on INT 24h". */
	int21_trap(FAIL_ON_INT24);
	open_error("a call failed on INT 24h", "NOSUCH.DAT", "General failure");
	int21_trap(0);

	open_error("a call with no critical error", "NODIR\\NOSUCH.DAT",
	    "Path not found");
	return wrong;
}
