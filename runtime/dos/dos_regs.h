/* The registers of an INT 21h call, for each compiler's dos_int21.
   bcc's (dos/bcc/arch.s) takes them at their offsets, 0, 2, 4 and 6,
   in this order. */
#ifndef DOS_REGS_H
#define DOS_REGS_H

struct dos_regs {
	unsigned short ax, bx, cx, dx;
};

#endif
