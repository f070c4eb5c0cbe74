! fread's common case for bcc, in a file of its own so that only a
! program that reads files links it.  bcc's convention as in arch.s.

! The offsets of FILE's fields (runtime/src/stdio_impl.h) and the flag
! that this code reads; the build stops where the C differs from them
! (tools/check-asm-layout).
FILE_flags	=	2
FILE_buf	=	4
FILE_pos	=	8
FILE_len	=	10
F_READ		=	$01

	.text

! size_t fread(void *dest, size_t size, size_t nmemb, FILE *f): a read
! that the stream's buffer holds whole, which is nearly every record
! read, takes one copy here; any other (an empty or too large request,
! a buffer to refill, a stream not open for reading) goes on to the C
! of runtime/src/fread.c, compiled as __fread_c.
	export	_fread
_fread:
	mov	bx,sp
	push	si
	push	di
	mov	si,8[bx]
	mov	al,FILE_flags[si]
	test	al,*F_READ
	jz	fread_c
	mov	ax,4[bx]
	mul	word 6[bx]
	jc	fread_c
	test	ax,ax
	jz	fread_c
	mov	cx,FILE_len[si]
	sub	cx,FILE_pos[si]
	cmp	ax,cx
	ja	fread_c
	mov	cx,ax
	mov	di,2[bx]
	mov	dx,FILE_pos[si]
	add	FILE_pos[si],cx
	mov	si,FILE_buf[si]
	add	si,dx
	shr	cx,*1
	rep
	movsw
	adc	cx,cx
	rep
	movsb
	mov	ax,6[bx]
	pop	di
	pop	si
	ret
fread_c:
	pop	di
	pop	si
	br	___fread_c
