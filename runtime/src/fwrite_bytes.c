#include <string.h>

#include "stdio_impl.h"

/* Puts n bytes into the buffer, flushing it whenever it is full. */
static int
put_run(FILE *f, const char *s, size_t n)
{
	size_t room;
	int status;

	status = 0;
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
int
__fwrite_bytes(FILE *f, const char *s, size_t n)
{
	const char *nl;
	size_t run;
	int status;

	status = 0;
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
