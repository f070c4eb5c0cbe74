/* What the C library needs of the system under it: reading and writing
   handles, the end of the process, and the bounds of the heap.  Each
   system's folder (dos/, os2/) gives these; their errors are DOS's codes,
   which OS/2 shares, and __sys_fail turns them into errno. */
#ifndef SYS_H
#define SYS_H

#include <bits/compiler.h>
#include <bits/size_null.h>

/* The compiler's string instructions (copy_bytes, fill_bytes,
   scan_bytes), in the system's and compiler's folder. */
#include "arch.h"

/* Each returns -1 with errno set when the system reports an error. */
int __sys_open_read(const char *path);
int __sys_close(int fd);
int __sys_read(int fd, void *buf, unsigned int n);
/* A count short of n is not an error here: the caller decides. */
int __sys_write(int fd, const void *buf, unsigned int n);
/* Whether the handle is a character device, such as the screen. */
int __sys_is_device(int fd);
__noreturn void __sys_exit(int status);

/* Sets errno from a DOS or OS/2 error code; returns -1 for the caller
   to pass on. */
int __sys_fail(unsigned int code);

/* Splits the n bytes at s into words for main: each word goes to
   words with a NUL, and argv[1] on point at them, NULL after the last;
   returns argc, counting argv[0].  Words are at least two bytes apart
   in s, so words needs n + 1 bytes and argv 2 + (n + 1) / 2 places. */
int __split_words(const char *s, size_t n, char *words, char **argv);

/* Set by the start-up: the address of the top of the heap, below the
   stack.  size_t is as wide as a pointer on every system here, and on
   the host that the runtime's tests run on. */
extern size_t __heap_limit;
extern unsigned char __heap_start[];

#endif
