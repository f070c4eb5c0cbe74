// The failure points of the host program, for fault_test.cpp: the
// program's own calls of the C library that allocate, open, read,
// write, flush or close, wrapped at the link (-Wl,--wrap=NAME, in
// ../CMakeLists.txt), so that glibc's calls inside itself are left
// alone.  Each call met appends its kind's letter (m, o, r, w, f, c) to
// the file PLIMB_FAULT_LOG names; the one whose count (from 1) is
// PLIMB_FAIL_AT fails as the system would have it fail: the stream's
// error indicator set and errno the cause.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

extern "C" {
void *__real_malloc(size_t);
FILE *__real_fopen(const char *, const char *);
size_t __real_fread(void *, size_t, size_t, FILE *);
size_t __real_fwrite(const void *, size_t, size_t, FILE *);
size_t __real_fread_unlocked(void *, size_t, size_t, FILE *);
size_t __real_fwrite_unlocked(const void *, size_t, size_t, FILE *);
int __real_fflush(FILE *);
int __real_fclose(FILE *);
int __real_puts(const char *);
int __real_fputs(const char *, FILE *);
int __real_putchar(int);
}

namespace {

// Whether this call, of the kind named, is the one to fail.
bool fails_here(char kind)
{
    static long met;
    const char *log = std::getenv("PLIMB_FAULT_LOG");
    const char *at = std::getenv("PLIMB_FAIL_AT");
    if (log != nullptr) {
        int saved = errno;
        int fd = open(log, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            (void)!write(fd, &kind, 1);
            close(fd);
        }
        errno = saved;
    }
    return at != nullptr && ++met == std::atol(at);
}

template <typename T> T failed(FILE *f, int error, T result)
{
    f->_flags |= _IO_ERR_SEEN;
    errno = error;
    return result;
}

int formatted(FILE *f, const char *format, va_list ap)
{
    return fails_here('w') ? failed(f, ENOSPC, -1) : std::vfprintf(f, format, ap);
}

} // namespace

extern "C" {

void *__wrap_malloc(size_t n)
{
    if (fails_here('m')) {
        errno = ENOMEM;
        return nullptr;
    }
    return __real_malloc(n);
}

FILE *__wrap_fopen(const char *path, const char *mode)
{
    if (fails_here('o')) {
        errno = EACCES;
        return nullptr;
    }
    return __real_fopen(path, mode);
}

size_t __wrap_fread(void *buf, size_t size, size_t n, FILE *f)
{
    return fails_here('r') ? failed<size_t>(f, EIO, 0) : __real_fread(buf, size, n, f);
}

size_t __wrap_fwrite(const void *buf, size_t size, size_t n, FILE *f)
{
    return fails_here('w') ? failed<size_t>(f, ENOSPC, 0) : __real_fwrite(buf, size, n, f);
}

// The Linux build's program reads and writes through these
// (host/unlocked_stdio.h).
size_t __wrap_fread_unlocked(void *buf, size_t size, size_t n, FILE *f)
{
    return fails_here('r') ? failed<size_t>(f, EIO, 0) : __real_fread_unlocked(buf, size, n, f);
}

size_t __wrap_fwrite_unlocked(const void *buf, size_t size, size_t n, FILE *f)
{
    return fails_here('w') ? failed<size_t>(f, ENOSPC, 0)
                           : __real_fwrite_unlocked(buf, size, n, f);
}

int __wrap_puts(const char *s)
{
    return fails_here('w') ? failed(stdout, ENOSPC, EOF) : __real_puts(s);
}

int __wrap_fputs(const char *s, FILE *f)
{
    return fails_here('w') ? failed(f, ENOSPC, EOF) : __real_fputs(s, f);
}

int __wrap_putchar(int c)
{
    return fails_here('w') ? failed(stdout, ENOSPC, EOF) : __real_putchar(c);
}

int __wrap_printf(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = formatted(stdout, format, ap);
    va_end(ap);
    return n;
}

int __wrap_fprintf(FILE *f, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    int n = formatted(f, format, ap);
    va_end(ap);
    return n;
}

int __wrap_fflush(FILE *f)
{
    return fails_here('f') ? failed(f, ENOSPC, EOF) : __real_fflush(f);
}

// The stream is closed all the same, as a failed close leaves it.
int __wrap_fclose(FILE *f)
{
    if (!fails_here('c'))
        return __real_fclose(f);
    __real_fclose(f);
    errno = EIO;
    return EOF;
}

} // extern "C"
