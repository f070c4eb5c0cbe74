/* What the runtime's tests need of its insides, compiled as it is and
   linked with it: the numbers of its errors by name, and its streams put
   back as they were before the first test, so that each test starts
   from them. */
#include <errno.h>

#include "stdio_impl.h"

/* fopen's slots, static in fopen.c, made global for the tests
   (CMakeLists.txt). */
extern FILE files[FOPEN_MAX];

struct errno_name {
	const char *name;
	int number;
};

/* Every error of the runtime's list, ended by a NULL name. */
#define __ERROR(name, code, text)	{ #name, name },
#define __ERROR_ALSO(code, name)
#define __ERROR_OWN(name, text)		{ #name, name },
const struct errno_name __errno_names[] = {
#include <bits/errors.h>
	{ NULL, 0 }
};

/* The first call keeps the standard streams; every later one puts them
   back, buffer and mode with them, and frees the slots of fopen. */
void
__streams_reset(void)
{
	static FILE first_stdout, first_stderr;
	static int kept;
	FILE *f;

	if (!kept) {
		first_stdout = *stdout;
		first_stderr = *stderr;
		kept = 1;
	}
	*stdout = first_stdout;
	*stderr = first_stderr;
	for (f = files; f < files + FOPEN_MAX; f++)
		f->flags = 0;
}

/* How many streams fopen has open. */
int
__streams_open(void)
{
	FILE *f;
	int n;

	n = 0;
	for (f = files; f < files + FOPEN_MAX; f++)
		if (f->flags != 0)
			n++;
	return n;
}

/* The buffer of the stream on handle fd, standard or of fopen; NULL
   where none is.  A DOS call holds only an address's low 16 bits, so a
   fake DOS finds the bytes it reads into or writes from here. */
unsigned char *
__stream_buffer(int fd)
{
	FILE *f;

	if (fd == stdout->fd)
		return stdout->buf;
	if (fd == stderr->fd)
		return stderr->buf;
	for (f = files; f < files + FOPEN_MAX; f++)
		if (f->flags != 0 && f->fd == fd)
			return f->buf;
	return NULL;
}
