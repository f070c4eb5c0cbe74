/* CRITERR's machine-level pieces for GCC.

   int int24_is_the_programs(void): 1 when the INT 24h vector's segment
   is the program's code segment, else 0. */
	.code16
	.text
	.globl	int24_is_the_programs
int24_is_the_programs:
	pushl	%ebx
	pushw	%es
	movw	$0x3524, %ax
	int	$0x21
	movw	%es, %dx
	popw	%es
	popl	%ebx
	movw	%cs, %cx
	xorl	%eax, %eax
	cmpw	%cx, %dx
	sete	%al
	retl

/* void int24_call(struct int24_regs *r): INT 24h with AX, BX, CX, DX,
   SI, DI, BP, DS and ES from *r, as DOS would call the handler, and
   what the handler gave back in *r.  Only CS, which is the program's
   one segment, reaches *r then. */
	.globl	int24_call
int24_call:
	pushl	%ebp
	pushl	%ebx
	pushl	%esi
	pushl	%edi
	pushw	%ds
	pushw	%es
	movl	24(%esp), %esi		/* 20 bytes pushed, then the */
	movw	%si, regs_at		/* 4-byte return address */
	movw	(%si), %ax
	movw	2(%si), %bx
	movw	4(%si), %cx
	movw	6(%si), %dx
	movw	10(%si), %di
	movw	12(%si), %bp
	movw	16(%si), %es
	pushw	14(%si)
	movw	8(%si), %si
	popw	%ds
	int	$0x24
	pushw	%ds
	pushw	%si
	movw	%cs:regs_at, %si
	movw	%ax, %cs:(%si)
	movw	%bx, %cs:2(%si)
	movw	%cx, %cs:4(%si)
	movw	%dx, %cs:6(%si)
	popw	%cs:8(%si)
	movw	%di, %cs:10(%si)
	movw	%bp, %cs:12(%si)
	popw	%cs:14(%si)
	movw	%es, %cs:16(%si)
	popw	%es
	popw	%ds
	popl	%edi
	popl	%esi
	popl	%ebx
	popl	%ebp
	retl

/* void int21_trap(unsigned int code): from now on every INT 21h is
   counted in int21_count, and AH=59h answers code and, as a DOS may,
   leaves other values in BX, CX, DX, SI, DI, BP, DS and ES; every other
   function goes on to DOS.  0 gives INT 21h back to DOS, which does not
   restore it when the program ends. */
	.globl	int21_trap
int21_trap:
	pushl	%ebx
	pushw	%es
	movl	10(%esp), %eax		/* 6 bytes pushed, then the */
	movw	%ax, fake_code		/* return address */
	testw	%ax, %ax
	jz	2f
	cmpw	$0, old_int21 + 2
	jne	3f
	movw	$0x3521, %ax
	int	$0x21
	movw	%bx, old_int21
	movw	%es, old_int21 + 2
	movw	$0x2521, %ax
	movw	$int21_hook, %dx
	int	$0x21
	jmp	3f
2:	cmpw	$0, old_int21 + 2
	je	3f
	pushw	%ds
	movw	old_int21, %dx
	movw	old_int21 + 2, %ds
	movw	$0x2521, %ax
	int	$0x21
	popw	%ds
	movw	$0, old_int21 + 2
3:	popw	%es
	popl	%ebx
	retl

int21_hook:
	incw	%cs:int21_count
	cmpb	$0x59, %ah
	jne	1f
	movw	%cs:fake_code, %ax
	movw	$0x5a5a, %bx
	movw	%bx, %cx
	movw	%bx, %dx
	movw	%bx, %si
	movw	%bx, %di
	movw	%bx, %bp
	movw	%bx, %ds
	movw	%bx, %es
	iret
1:	pushw	%cs:old_int21 + 2
	pushw	%cs:old_int21
	lretw

/* void int24_install_asking(void): INT 24h pointed at a handler that
   asks DOS for the cause (AH=59h), as the start-ups once did, for the
   test that DOSRUN's SHARE model ends such a run. */
	.globl	int24_install_asking
int24_install_asking:
	movw	$0x2524, %ax
	movw	$asking_handler, %dx
	int	$0x21
	retl

asking_handler:
	pushal
	pushw	%ds
	pushw	%es
	movw	$0x5900, %ax
	xorw	%bx, %bx
	int	$0x21
	popw	%es
	popw	%ds
	popal
	movb	$3, %al
	iret

	.data
regs_at:
	.word	0
fake_code:
	.word	0
old_int21:
	.word	0, 0
	.globl	int21_count
int21_count:
	.word	0
