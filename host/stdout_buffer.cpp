/* The host program's standard output, fully buffered in a buffer of
   PLIMB_OUTPUT_BUFFER bytes where it is not a terminal: a listing to a
   file in the C library's own 4 KiB pieces takes some 40% longer.  On a
   terminal it stays line-buffered, as the C library makes it.  Standard
   C cannot ask whether a stream is a terminal, and src/ uses standard
   C alone, so the host build adds this file, which asks POSIX, as the
   DOS and OS/2 runtime asks its system in __stdio_init. */
#include <errno.h>
#include <stdio.h>
#include <unistd.h>

#include "plimb_buffer.h"

static char stdout_buffer[PLIMB_OUTPUT_BUFFER];

static int
buffer_stdout(void)
{
	int saved;

	/* isatty sets errno when the answer is no, and the program's
	   reports read errno. */
	saved = errno;
	/* A refused buffer only costs speed. */
	if (!isatty(STDOUT_FILENO))
		setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
	errno = saved;
	return 0;
}

/* Initialised before main runs, so before any output, while setvbuf
   may still be called. */
static const int stdout_buffered = buffer_stdout();
