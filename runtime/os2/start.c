/* From the OS/2 command line to main.  The system hands the program
   the address of two strings, the program's name and then its
   arguments as typed, each ending in a NUL (a second NUL ends the
   pair).  The arguments are the words of the second, split as on DOS:
   blanks separate them, and double quotes keep a path with blanks in
   one word.  argv[0] is the program's name. */
#include <stdlib.h>

#include "os2api.h"
#include "stdio_impl.h"

/* More than a command line of CMD.EXE holds; the rest is dropped. */
#define ARGS_MAX 1024

int main(int, char **);
__noreturn void __start_c(const char *command_line);

/* Set by the link script: the fixed heap in the data object, below
   the stack. */
extern unsigned char __heap_end[];

/* Room for the words of the longest command line (__split_words). */
static char words[ARGS_MAX + 1];
static char *argv[2 + (ARGS_MAX + 1) / 2];

static int
split_arguments(const char *args)
{
	size_t len;

	for (len = 0; len < ARGS_MAX && args[len] != '\0'; len++)
		;
	return __split_words(args, len, words, argv);
}

void
__start_c(const char *command_line)
{
	const char *args;
	int argc;

	/* A bad disk or a missing drive fails the call that met it; no
	   pop-up waits for a key at a board's unattended console. */
	DosError(FERR_DISABLEHARDERR | FERR_DISABLEEXCEPTION);
	__heap_limit = (size_t)__heap_end;
	__stdio_init();
	for (args = command_line; *args != '\0'; args++)
		;
	argc = split_arguments(args + 1);
	argv[0] = (char *)command_line;
	exit(main(argc, argv));
}
