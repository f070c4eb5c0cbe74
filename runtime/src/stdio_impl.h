/* The stream object behind FILE, shared by the stdio functions. */
#ifndef STDIO_IMPL_H
#define STDIO_IMPL_H

#include <stdio.h>

#define F_READ		0x01	/* opened for reading */
#define F_WRITE		0x02	/* opened for writing */
#define F_ERR		0x04	/* error indicator */
#define F_TEXT		0x10	/* "\n" goes out as CR LF */
#define F_LINEBUF	0x20	/* flushed at every newline */
#define F_UNBUF		0x40	/* flushed at the end of every call */
#define F_MYBUF		0x80	/* buf came from malloc */

/* Read buffer that the first read takes for a file that the program
   gave none: a few KiB, so that the disk is asked once for many records
   rather than once for each. */
#define READ_BUFSIZ	8192

#define FOPEN_MAX	4

struct _file {
	int fd;
	unsigned int flags;
	unsigned char *buf;
	unsigned int size;	/* of buf */
	unsigned int pos;	/* next byte of buf to read or write */
	unsigned int len;	/* bytes of buf holding data read */
	unsigned char byte;	/* buf where no memory for one was left */
};

/* For WP (docs/proof.md): a write stream's bytes to go out lie in its
   buffer, which is neither the stream nor errno. */
/*@ predicate writable(FILE *f) =
        \valid(f) && 0 < f->size && f->pos <= f->size &&
        \valid(f->buf + (0 .. f->size - 1)) &&
        \separated(f, &errno, f->buf + (0 .. f->size - 1)); */

/* For WP: a read stream's data lie in its buffer, none before the first
   read; the buffer is neither errno nor, but where it is the stream's
   own byte, the stream. */
/*@ predicate readable(FILE *f) =
        \valid(f) && f->pos <= f->len &&
        (f->buf == \null ? f->len == 0 :
          0 < f->size && f->len <= f->size &&
          \valid(f->buf + (0 .. f->size - 1)) &&
          \separated(&errno, f->buf + (0 .. f->size - 1)) &&
          (f->buf == &f->byte ? f->size == 1 :
            \separated(f, f->buf + (0 .. f->size - 1)))); */

/* Whether size * nmemb, nmemb not 0, is too large for a size_t. */
#define PRODUCT_OVERFLOWS(size, nmemb) ((size) > (size_t)-1 / (nmemb))

int __fwrite_bytes(FILE *, const char *, size_t);
int __flush_buffer(FILE *);
void __stdio_init(void);
void __stdio_exit(void);

#endif
