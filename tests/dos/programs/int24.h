/* Calling a program's critical-error (INT 24h) handler as DOS does, for
   CRITERR and DOSRUN's SHARE model: int24_call, in bcc/int24.s, makes
   INT 24h with every register from *r and gives back in *r what the
   handler left in them. */
#ifndef INT24_H
#define INT24_H

struct int24_regs {
	unsigned short ax, bx, cx, dx, si, di, bp, ds, es;
};

void int24_call(struct int24_regs *r);

/* The answer in AL that fails the call. */
#define INT24_FAIL	3

#endif
