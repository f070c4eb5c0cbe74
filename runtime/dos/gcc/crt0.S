/* Entry of a .COM: DOS has set CS, DS, ES and SS to the PSP's segment,
   IP to 0x100 and SP to the top of the memory it gave, at most 64 KiB.
   The C code is 32-bit code run in real mode, so the upper half of ESP
   must be zero before any of it runs. */

#define STACK_SIZE	4096
/* The heap that PLIMB needs, which the start-up checks with the data and
   stack, so that a program that starts also lists: the user record that
   it mallocs (239 bytes, 240 in malloc's 8-byte steps), malloc's 8-byte
   header and up to 7 bytes to align the heap's start (runtime/src/
   malloc.c).  The user file's read buffer is static data (setvbuf), so
   stdio takes nothing from the heap. */
#define HEAP_SIZE	(240 + 8 + 7)

/* The compiler's predefined macro would otherwise turn ".arch i386"
   into ".arch 1". */
#undef i386
#define FAILURE_STATUS	2

	.code16
	.section .startup, "ax"
	.globl	_start
_start:
	cld

	/* Up to the end of this check the code is 8086 code, so that an
	   older processor gets a message instead of a hang; the assembler
	   holds it to that (.arch).  FLAGS bits 12-15 cannot be cleared on
	   an 8086 and cannot be set on a 286 in real mode; a 386 lets bits
	   12-14 be set. */
	.arch	i8086
	pushf
	popw	%bx			/* the flags as they were */
	movw	%bx, %ax
	andw	$0x0fff, %ax
	pushw	%ax
	popf
	pushf
	popw	%ax
	andw	$0xf000, %ax
	cmpw	$0xf000, %ax
	je	old_cpu
	movw	%bx, %ax
	orw	$0x7000, %ax
	pushw	%ax
	popf
	pushf
	popw	%ax
	pushw	%bx
	popf
	testw	$0x7000, %ax
	jnz	cpu_ok
	/* A 386 in virtual-8086 mode, under a memory manager, may keep
	   those bits from being set too; it runs with the protection bit
	   of the machine status word on, which a 286 running DOS never
	   has.  Only a 286 or later gets here, so SMSW is safe. */
	.arch	i286
	smsw	%ax
	testb	$1, %al
	jz	old_cpu
cpu_ok:
	.arch	i386

	movzwl	%sp, %esp

	/* The stack and the heap need room above the data; DOS gives a
	   .COM less than 64 KiB when memory is short.  Not every DOS lowers
	   SP then (dosbox leaves it at the top of 64 KiB), so the end of the
	   memory block, whose segment is at offset 2 of the PSP, bounds it
	   too. */
	movzwl	__psp + 2, %eax
	movw	%cs, %dx
	movzwl	%dx, %edx
	subl	%edx, %eax
	shll	$4, %eax
	cmpl	%eax, %esp
	jbe	1f
	movl	%eax, %esp
1:
	movl	%esp, %eax
	subl	$STACK_SIZE, %eax
	jb	no_memory
	cmpl	$__bss_end + HEAP_SIZE, %eax
	jb	no_memory
	movl	%eax, __heap_limit

	/* The memory block keeps the 64 KiB of the .COM and gives back the
	   rest, which only a program that it starts would need: PLIMB starts
	   none; DOSRUN, the tests' runner, built with this start-up, does.
	   ES is still the PSP's segment; a block that is smaller already
	   fails harmlessly. */
	movw	$0x4a00, %ax
	movw	$0x1000, %bx
	int	$0x21

	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorb	%al, %al
	rep stosb

	/* DOS's version, once; the runtime's calls depend on it.  From 3.0
	   on, a critical error (a drive not ready, a file that a running
	   board holds) is answered Fail: the call then fails with its cause
	   instead of DOS asking "Abort, Retry, Fail?" and waiting for a key.
	   The handler reads the cause from DOS's swappable data area, whose
	   address AX=5D06h gives in DS:SI; DS=0 going in leaves a segment 0,
	   no area, where a DOS answers without setting it.  DOS puts the
	   vector back from the PSP when the program ends.  DOS before 3.0
	   has no Fail.  All of it before any C code runs. */
	movw	$0x3000, %ax
	int	$0x21
	movb	%al, __dos_major
	cmpb	$3, %al
	jb	1f
	pushw	%ds
	movw	$0x5d06, %ax
	xorw	%si, %si
	movw	%si, %ds
	clc
	int	$0x21
	jc	2f
	movw	%si, %cs:__dos_sda
	movw	%ds, %cs:__dos_sda + 2
2:	popw	%ds
	movw	$0x2524, %ax
	movw	$critical_error, %dx
	int	$0x21
1:
	calll	__start_c

/* INT 24h: fail the call that met the critical error, and record its
   cause, which after the Fail one DOS no longer gives (53h, "fail on
   INT 24h").  It makes no DOS call: one DOS does not survive any call
   here.  The cause is the extended-error word at offset 4 of the
   swappable data area, what AH=59h would read; where there is no area
   or the word is 0, the handler's own error code, DI's low byte, which
   is the extended code less 13h.  Every register comes back but AL,
   the answer.  DS is DOS's here, and CS is the program's one segment.
   The instruction check (tools/check-int24) reads the handler from
   critical_error to critical_error_end. */
	.globl	critical_error, critical_error_end
critical_error:
	pushw	%ds
	pushw	%si
	pushw	%bx
	ldsw	%cs:__dos_sda, %si
	movw	%ds, %bx
	testw	%bx, %bx
	jz	1f
	movw	4(%si), %bx
	testw	%bx, %bx
	jnz	2f
1:	movw	%di, %bx
	movb	$0, %bh
	addw	$0x13, %bx
2:	movw	%bx, %cs:__dos_critical_error
	popw	%bx
	popw	%si
	popw	%ds
	movb	$3, %al
	iret
critical_error_end:

/* The failures, in the program's error form on standard error, with
   status 2; 8086 code, since an older processor ends here too. */
	.arch	i8086
no_memory:
	movw	$memory_message, %dx
	movw	$memory_length, %cx
	jmp	fail
old_cpu:
	movw	$old_cpu_message, %dx
	movw	$old_cpu_length, %cx
fail:
	movw	$0x4000, %ax
	movw	$2, %bx
	int	$0x21
	movw	$0x4c00 | FAILURE_STATUS, %ax
	int	$0x21

	/* Constants, so that the code holds only instructions
	   (tools/check-386). */
	.section .rodata
memory_message:
	.ascii	"plimb: Not enough memory\r\n"
	.set	memory_length, . - memory_message
old_cpu_message:
	.ascii	"plimb: needs a 386 or later; use PLIMB.EXE\r\n"
	.set	old_cpu_length, . - old_cpu_message
	.arch	i386

	.data
	.globl	__heap_limit
	.p2align 2
__heap_limit:
	.long	0
	.globl	__dos_sda
	.p2align 1
__dos_sda:
	.word	0, 0
	.globl	__dos_critical_error
__dos_critical_error:
	.word	0
	.globl	__dos_major
__dos_major:
	.byte	0
