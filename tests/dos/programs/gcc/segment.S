/* The tests' DOS programs' segment, for far pointers into their data
   (segment.h); the runtime has no use for it. */
	.code16
	.text

/* unsigned short data_segment(void): the program's one segment, which
   the far pointers of EXEC's parameter block and of the SHARE model's
   answers name. */
	.globl	data_segment
data_segment:
	xorl	%eax, %eax
	movw	%ds, %ax
	retl
