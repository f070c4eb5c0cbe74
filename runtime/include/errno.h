/* Error numbers, made from the runtime's one list of errors
   (bits/errors.h), counted from 1 in its order. */
#ifndef _ERRNO_H
#define _ERRNO_H

#ifdef __cplusplus
extern "C" {
#endif

extern int errno;

#ifdef __cplusplus
}
#endif

#define __ERROR(name, code, text)	name,
#define __ERROR_ALSO(code, name)
#define __ERROR_OWN(name, text)		name,
enum __errno {
	__ENONE,
#include <bits/errors.h>
	__ERRNO_COUNT
};
#undef __ERROR
#undef __ERROR_ALSO
#undef __ERROR_OWN

#endif
