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

/* int dos_free(unsigned short segment): INT 21h 49h; 0, or DOS's
   error code. */
	.globl	dos_free
dos_free:
	pushw	%es
	movl	6(%esp), %eax		/* 2 bytes pushed, then the */
	movw	%ax, %es		/* 4-byte return address */
	movb	$0x49, %ah
	clc
	int	$0x21
	popw	%es
	jc	1f
	xorw	%ax, %ax
1:	movzwl	%ax, %eax
	retl

/* void int21_install(void): int21_model in place of INT 21h, the
   vector as it was kept in share_old_int21 (share.h). */
	.globl	int21_install
int21_install:
	pushl	%ebx
	pushw	%es
	movw	$0x3521, %ax
	int	$0x21
	movw	%bx, share_old_int21
	movw	%es, share_old_int21 + 2
	popw	%es
	movw	$0x2521, %ax
	movw	$int21_model, %dx
	int	$0x21
	popl	%ebx
	retl

/* void int21_restore(void): INT 21h as it was. */
	.globl	int21_restore
int21_restore:
	pushw	%ds
	movw	share_old_int21, %dx
	movw	share_old_int21 + 2, %ds
	movw	$0x2521, %ax
	int	$0x21
	popw	%ds
	retl

/* INT 21h for the program that DOSRUN runs with its SHARE model:
   3Dh, 59h and 5D06h go to share_call in C, on the model's own stack
   with DS, ES and SS DOSRUN's, unless share_call itself is running;
   every other call, and one that share_call gives back, goes on to DOS
   as it came.  An INT 21h inside the program's INT 24h handler goes to
   share_call_in_handler on the model's stack, which ends the run. */
int21_model:
	cmpb	$0, %cs:share_in_int24
	jne	to_model
	cmpb	$0, %cs:share_busy
	jne	to_dos
	cmpb	$0x3d, %ah
	je	to_model
	cmpb	$0x59, %ah
	je	to_model
	cmpw	$0x5d06, %ax
	je	to_model
	movw	$0, %cs:share_error
to_dos:
	ljmp	*%cs:share_old_int21
to_model:
	movw	%ax, %cs:share_regs
	movw	%bx, %cs:share_regs + 2
	movw	%cx, %cs:share_regs + 4
	movw	%dx, %cs:share_regs + 6
	movw	%si, %cs:share_regs + 8
	movw	%di, %cs:share_regs + 10
	movw	%bp, %cs:share_regs + 12
	movw	%ds, %cs:share_regs + 14
	movw	%es, %cs:share_regs + 16
	movw	%ss, %cs:caller_ss
	movl	%esp, %cs:caller_esp
	movw	%cs, %ax
	movw	%ax, %ss
	movl	$model_stack_top, %esp
	movw	%ax, %ds
	movw	%ax, %es
	/* The upper halves too, which the C may change. */
	pushal
	pushw	%fs
	pushw	%gs
	cld
	cmpb	$0, share_in_int24
	je	1f
	calll	share_call_in_handler
1:	movb	$1, share_busy
	calll	share_call
	movb	$0, share_busy
	movb	%al, pass
	popw	%gs
	popw	%fs
	popal
	movw	caller_ss, %ss
	movl	caller_esp, %esp
	movw	%cs:share_regs + 2, %bx
	movw	%cs:share_regs + 4, %cx
	movw	%cs:share_regs + 6, %dx
	movw	%cs:share_regs + 8, %si
	movw	%cs:share_regs + 10, %di
	movw	%cs:share_regs + 12, %bp
	movw	%cs:share_regs + 16, %es
	movw	%cs:share_regs + 14, %ds
	movw	%cs:share_regs, %ax
	cmpb	$0, %cs:pass
	jne	to_dos
	sti
	testb	$1, %cs:share_carry
	jz	1f
	stc
	lret	$2
1:	clc
	lret	$2
	.data
caller_ss:
	.word	0
pass:
	.byte	0
	.p2align 2
caller_esp:
	.long	0
saved_ss:
	.word	0
	.p2align 2
saved_esp:
	.long	0

	.bss
	.p2align 2
model_stack:
	.skip	1024
model_stack_top:
