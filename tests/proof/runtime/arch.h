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

/* It fills at most n bytes and may set errno; its count is at most n
   or negative: dos_file.c and os2_file.c ask the system for n bytes. */
/*@ requires \valid((unsigned char *)buf + (0 .. n - 1));
    assigns errno, ((unsigned char *)buf)[0 .. n - 1];
    ensures \result <= n; */
int __sys_read(int fd, void *buf, unsigned int n);

/* A block of n bytes from the heap or NULL, as tests/runtime/malloc_test.cpp
   holds of malloc.c, whose address arithmetic WP does not follow; WP
   has no fresh blocks, so the heap is a range its callers stay apart from. */
/*@ axiomatic Heap { logic unsigned char *heap_base; logic integer heap_size; } */
/*@ assigns \nothing;
    ensures \result == \null || (\valid((unsigned char *)\result + (0 .. n - 1)) &&
        \subset((unsigned char *)\result + (0 .. n - 1), heap_base + (0 .. heap_size - 1))); */
void *malloc(size_t n);

#endif
