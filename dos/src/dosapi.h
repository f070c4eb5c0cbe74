/* The DOS services the runtime is built on: INT 21h with data pointers
   that are offsets in DS.  The machine-level pieces, which each compiler
   writes its own way, are in arch.h of arch/gcc or arch/watcom. */
#ifndef DOSAPI_H
#define DOSAPI_H

#include <bits/compiler.h>
#include <bits/size_null.h>

struct dos_regs {
	unsigned short ax, bx, cx, dx;
};

#include "arch.h"

/* Sets errno from a DOS error code; returns -1 for the caller to pass on. */
int __dos_fail(unsigned int code);

int __dos_call(unsigned int ax, unsigned int bx, unsigned int cx,
    const void *dx);

int __dos_open(const char *path, unsigned int mode);
int __dos_close(int fd);
int __dos_read(int fd, void *buf, unsigned int n);
int __dos_write(int fd, const void *buf, unsigned int n);
int __dos_is_device(int fd);
__noreturn void __dos_exit(int status);

/* Set by the startup code: the top of the heap, below the stack. */
extern unsigned int __heap_limit;
extern unsigned char __heap_start[];

/* The program segment prefix: at offset 0 of a .COM's segment, a copy
   of it in an .EXE's data. */
extern unsigned char __psp[];

#endif
