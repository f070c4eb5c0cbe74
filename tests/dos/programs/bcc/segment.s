! The tests' DOS programs' segment, for far pointers into their data
! (segment.h); the runtime has no use for it.
	.text

! unsigned short data_segment(void): the program's one segment, which
! the far pointers of EXEC's parameter block and of the SHARE model's
! answers name.
	export	_data_segment
_data_segment:
	mov	ax,ds
	ret
