/* The runtime's machine-level pieces for bcc: 8086 code in the tiny
   model, where CS, DS, ES and SS all hold the program's one segment, as
   in a .COM.  bcc inlines nothing, so each is a function in arch.s,
   with bcc's convention: arguments on the stack, the result in AX, and
   BP, SI and DI kept. */
#ifndef ARCH_H
#define ARCH_H

#include "dos_regs.h"

/* The heap starts at the linker's mark of the end of the data. */
#define __heap_start _end

/* The PSP lies at offset 0 of the segment, below the image at 0x100,
   where ld86 places no symbol. */
#define __psp ((unsigned char *)0)

/* Returns non-zero when DOS sets the carry flag, AX then holding a DOS
   error code. */
int dos_int21(struct dos_regs *r);

/* DOS's extended error (INT 21h AH=59h, DOS 3.0 or later): the cause
   of the last call that failed. */
unsigned int dos_extended_error(void);

/* A byte outside the program's segment. */
unsigned char far_byte(unsigned short seg, unsigned int off);

/* No scan_bytes, copy_bytes or fill_bytes: memchr, memcpy and memset
   are string instructions in arch.s themselves, which saves a call in
   each, since bcc inlines nothing; runtime/CMakeLists.txt leaves out
   runtime/src's C of them. */

#endif
