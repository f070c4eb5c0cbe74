/* What the runtime's headers take from the compiler, for Frama-C: the
   size type of both programs (bcc's and i386 GCC's unsigned int) and
   the C library's own variable arguments, which Frama-C follows; bcc's
   pointer walk over the stack (runtime/dos/bcc/bits/compiler.h) is the
   compiler's calling convention, outside what C defines. */
#ifndef _BITS_COMPILER_H
#define _BITS_COMPILER_H

typedef unsigned int __size_t;

typedef __builtin_va_list __va_list;
#define __va_start(ap, last)	__builtin_va_start(ap, last)
#define __va_arg(ap, type)	__builtin_va_arg(ap, type)
#define __va_end(ap)		__builtin_va_end(ap)

#define __noreturn		__attribute__((__noreturn__))

#define __null_pointer		((void *)0)

/* errno, which the stdio functions' contracts name, for the files that
   do not include errno.h. */
extern int errno;

#endif
