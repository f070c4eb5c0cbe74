! CRITERR's machine-level pieces for bcc, 8086 code.

	.text

! int int24_is_the_programs(void): 1 when the INT 24h vector's segment
! is the program's code segment, else 0.
	export	_int24_is_the_programs
_int24_is_the_programs:
	push	es
	mov	ax,#$3524
	int	$21
	mov	dx,es
	pop	es
	mov	cx,cs
	xor	ax,ax
	cmp	dx,cx
	jne	not_ours
	inc	ax
not_ours:
	ret

! void int24_call(struct int24_regs *r): INT 24h with AX, BX, CX, DX,
! SI, DI, BP, DS and ES from *r, as DOS would call the handler, and
! what the handler gave back in *r.  Only CS, which is the program's
! one segment, reaches *r then.
	export	_int24_call
_int24_call:
	push	bp
	push	si
	push	di
	push	ds
	push	es
	mov	bx,sp
	mov	si,12[bx]		! 10 bytes pushed, then the return address
	mov	[regs_at],si
	mov	ax,[si]
	mov	bx,2[si]
	mov	cx,4[si]
	mov	dx,6[si]
	mov	di,10[si]
	mov	bp,12[si]
	mov	es,16[si]
	push	14[si]
	mov	si,8[si]
	pop	ds
	int	$24
	push	ds
	push	si
	seg	cs
	mov	si,[regs_at]
	seg	cs
	mov	[si],ax
	seg	cs
	mov	2[si],bx
	seg	cs
	mov	4[si],cx
	seg	cs
	mov	6[si],dx
	seg	cs
	pop	8[si]
	seg	cs
	mov	10[si],di
	seg	cs
	mov	12[si],bp
	seg	cs
	pop	14[si]
	seg	cs
	mov	16[si],es
	pop	es
	pop	ds
	pop	di
	pop	si
	pop	bp
	ret

! void int21_trap(unsigned int code): from now on every INT 21h is
! counted in int21_count, and AH=59h answers code and, as a DOS may,
! leaves other values in BX, CX, DX, SI, DI, BP, DS and ES; every other
! function goes on to DOS.  0 gives INT 21h back to DOS, which does not
! restore it when the program ends.
	export	_int21_trap
_int21_trap:
	mov	bx,sp
	mov	ax,2[bx]
	mov	[fake_code],ax
	test	ax,ax
	jz	unhook
	cmp	word [old_int21+2],*0
	jne	fake_done
	push	es
	mov	ax,#$3521
	int	$21
	mov	[old_int21],bx
	mov	[old_int21+2],es
	pop	es
	mov	ax,#$2521
	mov	dx,#int21_hook
	int	$21
	ret
unhook:
	cmp	word [old_int21+2],*0
	je	fake_done
	push	ds
	mov	dx,[old_int21]
	mov	ds,[old_int21+2]
	mov	ax,#$2521
	int	$21
	pop	ds
	mov	word [old_int21+2],*0
fake_done:
	ret

int21_hook:
	seg	cs
	inc	word [_int21_count]
	cmp	ah,*$59
	jne	chain
	seg	cs
	mov	ax,[fake_code]
	mov	bx,#$5A5A
	mov	cx,bx
	mov	dx,bx
	mov	si,bx
	mov	di,bx
	mov	bp,bx
	mov	ds,bx
	mov	es,bx
	iret
chain:
	seg	cs
	push	[old_int21+2]
	seg	cs
	push	[old_int21]
	retf

! void int24_install_asking(void): INT 24h pointed at a handler that
! asks DOS for the cause (AH=59h), as the start-ups once did, for the
! test that DOSRUN's SHARE model ends such a run.
	export	_int24_install_asking
_int24_install_asking:
	mov	ax,#$2524
	mov	dx,#asking_handler
	int	$21
	ret

asking_handler:
	push	ax
	push	bx
	push	cx
	push	dx
	call	_dos_extended_error
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	mov	al,*3
	iret

	.data
regs_at:
	.word	0
fake_code:
	.word	0
old_int21:
	.word	0,0
	export	_int21_count
_int21_count:
	.word	0
