#include "dosapi.h"

/* DOS keeps only the low byte of the status, which ERRORLEVEL reads. */
void
__sys_exit(int status)
{
	struct dos_regs r;

	/* AH=4Ch does not come back, but dos_int21 is the call for every
	   DOS function and returns as far as the compiler can see: the
	   loop keeps the promise of __noreturn, on which the callers'
	   code relies. */
	for (;;) {
		r.ax = 0x4c00 | (status & 0xff);
		r.bx = r.cx = r.dx = 0;
		dos_int21(&r);
	}
}
