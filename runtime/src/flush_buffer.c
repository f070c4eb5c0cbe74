#include <errno.h>

#include "sys.h"
#include "stdio_impl.h"

/* Writes out what a write stream holds.  DOS reports a full disk as a
   short count, not an error: that sets the error indicator too.  The
   bytes are dropped either way so that the stream stays usable. */
/*@ requires writable(f);
    assigns f->pos, f->flags, errno;
    ensures writable(f) && f->pos == 0; */
int
__flush_buffer(FILE *f)
{
	unsigned int n;
	int written;

	n = f->pos;
	f->pos = 0;
	if (n == 0)
		return 0;
	written = __sys_write(f->fd, f->buf, n);
	if (written < 0) {
		f->flags |= F_ERR;
		return EOF;
	}
	if ((unsigned int)written < n) {
		errno = ENOSPC;
		f->flags |= F_ERR;
		return EOF;
	}
	return 0;
}
