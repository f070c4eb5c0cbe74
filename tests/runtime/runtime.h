// The runtime's C library (runtime/src) as its tests see it: built for
// the host, with each of its symbols renamed rt_... so that it lives
// beside the host's own C library (CMakeLists.txt here).  FILE is left
// opaque: the tests look at what the streams do, not at their fields.
#ifndef RUNTIME_H
#define RUNTIME_H

#include <cstddef>

extern "C" {

typedef struct rt_file RT_FILE;

extern int rt_errno;
extern RT_FILE *const rt_stdout;
extern RT_FILE *const rt_stderr;

RT_FILE *rt_fopen(const char *, const char *);
int rt_fclose(RT_FILE *);
size_t rt_fread(void *, size_t, size_t, RT_FILE *);
size_t rt_fwrite(const void *, size_t, size_t, RT_FILE *);
int rt_fflush(RT_FILE *);
int rt_ferror(RT_FILE *);
int rt_setvbuf(RT_FILE *, char *, int, size_t);
int rt_printf(const char *, ...);
int rt_fprintf(RT_FILE *, const char *, ...);
void *rt_malloc(size_t);
void rt_free(void *);
[[noreturn]] void rt_exit(int);
char *rt_strerror(int);

// The runtime's own pieces under the system layer (runtime/src/sys.h).
int rt___sys_fail(unsigned int);
int rt___split_words(const char *, size_t, char *, char **);
void rt___stdio_init(void);

// probe.c, compiled with the runtime.
struct rt_errno_name {
    const char *name;
    int number;
};
extern const struct rt_errno_name rt___errno_names[];
void rt___streams_reset(void);
int rt___streams_open(void);

}

// setvbuf's modes, as runtime/include/stdio.h numbers them.
const int RT_IOFBF = 0;
const int RT_IOLBF = 1;
const int RT_IONBF = 2;

#endif
