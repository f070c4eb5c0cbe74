/* Entry of an Open Watcom small-model .EXE: DOS has set DS and ES to
   the PSP's segment, SS:SP to the entry stack below and CS:IP here.
   Data, heap and stack share DGROUP, as in a .COM they share the one
   segment: the stack moves to the top of DGROUP, or of the memory DOS
   gave when that is less than 64 KiB, and the heap lies between the
   data and the stack.  The memory block then keeps only DGROUP's end,
   so that a program that DOSRUN starts has the rest.  All of it is
   8086 code. */
#include "dosapi.h"

#define STACK_SIZE	4096

/* What DOS's SS:SP points at until the stack moves; the loader gives
   the image this much even where it gives nothing more. */
#pragma data_seg("STACK", "STACK")
unsigned char __entry_stack[512];
#pragma data_seg()

__noreturn void __start_c(void);

unsigned char __psp[256];
unsigned int __heap_limit;

/* The linker's marks of the uninitialised data: its start and end. */
extern unsigned char __bss_start[];
extern unsigned char __bss_end[];
#pragma aux __bss_start "_edata"
#pragma aux __bss_end "_end"

/* In the program's error form, on standard error, with status 2. */
static const char memory_message[] = "plimb: Not enough memory\r\n";
#define MEMORY_LENGTH	26
typedef char memory_length_is_right[sizeof memory_message - 1 == MEMORY_LENGTH ? 1 : -1];

/* The compiler makes main() refer to these, so that a library's
   start-up comes with it: _cstart_ is this entry; the count of the
   arguments (__argc) and the root of C++'s list of static objects to
   construct are of no use here, since start.c hands main its arguments
   and nothing here runs constructors.  The program must need none: the
   build looks for them in the link map (see
   cmake/watcom-no-constructors.cmake). */
int __main_argc;
#pragma aux __main_argc "__argc"
char __wcpp_4_data_init_fs_root_;

void _cstart_(void);
#pragma aux _cstart_ "*" __aborts

void __declspec(naked)
_cstart_(void)
{
	_asm {
		cld
		mov	dx, seg __psp

		/* The top of the stack: the bytes from DGROUP's start to
		   the end of the memory block (the segment past it is at
		   offset 2 of the PSP), at most 64 KiB. */
		mov	ax, es:[2]
		sub	ax, dx
		jb	no_memory
		mov	bx, 0fffeh
		cmp	ax, 1000h
		jae	have_top
		mov	cl, 4
		shl	ax, cl
		mov	bx, ax
	have_top:
		/* The heap ends STACK_SIZE below it, above the data. */
		mov	ax, bx
		sub	ax, STACK_SIZE
		jb	no_memory
		cmp	ax, offset __bss_end
		jb	no_memory

		cli
		mov	ss, dx
		mov	sp, bx
		sti
		push	ax

		/* Keep from the PSP to the top, rounded up to paragraphs. */
		mov	cx, bx
		add	cx, 15
		rcr	cx, 1
		shr	cx, 1
		shr	cx, 1
		shr	cx, 1
		mov	bx, dx
		mov	ax, es
		sub	bx, ax
		add	bx, cx
		mov	ah, 4ah
		int	21h

		mov	es, dx
		mov	di, offset __bss_start
		mov	cx, offset __bss_end
		sub	cx, di
		xor	al, al
		rep	stosb

		/* DS is still the PSP's. */
		xor	si, si
		mov	di, offset __psp
		mov	cx, 128
		rep	movsw

		mov	ds, dx
		pop	ax
		mov	__heap_limit, ax
		call	__start_c

	no_memory:
		mov	ds, dx
		mov	dx, offset memory_message
		mov	cx, MEMORY_LENGTH
		mov	bx, 2
		mov	ah, 40h
		int	21h
		mov	ax, 4c02h
		int	21h
	}
}
