/* The runtime's machine-level pieces for GCC's 16-bit mode (32-bit code
   in real mode, a 386 or later), in the tiny model: DS, ES and SS hold
   the one segment of the .COM. */
#ifndef ARCH_H
#define ARCH_H

#include "dos_regs.h"

/* Returns the carry flag: set when AX holds a DOS error code.  Some
   functions (AH=30h, 4Dh) leave the flag as they found it, so it is
   cleared first. */
static inline int
dos_int21(struct dos_regs *r)
{
	unsigned char carry;

	__asm__ volatile ("clc\n\tint $0x21"
	    : "=@ccc" (carry), "+a" (r->ax), "+b" (r->bx), "+c" (r->cx),
	      "+d" (r->dx)
	    :
	    : "memory");
	return carry;
}

/* DOS's extended error (INT 21h AH=59h, DOS 3.0 or later): the cause
   of the last call that failed.  DOS takes CX, DX, SI, DI, BP, DS and
   ES for it, so they are saved or given up here. */
static inline unsigned int
dos_extended_error(void)
{
	unsigned short ax, bx;

	bx = 0;
	__asm__ volatile ("pushl %%ebp\n\t"
	    "pushw %%ds\n\t"
	    "pushw %%es\n\t"
	    "int $0x21\n\t"
	    "popw %%es\n\t"
	    "popw %%ds\n\t"
	    "popl %%ebp"
	    : "=a" (ax), "+b" (bx)
	    : "0" ((unsigned short)0x5900)
	    : "ecx", "edx", "esi", "edi", "memory");
	return ax;
}

/* A byte outside the program's segment. */
static inline unsigned char
far_byte(unsigned short seg, unsigned int off)
{
	unsigned char c;

	__asm__ volatile ("movw %1, %%fs\n\t"
	    "movb %%fs:(%2), %0"
	    : "=q" (c)
	    : "r" (seg), "r" (off));
	return c;
}

/* Real mode takes 16-bit addresses unless told otherwise. */
#define ADDR32 "addr32 "
#include "string_ops.h"

#endif
