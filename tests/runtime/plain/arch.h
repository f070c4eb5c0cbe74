/* The runtime's machine-level pieces for its tests on the host: plain
   loops, which the tests' build keeps GCC from turning back into calls
   of memcpy and memset, since those are the runtime's own. */
#ifndef ARCH_H
#define ARCH_H

static inline void *
scan_bytes(const void *s, int c, size_t n)
{
	const unsigned char *p;

	for (p = (const unsigned char *)s; n > 0; p++, n--)
		if (*p == (unsigned char)c)
			return (void *)p;
	return NULL;
}

static inline void
copy_bytes(void *dest, const void *src, size_t n)
{
	unsigned char *d;
	const unsigned char *s;

	d = (unsigned char *)dest;
	s = (const unsigned char *)src;
	while (n-- > 0)
		*d++ = *s++;
}

static inline void
fill_bytes(void *dest, int c, size_t n)
{
	unsigned char *d;

	d = (unsigned char *)dest;
	while (n-- > 0)
		*d++ = (unsigned char)c;
}

#endif
