/* DOSRUN's SHARE model (share.h): a file held open by another process,
   with a sharing mode, as FreeDOS with its SHARE or MS-DOS 4.00 with
   SHARE.EXE answer the opens of it that the program makes; DOSBox,
   which the tests run on, has no SHARE.  The rules, as measured on the
   two kernels where they differ:
   - an open in compatibility mode (sharing bits 0) beside a holder in a
     sharing mode raises a critical error; answered Fail, the open fails
     with AX=20h and extended error 20h on FreeDOS, AX=05h and 53h on
     MS-DOS, whose swappable data area says 20h inside the handler and
     FreeDOS's 0;
   - an open in a sharing mode beside a compatibility-mode holder, or
     one that the holder's or its own sharing mode forbids, fails with
     AX=05h, extended error 20h, and no critical error; FreeDOS forbids
     every open beside a deny-write holder, as beside a deny-all one;
   - two compatibility-mode opens share the file.
   The held file is the path as the program gives it, in any case.  The
   model is strict where DOS is: any INT 21h inside the program's INT 24h
   handler, an answer other than Fail, or a register the handler does not
   give back ends the run with a message on standard error and status
   127, as FreeDOS's crash does.  Every other call goes to DOS. */
#include "dosapi.h"
#include "int24.h"
#include "segment.h"
#include "share.h"

#define FAILED_STATUS	0x7f

#define ACCESS_DENIED	0x05
#define SHARING		0x20
#define FAIL_ON_INT24	0x53
/* INT 24h's code for a sharing violation, the extended code less 13h. */
#define INT24_SHARING	0x0d

/* What an open meets. */
#define OPENS		0
#define REFUSED		1
#define CRITICAL	2

/* The sharing bits of an open mode. */
#define COMPATIBILITY	0
#define DENY_ALL	1
#define DENY_WRITE	2
#define DENY_READ	3
#define DENY_NONE	4

struct share_regs share_regs;
unsigned char share_carry, share_busy, share_in_int24;
unsigned short share_error;
unsigned short share_old_int21[2];

static unsigned char kernel;	/* 'F' or 'M' */
static unsigned char holder;	/* the holder's open mode */
static char held[80];
static char opens[64];

/* The swappable data area that AX=5D06h gives: the critical-error and
   InDOS flags, the drive, the locus, the extended error's word at
   offset 4, the action and the class. */
static unsigned char sda[0x20];

static char message[100];

static unsigned int
length(const char *s)
{
	unsigned int n;

	for (n = 0; s[n] != '\0'; n++)
		;
	return n;
}

static void
add(char *to, unsigned int size, const char *s)
{
	unsigned int n;

	n = length(to);
	while (*s != '\0' && n < size - 1)
		to[n++] = *s++;
	to[n] = '\0';
}

/* v's last `digits` hex digits, upper case. */
static char *
hex(unsigned int v, int digits)
{
	static char buf[5];
	int i;

	for (i = digits - 1; i >= 0; i--, v >>= 4)
		buf[i] = "0123456789ABCDEF"[v & 15];
	buf[digits] = '\0';
	return buf;
}

static int
hex_digit(int c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	c |= 0x20;
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	return -1;
}

int
share_hold(const char *option)
{
	int high, low;
	unsigned int n;

	kernel = (unsigned char)(option[0] & ~0x20);
	if (kernel != 'F' && kernel != 'M')
		return -1;
	high = hex_digit(option[1]);
	low = option[1] != '\0' ? hex_digit(option[2]) : -1;
	if (high < 0 || low < 0 || option[3] != '=' || option[4] == '\0')
		return -1;
	holder = (unsigned char)(high << 4 | low);
	n = length(option + 4);
	if (n >= sizeof held)
		return -1;
	held[0] = '\0';
	add(held, sizeof held, option + 4);
	return 0;
}

const char *
share_opens(void)
{
	return opens;
}

void
share_start(void)
{
	share_busy = share_in_int24 = 0;
	share_error = 0;
	int21_install();
}

void
share_stop(void)
{
	int21_restore();
	share_busy = share_in_int24 = 0;
}

/* Ends the program that the model runs, with the message on its
   standard error, and DOSRUN goes on after EXEC. */
static void
fail_run(const char *what)
{
	message[0] = '\0';
	add(message, sizeof message, "dosrun: ");
	add(message, sizeof message, what);
	add(message, sizeof message, "\r\n");
	share_busy = 1;
	share_in_int24 = 0;
	__dos_call(0x4000, 2, length(message), message);
	for (;;)
		__dos_call(0x4c00 | FAILED_STATUS, 0, 0, 0);
}

void
share_call_in_handler(void)
{
	char what[64];

	what[0] = '\0';
	add(what, sizeof what, "INT 21h AX=");
	add(what, sizeof what, hex(share_regs.ax, 4));
	add(what, sizeof what, "h in the program's critical-error handler");
	fail_run(what);
}

/* Whether a sharing mode lets another open have access (0 read, 1
   write, 2 both). */
static int
permits(unsigned int sharing, unsigned int access)
{
	switch (sharing) {
	case DENY_NONE:
		return 1;
	case DENY_READ:
		return access == 1;
	case DENY_WRITE:
		return access == 0;
	default:
		return 0;
	}
}

