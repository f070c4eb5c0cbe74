/* What the standard headers take from Open Watcom in the small model:
   the size type, variable arguments and the mark of a function that
   does not return.  A function with variable arguments gets all of them
   on the stack, each in whole words, after the last named one. */
#ifndef _BITS_COMPILER_H
#define _BITS_COMPILER_H

typedef unsigned int __size_t;

typedef char *__va_list;
#define __va_size(type)		((sizeof(type) + sizeof(int) - 1) & ~(sizeof(int) - 1))
#define __va_start(ap, last)	((ap) = (char *)&(last) + __va_size(last))
#define __va_arg(ap, type)	(*(type *)(((ap) += __va_size(type)) - __va_size(type)))
#define __va_end(ap)		((void)0)

#define __noreturn		__declspec(__aborts)

#ifdef __cplusplus
#define __null_pointer		0
#else
#define __null_pointer		((void *)0)
#endif

#endif
