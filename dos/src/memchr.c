#include <string.h>

/* One scan instruction instead of a loop turn for every byte: the
   runtime looks for the line end of every run it writes. */
void *
memchr(const void *s, int c, size_t n)
{
	const unsigned char *p;
	unsigned char found;

	if (n == 0)
		return NULL;
	p = (const unsigned char *)s;
	__asm__ ("addr32 repne scasb"
	    : "=@ccz" (found), "+D" (p), "+c" (n)
	    : "a" (c)
	    : "memory");
	return found ? (void *)(p - 1) : NULL;
}