static int
outcome(unsigned int mode)
{
	unsigned int held_sharing, sharing;

	held_sharing = holder >> 4 & 7;
	sharing = mode >> 4 & 7;
	if (kernel == 'F' && held_sharing == DENY_WRITE)
		held_sharing = DENY_ALL;
	if (sharing == COMPATIBILITY)
		return held_sharing == COMPATIBILITY ? OPENS : CRITICAL;
	if (held_sharing == COMPATIBILITY)
		return REFUSED;
	return permits(held_sharing, mode & 7) && permits(sharing, holder & 7) ?
	    OPENS : REFUSED;
}

static void
set_error(unsigned int code)
{
	share_error = (unsigned short)code;
	sda[4] = (unsigned char)code;
	sda[5] = 0;
}

/* The program's INT 24h handler, called as DOS calls it for a sharing
   violation on drive `drive` (0 for A:) at a read, Fail, Retry and
   Ignore allowed, other values in every other register; it must answer
   Fail and give every register back but AL. */
static void
critical_error(unsigned int drive)
{
	static const char *const names[] = {
		"AX", "BX", "CX", "DX", "SI", "DI", "BP", "DS", "ES"
	};
	struct int24_regs in, out;
	const unsigned short *before, *after;
	char what[64];
	unsigned int i;

	in.ax = (unsigned short)(0x3800 | drive);
	in.bx = 0x1b1b;
	in.cx = 0x2c2c;
	in.dx = 0x3d3d;
	in.si = 0x4e4e;
	in.di = 0xa500 | INT24_SHARING;
	in.bp = 0x5f5f;
	in.ds = data_segment();
	in.es = 0x6a6a;
	sda[0] = sda[1] = 1;
	sda[2] = (unsigned char)drive;
	sda[3] = 2;
	set_error(kernel == 'M' ? SHARING : 0);
	out = in;
	share_in_int24 = 1;
	int24_call(&out);
	share_in_int24 = 0;
	sda[0] = sda[1] = 0;
	if ((out.ax & 0xff) != INT24_FAIL) {
		what[0] = '\0';
		add(what, sizeof what, "the critical-error handler answered ");
		add(what, sizeof what, hex(out.ax & 0xff, 2));
		add(what, sizeof what, "h, not Fail (03h)");
		fail_run(what);
	}
	out.ax = in.ax;
	before = &in.ax;
	after = &out.ax;
	for (i = 0; i < sizeof names / sizeof names[0]; i++)
		if (before[i] != after[i]) {
			what[0] = '\0';
			add(what, sizeof what, "the critical-error handler changed ");
			add(what, sizeof what, names[i]);
			fail_run(what);
		}
}

/* Whether the path at DS:DX is the held file's. */
static int
is_held(void)
{
	unsigned int i;
	int a, b;

	for (i = 0; i < sizeof held; i++) {
		a = far_byte(share_regs.ds, (unsigned short)(share_regs.dx + i));
		b = (unsigned char)held[i];
		if (a >= 'a' && a <= 'z')
			a -= 0x20;
		if (b >= 'a' && b <= 'z')
			b -= 0x20;
		if (a != b)
			return 0;
		if (a == '\0')
			return 1;
	}
	return 0;
}

static unsigned int
drive_of(void)
{
	int c;

	if (far_byte(share_regs.ds, (unsigned short)(share_regs.dx + 1)) == ':') {
		c = far_byte(share_regs.ds, share_regs.dx) | 0x20;
		return (unsigned int)(c - 'a');
	}
	return __dos_call(0x1900, 0, 0, 0) & 0xff;
}

static int
open_held(void)
{
	unsigned int mode, drive;

	mode = share_regs.ax & 0xff;
	if (opens[0] != '\0')
		add(opens, sizeof opens, " ");
	add(opens, sizeof opens, hex(0x3d00 | mode, 4));
	add(opens, sizeof opens, "h");
	if ((mode & 7) > 2 || (mode >> 4 & 7) > DENY_NONE)
		return 1;
	switch (outcome(mode)) {
	case OPENS:
		share_error = 0;
		return 1;
	case REFUSED:
		set_error(SHARING);
		share_regs.ax = ACCESS_DENIED;
		break;
	default:
		drive = drive_of();
		critical_error(drive);
		set_error(kernel == 'M' ? FAIL_ON_INT24 : SHARING);
		share_regs.ax = kernel == 'M' ? ACCESS_DENIED : SHARING;
		break;
	}
	share_carry = 1;
	return 0;
}

int
share_call(void)
{
	share_carry = 0;
	switch (share_regs.ax >> 8) {
	case 0x3d:
		if (is_held())
			return open_held();
		share_error = 0;
		return 1;
	case 0x59:
		if (share_error == 0)
			return 1;
		/* The class (0Ah, locked), the action (02h, retry later)
		   and the locus (02h, a block device), and other values in
		   the registers that DOS does not keep for AH=59h. */
		share_regs.ax = share_error;
		share_regs.bx = 0x0a02;
		share_regs.cx = 0x025a;
		share_regs.dx = share_regs.si = share_regs.di = 0x5a5a;
		share_regs.bp = share_regs.ds = share_regs.es = 0x5a5a;
		return 0;
	default:
		/* AX=5D06h: the swappable data area. */
		share_regs.ds = data_segment();
		share_regs.si = (unsigned short)(unsigned int)sda;
		share_regs.cx = share_regs.dx = sizeof sda;
		return 0;
	}
}
