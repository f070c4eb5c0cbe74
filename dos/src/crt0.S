/* Entry of a .COM: DOS has set CS, DS, ES and SS to the PSP's segment,
   IP to 0x100 and SP to the top of the memory it gave, at most 64 KiB.
   The C code is 32-bit code run in real mode, so the upper half of ESP
   must be zero before any of it runs. */

#define STACK_SIZE	4096

	.code16
	.section .startup, "ax"
	.globl	_start
_start:
	cld
	movzwl	%sp, %esp

	/* The stack needs room above the data; DOS gives a .COM less than
	   64 KiB when memory is short. */
	movl	%esp, %eax
	subl	$STACK_SIZE, %eax
	jb	no_memory
	cmpl	$__bss_end, %eax
	jb	no_memory
	movl	%eax, __heap_limit

	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorb	%al, %al
	rep stosb

	calll	__start_c

no_memory:
	movw	$memory_message, %dx
	movb	$0x09, %ah
	int	$0x21
	movw	$0x4cff, %ax
	int	$0x21

memory_message:
	.ascii	"Not enough memory\r\n$"

	.data
	.globl	__heap_limit
	.p2align 2
__heap_limit:
	.long	0
