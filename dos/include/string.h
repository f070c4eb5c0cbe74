#ifndef _STRING_H
#define _STRING_H

#include <bits/size_null.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memchr(const void *, int, size_t);
void *memcpy(void *, const void *, size_t);
char *strerror(int);

#ifdef __cplusplus
}
#endif

#endif
