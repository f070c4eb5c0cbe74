# STAMP.COM: writes the machine's clock, in timer steps (1/1,193,182 s),
# as 12 hex digits and CR LF: the BIOS tick count (0040:006C) and the
# steps of the timer's channel 0 since that tick.  With an argument it
# first sets channel 0 to count down by one (mode 2, the same 65,536
# steps a tick), so that its count reads as steps; the benchmark does so
# once, at the start of the session.  In dosbox at fixed cycles the
# machine's clock runs with the instructions done, while a DOS call
# takes none of it: the steps between two stamps count the instructions
# of what ran between them, whatever the host's load.
#   as --32 -o stamp.o stamp.s
#   ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start -o STAMP.COM stamp.o
	.code16
	.text
	.globl	_start
_start:
	movw	$0x40, %ax
	movw	%ax, %es
	cmpb	$0, 0x80		# the command tail's length
	je	1f
	cli
	movb	$0x34, %al		# channel 0, low then high byte, mode 2
	outb	%al, $0x43
	xorb	%al, %al		# 0: 65,536 steps
	outb	%al, $0x40
	outb	%al, $0x40
	sti

# The tick count and the count latched with it; read again when a tick
# came in between, which the pending interrupt shows once let in.
1:	cli
	movw	%es:0x6c, %si
	movw	%es:0x6e, %di
	xorb	%al, %al		# latch channel 0
	outb	%al, $0x43
	inb	$0x40, %al
	movb	%al, %cl
	inb	$0x40, %al
	movb	%al, %ch
	sti
	nop
	cli
	cmpw	%es:0x6c, %si
	sti
	jne	1b
	negw	%cx			# steps since the tick

	movw	$digits, %bx
	movw	%di, %ax
	call	hex
	movw	%si, %ax
	call	hex
	movw	%cx, %ax
	call	hex
	movw	$0x4000, %ax
	movw	$1, %bx
	movw	$14, %cx
	movw	$digits, %dx
	int	$0x21
	movw	$0x4c00, %ax
	int	$0x21

# The four hex digits of AX at BX, BX moved past them.
hex:	movw	$4, %dx
2:	rolw	$4, %ax
	pushw	%ax
	andb	$0x0f, %al
	addb	$'0', %al
	cmpb	$'9', %al
	jbe	3f
	addb	$'A' - '9' - 1, %al
3:	movb	%al, (%bx)
	incw	%bx
	popw	%ax
	decw	%dx
	jnz	2b
	ret

digits:	.ascii	"000000000000\r\n"
