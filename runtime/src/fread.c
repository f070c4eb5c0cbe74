#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "sys.h"
#include "stdio_impl.h"

/* Fills the buffer from the file, taking one first where the program
   gave none: without the memory for it, the stream's own byte, so that
   a program whose setvbuf was refused reads all the same, a byte for
   each call of the system.  Returns the bytes now in it; 0 at the end
   of the file or after an error, which sets the indicator. */
/*@ requires readable(f) && \separated(f, &errno);
    requires \separated(f, &errno, heap_base + (0 .. heap_size - 1));
    assigns *f, errno, f->buf[0 .. f->size - 1], heap_base[0 .. heap_size - 1];
    ensures readable(f) && f->pos == 0 && \result == f->len;
    ensures \old(f->buf) != \null ==> f->buf == \old(f->buf) && f->size == \old(f->size);
    ensures \old(f->buf) == \null ==>
        f->buf == &f->byte || \subset(f->buf + (0 .. f->size - 1), heap_base + (0 .. heap_size - 1)); */
static unsigned int
refill(FILE *f)
{
	int n;

	if (f->buf == NULL) {
		f->buf = (unsigned char *)malloc(READ_BUFSIZ);
		if (f->buf != NULL) {
			f->flags |= F_MYBUF;
			f->size = READ_BUFSIZ;
		} else {
			f->buf = &f->byte;
			f->size = 1;
		}
	}
	n = __sys_read(f->fd, f->buf, f->size);
	if (n < 0) {
		f->flags |= F_ERR;
		n = 0;
	}
	f->pos = 0;
	f->len = n;
	return n;
}

/*@ requires \valid(f) && \separated(f, &errno);
    requires f->flags & F_READ ==> readable(f);
    requires \valid((unsigned char *)dest + (0 .. size * nmemb - 1));
    requires \separated((unsigned char *)dest + (0 .. size * nmemb - 1), f, &errno, heap_base + (0 .. heap_size - 1));
    requires \separated(f, &errno, heap_base + (0 .. heap_size - 1));
    requires f->buf != \null ==>
        \separated((unsigned char *)dest + (0 .. size * nmemb - 1), f->buf + (0 .. f->size - 1));
    ensures \result <= nmemb; */
size_t
fread(void *dest, size_t size, size_t nmemb, FILE *f)
{
	unsigned char *to;
	size_t want, got, n;

	if (!(f->flags & F_READ)) {
		errno = EBADF;
		f->flags |= F_ERR;
		return 0;
	}
	if (size == 0 || nmemb == 0)
		return 0;
	if (PRODUCT_OVERFLOWS(size, nmemb)) {
		errno = EINVAL;
		f->flags |= F_ERR;
		return 0;
	}
	want = size * nmemb;
	/* A record at a time, most calls find it all in the buffer: one
	   copy then, and none of the loop's bookkeeping. */
	if (want <= f->len - f->pos) {
		memcpy(dest, f->buf + f->pos, want);
		f->pos += want;
		return nmemb;
	}
	to = (unsigned char *)dest;
	got = 0;
	/*@ loop invariant readable(f) && got <= want;
	    loop invariant f->buf != \null ==>
	        \separated((unsigned char *)dest + (0 .. want - 1), f->buf + (0 .. f->size - 1));
	    loop assigns got, n, errno, *f, to[0 .. want - 1], f->buf[0 .. f->size - 1], heap_base[0 .. heap_size - 1]; */
	while (got < want) {
		if (f->pos == f->len && refill(f) == 0)
			break;
		n = f->len - f->pos;
		if (n > want - got)
			n = want - got;
		memcpy(to + got, f->buf + f->pos, n);
		f->pos += n;
		got += n;
	}
	return got / size;
}
