/* The runtime's system layer (runtime/src/sys.h) for Frama-C, by hand
   (docs/proof.md): every call may give any result the system may give.
   The start-up is the DOS one's, over any command tail.  Not a test:
   the analysis leaves alarms that it cannot take further. */
#include <stdlib.h>

#include "__fc_builtin.h"
#include "sys.h"
#include "stdio_impl.h"

/* Any system error code, or a handle. */
static int
result_or_fail(int result)
{
	if (Frama_C_nondet(0, 1))
		return __sys_fail(Frama_C_unsigned_int_interval(0, 0xffff));
	return result;
}

int
__sys_open_read(const char *path)
{
	/* The path is read up to its NUL. */
	while (*path != '\0')
		path++;
	return result_or_fail(Frama_C_interval(5, 19));
}

int
__sys_close(int fd)
{
	(void)fd;
	return result_or_fail(0);
}

/* All n bytes, or fewer (an end of file), or an error. */
int
__sys_read(int fd, void *buf, unsigned int n)
{
	unsigned int got;

	(void)fd;
	if (Frama_C_nondet(0, 1))
		got = n;
	else
		got = Frama_C_unsigned_int_interval(0, n);
	Frama_C_make_unknown((char *)buf, got);
	return result_or_fail((int)got);
}

/* The system reads all n bytes; it may take fewer. */
int
__sys_write(int fd, const void *buf, unsigned int n)
{
	const unsigned char *p;
	unsigned int i;
	volatile unsigned char sink;

	(void)fd;
	p = (const unsigned char *)buf;
	for (i = 0; i < n; i++)
		sink = p[i];
	return result_or_fail((int)Frama_C_unsigned_int_interval(0, n));
}

int
__sys_is_device(int fd)
{
	(void)fd;
	return Frama_C_nondet(0, 1);
}

/*@ assigns \nothing;
    ensures \false; */
void __sys_exit(int status);

#ifdef PROOF_MALLOC_STUB
/* In place of malloc.c, whose address arithmetic the analysis cannot
   follow, to show what is left beyond it: a fresh block for each of
   the program's calls, or none. */
static unsigned char blocks[2][READ_BUFSIZ];
static int used;

void *
malloc(size_t n)
{
	if (used == 2 || n > READ_BUFSIZ || Frama_C_nondet(0, 1))
		return NULL;
	return blocks[used++];
}

void
free(void *p)
{
	(void)p;
}
#endif

#define HEAP_SIZE 4096

unsigned char __heap_start[HEAP_SIZE];
size_t __heap_limit = (size_t)(__heap_start + HEAP_SIZE);

#define TAIL_MAX 127

int main(int, char **);

static char tail[TAIL_MAX];
static char words[TAIL_MAX + 1];
static char *argv[2 + (TAIL_MAX + 1) / 2];
static char program[] = "PLIMB.EXE";

void
proof_entry(void)
{
	size_t len;
	int argc;

	Frama_C_make_unknown(tail, sizeof tail);
	len = Frama_C_size_t_interval(0, TAIL_MAX);
	__stdio_init();
	argc = __split_words(tail, len, words, argv);
	argv[0] = program;
	exit(main(argc, argv));
}
