! Entry of the 8086 program: an .EXE whose header (tools/dos-exe) has DOS
! load the image at offset 0x100 after the PSP and start it with CS, DS,
! ES and SS all the PSP's segment, as for a .COM, and SP at the top of a
! small entry stack above the data.  The stack moves to the top of the
! segment, or of the memory DOS gave when that is less than 64 KiB, and
! the heap lies between the data and the stack.  The memory block then
! keeps only the 64 KiB, so that a program that it starts has the rest:
! PLIMB starts none; DOSRUN, the tests' runner, built with this
! start-up, does.  All of it is 8086 code.

STACK_SIZE	=	4096
FAILURE_STATUS	=	2

	.text
	export	_start
_start:
	cld

	! The top of the stack: the bytes from the PSP to the end of the
	! memory block (the segment past it is at offset 2 of the PSP),
	! at most 64 KiB.
	mov	ax,[2]
	mov	dx,cs
	sub	ax,dx
	jb	no_memory
	mov	bx,#$FFFE
	cmp	ax,#$1000
	jae	have_top
	mov	cl,*4
	shl	ax,cl
	mov	bx,ax
have_top:
	! The heap ends STACK_SIZE below it, above the data.
	mov	ax,bx
	sub	ax,#STACK_SIZE
	jb	no_memory
	cmp	ax,#__end
	jb	no_memory
	cli
	mov	sp,bx
	sti
	mov	[___heap_limit],ax

	! ES is still the PSP's segment; a block that is smaller already
	! fails harmlessly.
	mov	bx,#$1000
	mov	ah,*$4A
	int	$21

	mov	di,#__edata
	mov	cx,#__end
	sub	cx,di
	xor	al,al
	rep
	stosb

	! DOS's version, once; the runtime's calls depend on it.  From 3.0
	! on, a critical error (a drive not ready, a file that a running
	! board holds) is answered Fail: the call then fails with its cause
	! instead of DOS asking "Abort, Retry, Fail?" and waiting for a key.
	! DOS puts the vector back from the PSP when the program ends.  DOS
	! before 3.0 has no Fail.  All of it before any C code runs.
	mov	ax,#$3000
	int	$21
	mov	[___dos_major],al
	cmp	al,*3
	jb	version_done
	mov	ax,#$2524
	mov	dx,#critical_error
	int	$21
version_done:
	call	___start_c

! INT 24h: fail the call that met the critical error.  After the Fail
! DOS's extended error says only "fail on INT 24h" (53h), so the cause
! is taken here, where DOS still holds it, for __dos_call to report.
! AH=59h is one of the calls a handler may make; it takes every
! register but SP and the segments CS and SS, and the handler gives
! them all back but AL, the answer.  DS is DOS's here, and CS is the
! program's one segment.
critical_error:
	push	ax
	push	bx
	push	cx
	push	dx
	push	si
	push	di
	push	bp
	push	ds
	push	es
	mov	ax,#$5900
	xor	bx,bx
	int	$21
	seg	cs
	mov	[___dos_critical_error],ax
	pop	es
	pop	ds
	pop	bp
	pop	di
	pop	si
	pop	dx
	pop	cx
	pop	bx
	pop	ax
	mov	al,*3
	iret

! In the program's error form, on standard error, with status 2.
no_memory:
	mov	dx,#memory_message
	mov	cx,#memory_end-memory_message
	mov	bx,*2
	mov	ah,*$40
	int	$21
	mov	ax,#$4C00+FAILURE_STATUS
	int	$21

	.data
memory_message:
	.ascii	"plimb: Not enough memory"
	.byte	13,10
memory_end:

! Names the end of the code in the link map, where the check of the
! instructions (tools/check-8086) reads it.
	.word	__etext

! bcc makes main refer to this, which its own library's start-up
! defines; start.c hands main its arguments instead.
	export	___mkargv
___mkargv:

	export	___heap_limit
	.even
___heap_limit:
	.word	0

	export	___dos_critical_error
___dos_critical_error:
	.word	0

	export	___dos_major
___dos_major:
	.byte	0
