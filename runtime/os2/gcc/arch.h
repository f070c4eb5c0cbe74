/* The runtime's machine-level pieces for GCC's 32-bit flat code: every
   address is an offset in the one flat segment that DS and ES hold, and
   the string instructions take it as it is. */
#ifndef ARCH_H
#define ARCH_H

/* The first c in the n bytes at s, n > 0, or NULL: one scan
   instruction instead of a loop turn for every byte. */
static inline void *
scan_bytes(const void *s, int c, size_t n)
{
	const unsigned char *p;
	unsigned char found;

	p = (const unsigned char *)s;
	__asm__ ("repne scasb"
	    : "=@ccz" (found), "+D" (p), "+c" (n)
	    : "a" (c)
	    : "memory");
	return found ? (void *)(p - 1) : NULL;
}

/* Four bytes per step, then the rest. */
static inline void
copy_bytes(void *dest, const void *src, size_t n)
{
	size_t words;

	words = n / 4;
	n %= 4;
	__asm__ volatile (
	    "rep movsl\n\t"
	    "movl %3, %%ecx\n\t"
	    "rep movsb"
	    : "+D" (dest), "+S" (src), "+c" (words)
	    : "r" (n)
	    : "memory");
}

/* n bytes of c, one string step each. */
static inline void
fill_bytes(void *dest, int c, size_t n)
{
	__asm__ volatile ("rep stosb"
	    : "+D" (dest), "+c" (n)
	    : "a" (c)
	    : "memory");
}

#endif
