/* DOSRUN's machine-level pieces for GCC.

   int dos_exec(const char *path, void *block): runs a program through
   INT 21h 4B00h and returns 0, or the DOS error code.  DOS before 3.0
   kept no register across EXEC, not even SS:SP, so everything the C
   caller relies on is saved here and the stack is found again through
   CS, which is the one segment register DOS gives back. */
	.code16
	.text
	.globl	dos_exec
dos_exec:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	pushw	%ds
	pushw	%es
	movl	24(%esp), %edx		/* path: 20 bytes pushed, then the */
	movl	28(%esp), %ebx		/* 4-byte return address */
	movw	%ss, %cs:saved_ss
	movl	%esp, %cs:saved_esp
	movw	$0x4b00, %ax
	int	$0x21
	movw	%cs:saved_ss, %ss
	movl	%cs:saved_esp, %esp
	popw	%es
	popw	%ds
	jc	1f
	xorw	%ax, %ax
1:	movzwl	%ax, %eax
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	retl

/* void clear_screen(void): setting the colour text mode again clears
   the screen; the BIOS may take any register but the segments. */
	.globl	clear_screen
clear_screen:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	movw	$0x0003, %ax
	int	$0x10
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	retl

/* unsigned short data_segment(void): the program's one segment, which
   the far pointers of EXEC's parameter block name. */
	.globl	data_segment
data_segment:
	xorl	%eax, %eax
	movw	%ds, %ax
	retl

	.data
saved_ss:
	.word	0
	.p2align 2
saved_esp:
	.long	0
