/* CRITERR: the start-up's critical-error (INT 24h) handler, for the DOS
   tests.  No DOS in the test machines raises a critical error, so
   CRITERR calls the handler itself, as DOS would, and shows on standard
   output, a line each, what it did: whether the vector is the
   program's, what the handler answered, which extended error it
   recorded and whether it gave every register back; then what the
   runtime reports for a call that failed on INT 24h, and for one that
   met no critical error.  On DOS before 3.0, that the vector is DOS's
   and that an error's cause is taken from AX.  The status is 0 only
   when all is as it must be. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "dosapi.h"

/* The registers of an INT 24h call, in and out. */
struct int24_regs {
	unsigned short ax, bx, cx, dx, si, di, bp, ds, es;
};

/* Each compiler's own, in gcc/int24.S or bcc/int24.s: whether INT 24h
   points into the program's code segment; the handler called with *r;
   and a stand-in for DOS's extended error, since none of these DOS
   gives "fail on INT 24h" (53h) without a real critical error. */
int int24_is_the_programs(void);
void int24_call(struct int24_regs *r);
void int21_fake_59(unsigned int code);

#define FAIL		3
#define NOT_READY	0x15
#define FAIL_ON_INT24	0x53

static const char *const names[] = {
	"AX", "BX", "CX", "DX", "SI", "DI", "BP", "DS", "ES"
};

static int wrong;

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

/* Calls the handler as DOS does for drive A: not ready on a read, with
   Fail, Retry and Ignore allowed (AH=38h, DI=2), and other values in
   every other register; says what it answered, what it recorded and
   which registers it did not give back. */
static void
critical_error(const char *when, unsigned int cause)
{
	static const struct int24_regs in = {
		0x3800, 0x1111, 0x2222, 0x3333, 0x4444, 0x0002, 0x6666, 0x7777,
		0x8888
	};
	struct int24_regs out;
	const unsigned short *before, *after;
	char answer[4], recorded[4];
	unsigned int i;
	int kept;

	out = in;
	__dos_critical_error = 0;
	int24_call(&out);
	printf("%s: answer %s, cause %s, registers ", when,
	    hex_byte(out.ax & 0xff, answer),
	    hex_byte(__dos_critical_error, recorded));
	if ((out.ax & 0xff) != FAIL || __dos_critical_error != cause)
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

int
main(void)
{
	if (__dos_major < 3) {
		if (int24_is_the_programs()) {
			printf("INT 24h: the program's handler, on DOS before 3.0\n");
			return 1;
		}
		printf("INT 24h: DOS's own, on DOS before 3.0\n");
		/* The cause is AX's: such a DOS has no AH=59h, and what one
		   would answer must not count. */
		int21_fake_59(NOT_READY);
		open_error("a failed call", "NOSUCH.DAT", "File not found");
		int21_fake_59(0);
		return wrong;
	}
	if (!int24_is_the_programs()) {
		printf("INT 24h: not the program's handler\n");
		return 1;
	}
	printf("INT 24h: the program's handler\n");

	/* The extended error that DOS itself holds. */
	if (fopen("NOSUCH.DAT", "rb") != NULL)
		wrong = 1;
	critical_error("after a missing file", 2);

	/* A DOS at a critical error, which takes more registers. */
	int21_fake_59(NOT_READY);
	critical_error("at a drive not ready", NOT_READY);
	int21_fake_59(FAIL_ON_INT24);
	open_error("a call failed on INT 24h", "NOSUCH.DAT", "Drive not ready");
	int21_fake_59(0);

	open_error("a call with no critical error", "NODIR\\NOSUCH.DAT",
	    "Path not found");
	return wrong;
}
