/* The DOS services the runtime is built on: INT 21h with data pointers
   that are offsets in DS.  The machine-level pieces, which each compiler
   writes its own way, are in arch.h of the compiler's folder. */
#ifndef DOSAPI_H
#define DOSAPI_H

#include "dos_regs.h"
#include "sys.h"

int __dos_call(unsigned int ax, unsigned int bx, unsigned int cx,
    const void *dx);

/* The program segment prefix: at offset 0 of the program's segment in
   the tiny model, a symbol of the linker's, or a constant of arch.h's
   where the linker cannot place a symbol below the image. */
#ifndef __psp
extern unsigned char __psp[];
#endif

/* Each compiler's start-up, before any C code runs, sets DOS's major
   version (0 for DOS 1) from INT 21h AH=30h and, from DOS 3.0 on,
   installs a critical-error (INT 24h) handler that answers Fail, so that
   no "Abort, Retry, Fail?" ever waits for a key. */
extern unsigned char __dos_major;

/* DOS's extended error (AH=59h) as the critical-error handler found it
   at the last critical error, before it answered Fail; 0 before the
   first. */
extern unsigned short __dos_critical_error;

#endif
