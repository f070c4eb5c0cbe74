/* What the runtime's tests need of its insides, compiled with it: the
   numbers of its errors by name, and its streams put back as they were
   before the first test, so that each test starts from them. */
#include <errno.h>

#include "stdio_impl.h"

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
		first_stdout = __stdout_file;
		first_stderr = __stderr_file;
		kept = 1;
	}
	__stdout_file = first_stdout;
	__stderr_file = first_stderr;
	for (f = __files; f < __files + FOPEN_MAX; f++)
		f->flags = 0;
}

/* How many streams fopen has open. */
int
__streams_open(void)
{
	FILE *f;
	int n;

	n = 0;
	for (f = __files; f < __files + FOPEN_MAX; f++)
		if (f->flags != 0)
			n++;
	return n;
}
