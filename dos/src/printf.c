#include <stdio.h>

int
printf(const char *fmt, ...)
{
	__builtin_va_list ap;
	int n;

	__builtin_va_start(ap, fmt);
	n = vfprintf(stdout, fmt, ap);
	__builtin_va_end(ap);
	return n;
}
