#include "stdio_impl.h"

/* Writes n bytes to a write stream; a text stream's "\n" becomes CR LF.
   Returns 0, or EOF when a flush failed. */
int
__fwrite_bytes(FILE *f, const char *s, size_t n)
{
	int status;
	char c;

	status = 0;
	while (n-- > 0) {
		c = *s++;
		if (c == '\n' && (f->flags & F_TEXT)) {
			if (f->pos == f->size && __flush_buffer(f) != 0)
				status = EOF;
			f->buf[f->pos++] = '\r';
		}
		if (f->pos == f->size && __flush_buffer(f) != 0)
			status = EOF;
		f->buf[f->pos++] = c;
		if (c == '\n' && (f->flags & F_LINEBUF) &&
		    __flush_buffer(f) != 0)
			status = EOF;
	}
	return status;
}
