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

/* The address of DOS's swappable data area (AX=5D06h), offset then
   segment, taken by the start-up for the critical-error handler; a
   segment 0 where DOS gave none. */
extern unsigned short __dos_sda[2];

/* The cause of the last critical error, as its handler recorded it
   without a DOS call: the area's extended-error word, or else the
   handler's error code plus 13h; 0 before the first. */
extern unsigned short __dos_critical_error;

#endif
