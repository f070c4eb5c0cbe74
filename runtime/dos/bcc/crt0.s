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
! The heap that the program needs, which the start-up checks with the
! data and stack, so that a program that starts also does its work: the
! bytes it mallocs, which it says in ___heap_need (C's __heap_need, an
! unsigned int of its initialised data; PLIMB's is its user record, from
! its build), in malloc's 4-byte steps, behind malloc's 4-byte header,
! and up to 3 bytes to align the heap's start (runtime/src/malloc.c).
HEAP_STEP	=	4
HEAP_OVERHEAD	=	4+3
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
	! The heap ends STACK_SIZE below it, at least the heap the program
	! needs above the data.
	mov	ax,bx
	sub	ax,#STACK_SIZE
	jb	no_memory
	mov	cx,ax
	sub	cx,#__end
	jb	no_memory
	mov	dx,[___heap_need]
	add	dx,#HEAP_STEP-1
	jb	no_memory
	and	dx,#-HEAP_STEP
	add	dx,#HEAP_OVERHEAD
	jb	no_memory
	cmp	cx,dx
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
	! The handler reads the cause from DOS's swappable data area, whose
	! address AX=5D06h gives in DS:SI; DS=0 going in leaves a segment 0,
	! no area, where a DOS answers without setting it.  DOS puts the
	! vector back from the PSP when the program ends.  DOS before 3.0
	! has no Fail.  All of it before any C code runs.
	mov	ax,#$3000
	int	$21
	mov	[___dos_major],al
	cmp	al,*3
	jb	version_done
	push	ds
	mov	ax,#$5D06
	xor	si,si
	mov	ds,si
	clc
	int	$21
	jc	no_sda
	seg	cs
	mov	[___dos_sda],si
	seg	cs
	mov	[___dos_sda+2],ds
no_sda:
	pop	ds
	mov	ax,#$2524
	mov	dx,#critical_error
	int	$21
version_done:
	call	___start_c

! In the program's error form, on standard error, with status 2.
no_memory:
	mov	dx,#memory_message
	mov	cx,#memory_end-memory_message
	mov	bx,*2
	mov	ah,*$40
	int	$21
	mov	ax,#$4C00+FAILURE_STATUS
	int	$21

! INT 24h: fail the call that met the critical error, and record its
! cause, which after the Fail one DOS no longer gives (53h, "fail on
! INT 24h").  It makes no DOS call: one DOS does not survive any call
! here.  The cause is the extended-error word at offset 4 of the
! swappable data area, what AH=59h would read; where there is no area
! or the word is 0, the handler's own error code, DI's low byte, which
! is the extended code less 13h.  Every register comes back but AL,
! the answer.  DS is DOS's here, and CS is the program's one segment.
! The instruction check (tools/check-int24) reads the handler from
! critical_error to critical_error_end.
	export	critical_error
	export	critical_error_end
critical_error:
	push	ds
	push	si
	push	bx
	seg	cs
	lds	si,[___dos_sda]
	mov	bx,ds
	test	bx,bx
	jz	use_di
	mov	bx,4[si]
	test	bx,bx
	jnz	have_cause
use_di:
	mov	bx,di
	mov	bh,*0
	add	bx,*$13
have_cause:
	seg	cs
	mov	[___dos_critical_error],bx
	pop	bx
	pop	si
	pop	ds
	mov	al,*3
	iret
critical_error_end:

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

	export	___dos_sda
___dos_sda:
	.word	0,0

	export	___dos_critical_error
___dos_critical_error:
	.word	0

	export	___dos_major
___dos_major:
	.byte	0
