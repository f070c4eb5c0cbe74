/* The DOS services the runtime is built on: INT 21h in the tiny model,
   where every pointer is an offset in the one segment that DS and ES
   already hold. */
#ifndef DOSAPI_H
#define DOSAPI_H

struct dos_regs {
	unsigned short ax, bx, cx, dx;
};

/* Returns the carry flag: set when AX holds a DOS error code. */
static inline int
dos_int21(struct dos_regs *r)
{
	unsigned char carry;

	__asm__ volatile ("int $0x21"
	    : "=@ccc" (carry), "+a" (r->ax), "+b" (r->bx), "+c" (r->cx),
	      "+d" (r->dx)
	    :
	    : "memory");
	return carry;
}

/* Sets errno from a DOS error code; returns -1 for the caller to pass on. */
int __dos_fail(unsigned int code);

int __dos_call(unsigned int ax, unsigned int bx, unsigned int cx,
    const void *dx);

int __dos_open(const char *path, unsigned int mode);
int __dos_close(int fd);
int __dos_read(int fd, void *buf, unsigned int n);
int __dos_write(int fd, const void *buf, unsigned int n);
int __dos_is_device(int fd);
void __dos_exit(int status) __attribute__((__noreturn__));

/* Set by the startup code: the top of the heap, below the stack. */
extern unsigned int __heap_limit;
extern unsigned char __heap_start[];

/* The program segment prefix, at offset 0 of a .COM's segment. */
extern unsigned char __psp[];

#endif
