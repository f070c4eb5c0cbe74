# FLOOR.COM: the least that a listing of USERS.DAT costs in DOS.  It
# reads the whole file in 16 KiB calls and writes OUT_BYTES to standard
# output in 16 KiB calls, and does nothing else; the benchmark sets
# OUT_BYTES to the size of PLIMB.EXE's listing of the same file.  With
# STEPS (1 to 65,535) set, a loop of that many instructions comes before
# each read: what a program's work between two reads costs in dosbox.
#   as --32 --defsym OUT_BYTES=N -o floor.o floor.s
#   ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start -o FLOOR.COM floor.o
	.code16
	.set	BLOCK, 16384
	.set	BLOCKS, OUT_BYTES / BLOCK
	.set	REST, OUT_BYTES % BLOCK

	.text
	.globl	_start
_start:
	movw	$0x3d00, %ax		# open USERS.DAT for reading
	movw	$path, %dx
	int	$0x21
	jc	fail
	movw	%ax, %bx
1:
	.ifdef	STEPS			# dos_bench.sh's BENCH_FLOOR_STEPS: work
	movw	$STEPS, %cx		# of STEPS instructions before each read
9:	loop	9b
	.endif
	movb	$0x3f, %ah		# read until a read gives nothing
	movw	$BLOCK, %cx
	movw	$buffer, %dx
	int	$0x21
	jc	fail
	testw	%ax, %ax
	jnz	1b

	movw	$1, %bx
	movw	$BLOCKS, %si
2:	testw	%si, %si
	jz	3f
	movb	$0x40, %ah
	movw	$BLOCK, %cx
	int	$0x21
	jc	fail
	decw	%si
	jmp	2b
3:	movb	$0x40, %ah
	movw	$REST, %cx
	int	$0x21
	jc	fail
	movw	$0x4c00, %ax
	int	$0x21

fail:	movw	$0x4c01, %ax
	int	$0x21

path:	.asciz	"USERS.DAT"

# The buffer lies past the end of the image, in the rest of the segment
# that DOS gives a .COM.
	.p2align 4
buffer:
