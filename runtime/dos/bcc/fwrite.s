! fwrite's common case for bcc: one listing line, which ends in its only
! line end, into the buffer of a fully buffered write stream that has
! room for it and a CR.  It takes a scan and a copy here; any other
! write goes on to the C of runtime/src/fwrite.c, compiled as
! __fwrite_c.  bcc's convention as in arch.s.

! The offsets of FILE's fields (runtime/src/stdio_impl.h) and the flags
! that this code reads; the build stops where the C differs from them
! (tools/check-asm-layout).
FILE_flags	=	2
FILE_buf	=	4
FILE_size	=	6
FILE_pos	=	8
F_WRITE		=	$02
F_TEXT		=	$10
F_LINEBUF	=	$20
F_UNBUF		=	$40

	.text

! size_t fwrite(const void *src, size_t size, size_t nmemb, FILE *f)
	export	_fwrite
_fwrite:
	mov	bx,sp
	push	si
	push	di
	mov	si,8[bx]
	mov	al,FILE_flags[si]
	and	al,*F_WRITE|F_LINEBUF|F_UNBUF
	cmp	al,*F_WRITE
	jne	fwrite_c
	mov	ax,4[bx]
	mul	word 6[bx]
	jc	fwrite_c
	mov	cx,ax
	jcxz	fwrite_c
	! The line end must be the last byte and the only one.
	mov	di,2[bx]
	mov	al,*10
	repne
	scasb
	jne	fwrite_c
	jcxz	fwrite_room
	jmp	fwrite_c
fwrite_room:
	! The run before the line end, and CR LF, must fit.
	mov	cx,di
	sub	cx,2[bx]
	dec	cx
	mov	ax,FILE_size[si]
	sub	ax,FILE_pos[si]
	sub	ax,cx
	jb	fwrite_c
	cmp	ax,*2
	jb	fwrite_c
	mov	di,FILE_buf[si]
	add	di,FILE_pos[si]
	mov	dx,si
	mov	si,2[bx]
	shr	cx,*1
	rep
	movsw
	adc	cx,cx
	rep
	movsb
	mov	si,dx
	mov	al,FILE_flags[si]
	test	al,*F_TEXT
	jz	fwrite_lf
	mov	al,*13
	stosb
fwrite_lf:
	mov	al,*10
	stosb
	sub	di,FILE_buf[si]
	mov	FILE_pos[si],di
	mov	ax,6[bx]
	pop	di
	pop	si
	ret
fwrite_c:
	pop	di
	pop	si
	br	___fwrite_c
