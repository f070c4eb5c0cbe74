#include <errno.h>

#include "sys.h"

int
__sys_fail(unsigned int code)
{
	switch (code) {
#define __ERROR(name, code, text)	case code: errno = name; break;
#define __ERROR_ALSO(code, name)	case code: errno = name; break;
#define __ERROR_OWN(name, text)
#include <bits/errors.h>
	default:
		errno = EIO;
		break;
	}
	return -1;
}
