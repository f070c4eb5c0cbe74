#include <string.h>

#include "stdio_impl.h"

/* Writes n bytes to a write stream; a text stream's "\n" becomes CR LF.
   Returns 0, or EOF when a flush failed.  The bytes between line ends
   go into the buffer as runs, a copy for each: a listing line handled a
   byte at a time cost more than reading it and writing it out. */
int
__fwrite_bytes(FILE *f, const char *s, size_t n)
{
	const char *nl;
	size_t run, room;
	int status;

	status = 0;
	while (n > 0) {
		nl = (const char *)memchr(s, '\n', n);
		run = nl != NULL ? (size_t)(nl - s) : n;
		n -= run;
		while (run > 0) {
			if (f->pos == f->size && __flush_buffer(f) != 0)
				status = EOF;
			room = f->size - f->pos;
			if (room > run)
				room = run;
			memcpy(f->buf + f->pos, s, room);
			f->pos += room;
			s += room;
			run -= room;
		}
		if (nl == NULL)
			break;
		if (f->flags & F_TEXT) {
			if (f->pos == f->size && __flush_buffer(f) != 0)
				status = EOF;
			f->buf[f->pos++] = '\r';
		}
		if (f->pos == f->size && __flush_buffer(f) != 0)
			status = EOF;
		f->buf[f->pos++] = '\n';
		if ((f->flags & F_LINEBUF) && __flush_buffer(f) != 0)
			status = EOF;
		s++;
		n--;
	}
	return status;
}
