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

! unsigned short data_segment(void): the program's one segment, which
! the far pointers of EXEC's parameter block name.
	export	_data_segment
_data_segment:
	mov	ax,ds
	ret

	.data
	.even
saved_ss:
	.word	0
saved_sp:
	.word	0
