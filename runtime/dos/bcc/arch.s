! The runtime's machine-level pieces for bcc (arch.h), in 8086 code.
! bcc pushes the arguments last to first and removes them after the
! call, so at entry [sp+2] is the first; a function returns in AX and
! keeps BP, SI and DI.  ES always holds the one segment of the tiny
! model, as the string instructions want: far_byte, the one function
! here that changes it, sets it back.

! The offsets of struct dos_regs's fields (runtime/dos/dos_regs.h): a
! field moved there is to move here too.
REGS_ax		=	0
REGS_bx		=	2
REGS_cx		=	4
REGS_dx		=	6

	.text

! int dos_int21(struct dos_regs *r): AX, BX, CX and DX in and out;
! returns the carry flag as 0 or -1.  A function that reports no
! errors, such as 4Dh, may leave the flag as it was, so it is cleared
! first.
	export	_dos_int21
_dos_int21:
	push	bp
	mov	bp,sp
	push	si
	push	di
	mov	si,4[bp]
	mov	ax,REGS_ax[si]
	mov	bx,REGS_bx[si]
	mov	cx,REGS_cx[si]
	mov	dx,REGS_dx[si]
	clc
	int	$21
	mov	si,4[bp]
	mov	REGS_ax[si],ax
	mov	REGS_bx[si],bx
	mov	REGS_cx[si],cx
	mov	REGS_dx[si],dx
	sbb	ax,ax
	pop	di
	pop	si
	pop	bp
	ret

! unsigned int dos_extended_error(void): the cause of the last call that
! failed (INT 21h AH=59h, DOS 3.0 or later).  DOS takes CX, DX, SI, DI,
! BP, DS and ES for it; bcc's callers keep none of BX, CX and DX.
	export	_dos_extended_error
_dos_extended_error:
	push	bp
	push	si
	push	di
	push	ds
	push	es
	mov	ax,#$5900
	xor	bx,bx
	int	$21
	pop	es
	pop	ds
	pop	di
	pop	si
	pop	bp
	ret

! unsigned char far_byte(unsigned short seg, unsigned int off)
	export	_far_byte
_far_byte:
	mov	bx,sp
	mov	es,2[bx]
	mov	bx,4[bx]
	seg	es
	mov	al,[bx]
	xor	ah,ah
	push	ds
	pop	es
	ret

! The string functions themselves, not the pieces that runtime/src's
! memchr, memcpy and memset are made of elsewhere: bcc inlines nothing,
! and a call less for each of the few copies, fills and scans that
! every record and listing line costs is worth its while.

! void *memchr(const void *s, int c, size_t n)
	export	_memchr
_memchr:
	mov	bx,sp
	mov	cx,6[bx]
	jcxz	scan_none
	push	di
	mov	di,2[bx]
	mov	al,4[bx]
	repne
	scasb
	jne	scan_missed
	lea	ax,-1[di]
	pop	di
	ret
scan_missed:
	pop	di
scan_none:
	xor	ax,ax
	ret

! void *memcpy(void *dest, const void *src, size_t n): two bytes per
! step, then the odd one.
	export	_memcpy
_memcpy:
	mov	bx,sp
	push	si
	push	di
	mov	di,2[bx]
	mov	si,4[bx]
	mov	cx,6[bx]
	shr	cx,*1
	rep
	movsw
	adc	cx,cx
	rep
	movsb
	pop	di
	pop	si
	mov	ax,2[bx]
	ret

! void *memset(void *dest, int c, size_t n): two bytes per step, then
! the odd one.
	export	_memset
_memset:
	mov	bx,sp
	push	di
	mov	di,2[bx]
	mov	al,4[bx]
	mov	ah,al
	mov	cx,6[bx]
	shr	cx,*1
	rep
	stosw
	adc	cx,cx
	rep
	stosb
	pop	di
	mov	ax,2[bx]
	ret
