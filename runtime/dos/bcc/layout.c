/* The offsets and flags of the C's structures that bcc's assembly
   (fread.s, fwrite.s, arch.s) copies, as bcc lays them out.  The build
   compiles this to assembly, where tools/check-asm-layout reads each
   layout_NAME word and compares it with NAME in the assembly. */
#include "stdio_impl.h"
#include "dos_regs.h"

/* One argument each: bcc's preprocessor keeps the blank after a comma
   in what it pastes. */
#define OFFSET(type, field)	((unsigned int)&((type *)0)->field)
#define FILE_FIELD(field)	unsigned int layout_FILE_##field = OFFSET(FILE, field);
#define REGS_FIELD(field) \
	unsigned int layout_REGS_##field = OFFSET(struct dos_regs, field);
#define FLAG(flag)		unsigned int layout_##flag = flag;

FILE_FIELD(fd)
FILE_FIELD(flags)
FILE_FIELD(buf)
FILE_FIELD(size)
FILE_FIELD(pos)
FILE_FIELD(len)

FLAG(F_READ)
FLAG(F_WRITE)
FLAG(F_ERR)
FLAG(F_TEXT)
FLAG(F_LINEBUF)
FLAG(F_UNBUF)
FLAG(F_MYBUF)

REGS_FIELD(ax)
REGS_FIELD(bx)
REGS_FIELD(cx)
REGS_FIELD(dx)
