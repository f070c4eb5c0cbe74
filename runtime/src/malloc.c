/* The heap lies between the end of the program's data and the stack.
   Blocks follow each other from its start, each behind a header that
   holds its size and whether it is free; there are few blocks, so a
   walk over all of them is cheap. */
#include <errno.h>
#include <stdlib.h>

#include "sys.h"

struct block {
	size_t size;	/* bytes after the header */
	int free;
};

#define ALIGN		(sizeof(struct block))
#define HEADER		(sizeof(struct block))

static struct block *heap_top;	/* end of the last block */

static struct block *
first(void)
{
	return (struct block *)(((size_t)__heap_start + ALIGN - 1) &
	    ~(ALIGN - 1));
}

static struct block *
next(struct block *b)
{
	return (struct block *)((unsigned char *)b + HEADER + b->size);
}

void *
malloc(size_t n)
{
	struct block *b, *rest;

	if (heap_top == NULL)
		heap_top = first();
	if (n == 0)
		n = 1;
	if (n > __heap_limit) {
		errno = ENOMEM;
		return NULL;
	}
	n = (n + ALIGN - 1) & ~(ALIGN - 1);

	for (b = first(); b < heap_top; b = next(b)) {
		if (!b->free)
			continue;
		/* Free neighbours join, so freed space is not lost to
		   pieces. */
		while (next(b) < heap_top && next(b)->free)
			b->size += HEADER + next(b)->size;
		if (b->size < n)
			continue;
		if (b->size >= n + HEADER + ALIGN) {
			rest = (struct block *)((unsigned char *)b + HEADER + n);
			rest->size = b->size - n - HEADER;
			rest->free = 1;
			b->size = n;
		}
		b->free = 0;
		return b + 1;
	}

	if (__heap_limit - (size_t)heap_top < HEADER + n) {
		errno = ENOMEM;
		return NULL;
	}
	b = heap_top;
	b->size = n;
	b->free = 0;
	heap_top = next(b);
	return b + 1;
}

void
free(void *p)
{
	if (p != NULL)
		((struct block *)p - 1)->free = 1;
}
