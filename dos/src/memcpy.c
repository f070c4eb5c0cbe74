#include <string.h>

/* Four bytes per step, then the rest: a record is copied in some sixty
   string steps instead of 239 loop turns. */
void *
memcpy(void *dest, const void *src, size_t n)
{
	void *d;
	const void *s;
	size_t words;

	d = dest;
	s = src;
	words = n / 4;
	n %= 4;
	__asm__ volatile (
	    "addr32 rep movsl\n\t"
	    "movl %3, %%ecx\n\t"
	    "addr32 rep movsb"
	    : "+D" (d), "+S" (s), "+c" (words)
	    : "r" (n)
	    : "memory");
	return dest;
}
