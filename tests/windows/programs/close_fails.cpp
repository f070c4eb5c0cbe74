// fclose as a failing close leaves it: the stream closed, EOF returned.
// Linked into CLOSEERR.EXE with --wrap=fclose, so that the program's
// own fclose is this one.
#include <cstdio>

extern "C" int __real_fclose(FILE *);

extern "C" int __wrap_fclose(FILE *f)
{
    __real_fclose(f);
    return EOF;
}
