/* The runtime's machine-level pieces for Open Watcom: 8086 code in the
   small model, where DS and SS hold the data segment and ES is free for
   each piece of code to set.  Each is inline code (#pragma aux), as the
   compiler makes its own. */
#ifndef ARCH_H
#define ARCH_H

/* The heap starts at the linker's mark of the end of the data. */
#pragma aux __heap_start "_end"

/* Returns -1 when DOS sets the carry flag, AX then holding a DOS error
   code, and 0 otherwise. */
int dos_int21(struct dos_regs *r);
#pragma aux dos_int21 = \
	"push si" \
	"mov ax, [si]" \
	"mov bx, [si+2]" \
	"mov cx, [si+4]" \
	"mov dx, [si+6]" \
	"int 21h" \
	"pop si" \
	"mov [si], ax" \
	"mov [si+2], bx" \
	"mov [si+4], cx" \
	"mov [si+6], dx" \
	"sbb ax, ax" \
	__parm [__si] __value [__ax] __modify [__bx __cx __dx];

/* A byte outside the program's data segment. */
unsigned char far_byte(unsigned short seg, unsigned int off);
#pragma aux far_byte = \
	"mov es, ax" \
	"mov al, es:[bx]" \
	__parm [__ax] [__bx] __value [__al] __modify __exact [__ax __es];

unsigned short data_segment(void);
#pragma aux data_segment = \
	"mov ax, ds" \
	__value [__ax];

/* The first c in the n bytes at s, n > 0, or NULL: one scan
   instruction instead of a loop turn for every byte. */
void *scan_bytes(const void *s, int c, size_t n);
#pragma aux scan_bytes = \
	"push ds" \
	"pop es" \
	"repne scasb" \
	"lea ax, [di-1]" \
	"jz found" \
	"xor ax, ax" \
	"found:" \
	__parm [__di] [__ax] [__cx] __value [__ax] __modify __exact [__ax __cx __di __es];

/* Two bytes per step, then the odd one. */
void copy_bytes(void *dest, const void *src, size_t n);
#pragma aux copy_bytes = \
	"push ds" \
	"pop es" \
	"shr cx, 1" \
	"rep movsw" \
	"adc cx, cx" \
	"rep movsb" \
	__parm [__di] [__si] [__cx] __modify __exact [__cx __si __di __es];

/* n bytes of c, one string step each. */
void fill_bytes(void *dest, int c, size_t n);
#pragma aux fill_bytes = \
	"push ds" \
	"pop es" \
	"rep stosb" \
	__parm [__di] [__ax] [__cx] __modify __exact [__cx __di __es];

#endif
