#include <string.h>

#include "stdio_impl.h"

/* Puts n bytes into the buffer, flushing it whenever it is full. */
/*@ requires writable(f) && \valid_read(s + (0 .. n - 1));
    requires \separated(s + (0 .. n - 1), f, f->buf + (0 .. f->size - 1));
    assigns f->pos, f->flags, errno, f->buf[0 .. f->size - 1];
    ensures writable(f); */
static int
put_run(FILE *f, const char *s, size_t n)
{
	size_t room;
	int status;

	status = 0;
	/*@ loop invariant writable(f) && n <= \at(n, Pre);
	    loop invariant s == \at(s, Pre) + (\at(n, Pre) - n);
	    loop assigns f->pos, f->flags, errno, f->buf[0 .. f->size - 1], s, n, room, status; */
	while (n > 0) {
		if (f->pos == f->size && __flush_buffer(f) != 0)
			status = EOF;
		room = f->size - f->pos;
		if (room > n)
			room = n;
		memcpy(f->buf + f->pos, s, room);
		f->pos += room;
		s += room;
		n -= room;
	}
	return status;
}

/*@ requires writable(f);
    assigns f->pos, f->flags, errno, f->buf[0 .. f->size - 1];
    ensures writable(f); */
static int
put_byte(FILE *f, char c)
{
	int status;

	status = 0;
	if (f->pos == f->size && __flush_buffer(f) != 0)
		status = EOF;
	f->buf[f->pos++] = c;
	return status;
}

/* Writes n bytes to a write stream; a text stream's "\n" becomes CR LF.
   Returns 0, or EOF when a flush failed.  The bytes between line ends
   go into the buffer as runs, a copy for each: a listing line handled a
   byte at a time cost more than reading it and writing it out. */
/*@ requires writable(f) && \valid_read(s + (0 .. n - 1));
    requires \separated(s + (0 .. n - 1), f, f->buf + (0 .. f->size - 1));
    assigns f->pos, f->flags, errno, f->buf[0 .. f->size - 1];
    ensures writable(f); */
int
__fwrite_bytes(FILE *f, const char *s, size_t n)
{
	const char *nl;
	size_t run;
	int status;

	status = 0;
	/*@ loop invariant writable(f) && n <= \at(n, Pre);
	    loop invariant s == \at(s, Pre) + (\at(n, Pre) - n);
	    loop assigns f->pos, f->flags, errno, f->buf[0 .. f->size - 1], s, n, nl, run, status; */
	while (n > 0) {
		nl = (const char *)memchr(s, '\n', n);
		run = nl != NULL ? (size_t)(nl - s) : n;
		if (put_run(f, s, run) != 0)
			status = EOF;
		if (nl == NULL)
			break;
		if ((f->flags & F_TEXT) && put_byte(f, '\r') != 0)
			status = EOF;
		if (put_byte(f, '\n') != 0)
			status = EOF;
		if ((f->flags & F_LINEBUF) && __flush_buffer(f) != 0)
			status = EOF;
		s = nl + 1;
		n -= run + 1;
	}
	return status;
}
