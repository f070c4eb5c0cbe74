#include <stdio.h>

int
fprintf(FILE *f, const char *fmt, ...)
{
	__builtin_va_list ap;
	int n;

	__builtin_va_start(ap, fmt);
	n = vfprintf(f, fmt, ap);
	__builtin_va_end(ap);
	return n;
}
