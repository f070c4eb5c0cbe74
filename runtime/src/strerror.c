#include <errno.h>
#include <string.h>

/* The words DOS and OS/2 use for their error codes, where they have
   some, in the order of errno's numbers. */
#define __ERROR(name, code, text)	text,
#define __ERROR_ALSO(code, name)
#define __ERROR_OWN(name, text)		text,
static const char *const texts[] = {
	"No error",
#include <bits/errors.h>
};

char *
strerror(int e)
{
	if (e < 0 || e >= __ERRNO_COUNT)
		return (char *)"Unknown error";
	return (char *)texts[e];
}
