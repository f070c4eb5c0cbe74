/* The runtime's machine-level pieces for WP (runtime_wp.py): none of
   the string instructions is called by the functions proved but through
   memchr, memcpy and memset (bits/string.h here); and what the system
   layer's write is assumed to do (docs/proof.md). */
#ifndef ARCH_H
#define ARCH_H

/* It reads the n bytes and may set errno: dos_file.c and os2_file.c
   hand them to the system. */
/*@ requires \valid_read((const char *)buf + (0 .. n - 1));
    assigns errno; */
int __sys_write(int fd, const void *buf, unsigned int n);

#endif
