/* The OS/2 program as an ELF file for the LX writer (tools/lxwrite.py),
   which makes each loadable segment an object of the LX file: the code
   and its constants at 64 KiB, the lowest address an OS/2 program may
   use, and the data on the next 64 KiB boundary, holding after the
   initialised part the uninitialised data, a fixed heap and the stack,
   from __stack_bottom to __stack_top, which the writer makes the LX
   header's ESP and stack size.  Linked with the relocations kept (-q),
   from which the writer makes the fixups. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

/* What the program needs: an 8 KiB read buffer and one record; the
   stack holds little more than main's and printf's frames.  OS/2 2.0
   mishandles a stack size whose third byte is 2 or 4 (from 128 up to
   192 KiB, from 256 up to 320 KiB), which the writer refuses. */
HEAP_SIZE = 64K;
STACK_SIZE = 64K;

PHDRS
{
	code PT_LOAD;
	data PT_LOAD;
}

SECTIONS
{
	. = 0x10000;
	.text : {
		*(.text .text.*)
		*(.rodata .rodata.*)
	} :code

	. = ALIGN(0x10000);
	.data : { *(.data .data.*) } :data
	.bss (NOLOAD) : {
		*(.bss .bss.* COMMON)
		. = ALIGN(16);
		__heap_start = .;
		. += HEAP_SIZE;
		__heap_end = .;
		__stack_bottom = .;
		. += STACK_SIZE;
		__stack_top = .;
	} :data

	/* Nothing here runs constructors, so none may be needed. */
	.init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
	ASSERT(SIZEOF(.init_array) == 0, "static constructors are not run")

	/DISCARD/ : { *(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) }
}
