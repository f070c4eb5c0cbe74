/* Handles: open, close, read, write, and whether one is a device. */
#include "dosapi.h"

int
__dos_open(const char *path, unsigned int mode)
{
	struct dos_regs r;

	r.ax = 0x3d00 | (mode & 0xff);
	r.bx = 0;
	r.cx = 0;
	r.dx = (unsigned short)(unsigned int)path;
	if (dos_int21(&r))
		return __dos_fail(r.ax);
	return r.ax;
}

int
__dos_close(int fd)
{
	struct dos_regs r;

	r.ax = 0x3e00;
	r.bx = fd;
	r.cx = 0;
	r.dx = 0;
	if (dos_int21(&r))
		return __dos_fail(r.ax);
	return 0;
}

int
__dos_read(int fd, void *buf, unsigned int n)
{
	struct dos_regs r;

	r.ax = 0x3f00;
	r.bx = fd;
	r.cx = n;
	r.dx = (unsigned short)(unsigned int)buf;
	if (dos_int21(&r))
		return __dos_fail(r.ax);
	return r.ax;
}

/* A count short of n is not an error here: the caller decides. */
int
__dos_write(int fd, const void *buf, unsigned int n)
{
	struct dos_regs r;

	r.ax = 0x4000;
	r.bx = fd;
	r.cx = n;
	r.dx = (unsigned short)(unsigned int)buf;
	if (dos_int21(&r))
		return __dos_fail(r.ax);
	return r.ax;
}

int
__dos_is_device(int fd)
{
	struct dos_regs r;

	r.ax = 0x4400;
	r.bx = fd;
	r.cx = 0;
	r.dx = 0;
	if (dos_int21(&r))
		return 0;
	return (r.dx & 0x80) != 0;
}
