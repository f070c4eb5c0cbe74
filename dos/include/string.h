#ifndef _STRING_H
#define _STRING_H

#ifdef __cplusplus
extern "C" {
#endif

#ifndef _SIZE_T
#define _SIZE_T
typedef __SIZE_TYPE__ size_t;
#endif

#ifndef NULL
#ifdef __cplusplus
#define NULL __null
#else
#define NULL ((void *)0)
#endif
#endif

void *memchr(const void *, int, size_t);
void *memcpy(void *, const void *, size_t);
char *strerror(int);

#ifdef __cplusplus
}
#endif

#endif
