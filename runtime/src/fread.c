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
