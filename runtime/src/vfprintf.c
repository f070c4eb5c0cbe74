/* Formatting for what the program and its test runner print: text and
   "%s".  Any other conversion fails with EINVAL. */
#include <errno.h>
#include <stdarg.h>

#include "stdio_impl.h"

int
vfprintf(FILE *f, const char *fmt, va_list ap)
{
	const char *s;
	unsigned int err_before;
	int total, n;

	/* The error indicator tells whether this call's writes failed. */
	err_before = f->flags & F_ERR;
	f->flags &= ~F_ERR;
	total = 0;
	while (*fmt != '\0') {
		if (*fmt != '%') {
			for (s = fmt; *fmt != '\0' && *fmt != '%'; fmt++)
				;
			n = (int)(fmt - s);
		} else if (fmt[1] == 's') {
			fmt += 2;
			s = va_arg(ap, const char *);
			for (n = 0; s[n] != '\0'; n++)
				;
		} else {
			/* The text before it is written, and an unbuffered
			   stream's goes out in this call all the same. */
			errno = EINVAL;
			total = -1;
			break;
		}
		__fwrite_bytes(f, s, n);
		total += n;
	}
	if ((f->flags & F_UNBUF) && __flush_buffer(f) != 0)
		f->flags |= F_ERR;
	if (f->flags & F_ERR)
		return -1;
	f->flags |= err_before;
	return total;
}
