#include <errno.h>

#include "sys.h"
#include "stdio_impl.h"

static FILE files[FOPEN_MAX];

/* Only binary reading is offered: nothing here writes files or reads
   text, and a mode that is not offered fails rather than half-works. */
FILE *
fopen(const char *path, const char *mode)
{
	FILE *f;
	int fd;

	if (mode[0] != 'r' || mode[1] != 'b' || mode[2] != '\0') {
		errno = EINVAL;
		return NULL;
	}
	for (f = files; f < files + FOPEN_MAX; f++)
		if (f->flags == 0)
			break;
	if (f == files + FOPEN_MAX) {
		errno = EMFILE;
		return NULL;
	}
	fd = __sys_open_read(path);
	if (fd < 0)
		return NULL;
	/* The buffer comes at the first read (fread.c), so a program that
	   hands its own with setvbuf never needs the memory for one. */
	f->fd = fd;
	f->flags = F_READ;
	f->buf = NULL;
	f->size = 0;
	f->pos = 0;
	f->len = 0;
	return f;
}
