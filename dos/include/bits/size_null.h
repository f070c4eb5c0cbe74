/* size_t and NULL, which several standard headers must each define. */
#ifndef _BITS_SIZE_NULL_H
#define _BITS_SIZE_NULL_H

typedef __SIZE_TYPE__ size_t;

#ifdef __cplusplus
#define NULL __null
#else
#define NULL ((void *)0)
#endif

#endif
