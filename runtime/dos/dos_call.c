#include "dosapi.h"

#define FAIL_ON_INT24	0x53

/* The cause of the call that just failed: from DOS 3.0 on the extended
   error, since after the critical-error handler's Fail one DOS hands
   back "access denied" in AX for a sharing violation.  Where the call
   met a critical error that DOS gives only "fail on INT 24h", and the
   handler's record names the cause: a drive not ready, a file that a
   node holds.  FreeDOS keeps the cause, and its record goes unused. */
static unsigned int
cause(unsigned int ax)
{
	unsigned int code;

	if (__dos_major < 3)
		return ax;
	code = dos_extended_error();
	if (code == FAIL_ON_INT24 && __dos_critical_error != 0)
		code = __dos_critical_error;
	return code;
}

/* One INT 21h function with AX, BX, CX and DX; returns the AX it gives
   back, or -1 with errno set when DOS reports an error. */
int
__dos_call(unsigned int ax, unsigned int bx, unsigned int cx, const void *dx)
{
	struct dos_regs r;

	r.ax = (unsigned short)ax;
	r.bx = (unsigned short)bx;
	r.cx = (unsigned short)cx;
	r.dx = (unsigned short)(unsigned int)dx;
	if (dos_int21(&r))
		return __sys_fail(cause(r.ax));
	return r.ax;
}
