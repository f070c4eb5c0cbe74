/* What the proof takes from outside the program (docs/proof.md).
   The rest of the C library is Frama-C's: its contracts let fopen,
   fflush, fclose and ferror give any of their results, malloc a null
   pointer or an uninitialised block, strerror any text.  The stubs'
   preconditions are checked where the program calls them, so a fault
   is named at its line. */
#include <stddef.h>
#include <stdio.h>
#include "__fc_builtin.h"

/* Any bytes, any count: a complete read fills all nmemb elements,
   a short one (an end of file or an error) fewer.  Frama-C's own
   contract does not say which bytes a complete read filled. */
size_t
fread(void *restrict ptr, size_t size, size_t nmemb, FILE *restrict stream)
{
	size_t n;

	(void)stream;
	if (Frama_C_nondet(0, 1))
		n = nmemb;
	else
		n = Frama_C_size_t_interval(0, nmemb - 1);
	Frama_C_make_unknown((char *)ptr, n * size);
	return n;
}

/* Frama-C's contract, to which this adds: the bytes written must have
   been written before, not only be valid. */
/*@ requires initialization: \initialized((char *)ptr + (0 .. size * nmemb - 1)); */
size_t fwrite(const void *restrict ptr, size_t size, size_t nmemb, FILE *restrict stream);

int main(int argc, char *argv[]);

/* Any command line: no argument, one, or more, each any bytes up to
   its NUL; argv[argc] is a null pointer.  Only argv[1] is read, as a
   path handed to fopen, so the arguments' lengths are immaterial. */
#define MAX_ARGS 3

int
proof_entry(void)
{
	static char args[MAX_ARGS][4];
	char *argv[MAX_ARGS + 1];
	int argc;
	int i;

	for (i = 0; i < MAX_ARGS; i++) {
		Frama_C_make_unknown(args[i], sizeof args[i] - 1);
		args[i][sizeof args[i] - 1] = '\0';
		argv[i] = args[i];
	}
	argc = Frama_C_interval(0, MAX_ARGS);
	/*@ split argc; */
	argv[argc] = NULL;
	return main(argc, argv);
}
