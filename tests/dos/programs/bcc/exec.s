! DOSRUN's machine-level pieces for bcc, 8086 code.

	.text

! int dos_exec(const char *path, void *block): runs a program through
! INT 21h 4B00h and returns 0, or the DOS error code.  DOS before 3.0
! kept no register across EXEC, not even SS:SP, so SS and SP are kept
! where CS, the one segment register DOS gives back, finds them.
	export	_dos_exec
_dos_exec:
	push	bp
	mov	bp,sp
	push	si
	push	di
	push	ds
	push	es
	mov	dx,4[bp]
	mov	bx,6[bp]
	seg	cs
	mov	[saved_ss],ss
	seg	cs
	mov	[saved_sp],sp
	mov	ax,#$4B00
	int	$21
	cli
	seg	cs
	mov	ss,[saved_ss]
	seg	cs
	mov	sp,[saved_sp]
	sti
	pop	es
	pop	ds
	pop	di
	pop	si
	pop	bp
	jc	exec_failed
	xor	ax,ax
exec_failed:
	ret

! void clear_screen(void): setting the colour text mode again clears
! the screen; the BIOS may take any register but the segments.
	export	_clear_screen
_clear_screen:
	push	bp
	push	si
	push	di
	mov	ax,#$0003
	int	$10
	pop	di
	pop	si
	pop	bp
	ret

! int dos_free(unsigned short segment): INT 21h 49h; 0, or DOS's
! error code.
	export	_dos_free
_dos_free:
	mov	bx,sp
	push	es
	mov	es,2[bx]
	mov	ah,*$49
	clc
	int	$21
	pop	es
	jc	free_failed
	xor	ax,ax
free_failed:
	ret

! void int21_install(void): int21_model in place of INT 21h, the
! vector as it was kept in share_old_int21 (share.h).
	export	_int21_install
_int21_install:
	push	es
	mov	ax,#$3521
	int	$21
	mov	[_share_old_int21],bx
	mov	[_share_old_int21+2],es
	pop	es
	mov	ax,#$2521
	mov	dx,#int21_model
	int	$21
	ret

! void int21_restore(void): INT 21h as it was.
	export	_int21_restore
_int21_restore:
	push	ds
	mov	dx,[_share_old_int21]
	mov	ds,[_share_old_int21+2]
	mov	ax,#$2521
	int	$21
	pop	ds
	ret

! INT 21h for the program that DOSRUN runs with its SHARE model:
! 3Dh, 59h and 5D06h go to share_call in C, on the model's own stack
! with DS, ES and SS DOSRUN's, unless share_call itself is running;
! every other call, and one that share_call gives back, goes on to DOS
! as it came.  An INT 21h inside the program's INT 24h handler goes to
! share_call_in_handler on the model's stack, which ends the run.
int21_model:
	seg	cs
	cmp	byte [_share_in_int24],*0
	jne	to_model
	seg	cs
	cmp	byte [_share_busy],*0
	jne	to_dos
	cmp	ah,*$3D
	je	to_model
	cmp	ah,*$59
	je	to_model
	cmp	ax,#$5D06
	je	to_model
	seg	cs
	mov	word [_share_error],*0
to_dos:
	seg	cs
	push	[_share_old_int21+2]
	seg	cs
	push	[_share_old_int21]
	retf
to_model:
	push	ds
	push	cs
	pop	ds
	mov	[_share_regs],ax
	mov	[_share_regs+2],bx
	mov	[_share_regs+4],cx
	mov	[_share_regs+6],dx
	mov	[_share_regs+8],si
	mov	[_share_regs+10],di
	mov	[_share_regs+12],bp
	pop	[_share_regs+14]
	mov	[_share_regs+16],es
	mov	[caller_ss],ss
	mov	[caller_sp],sp
	mov	ax,cs
	cli
	mov	ss,ax
	mov	sp,#model_stack_top
	sti
	mov	ds,ax
	mov	es,ax
	cld
	cmp	byte [_share_in_int24],*0
	je	model_call
	call	_share_call_in_handler
model_call:
	mov	byte [_share_busy],*1
	call	_share_call
	mov	byte [_share_busy],*0
	mov	[pass],al
	cli
	mov	ss,[caller_ss]
	mov	sp,[caller_sp]
	mov	bx,[_share_regs+2]
	mov	cx,[_share_regs+4]
	mov	dx,[_share_regs+6]
	mov	si,[_share_regs+8]
	mov	di,[_share_regs+10]
	mov	bp,[_share_regs+12]
	mov	es,[_share_regs+16]
	mov	ax,[_share_regs]
	mov	ds,[_share_regs+14]
	seg	cs
	cmp	byte [pass],*0
	je	answered
	br	to_dos
answered:
	sti
	seg	cs
	test	byte [_share_carry],*1
	jz	no_carry
	stc
	retf	#2
no_carry:
	clc
	retf	#2
	.data
	.even
caller_ss:
	.word	0
caller_sp:
	.word	0
pass:
	.byte	0
	.even
saved_ss:
	.word	0
saved_sp:
	.word	0

	.bss
	.even
model_stack:
	.blkb	1024
model_stack_top:
