/* Forced into the Linux program's sources by the build (-include) where
   the C library has fread_unlocked and fwrite_unlocked: the program has
   one thread, and the lock that each fread and fwrite takes and drops
   costs the per-record listing a third of its time on some machines
   (docs/benchmarks.md).  src/ stays standard C: the names are the
   build's, as host/stdout_buffer.cpp's buffer is. */
#ifndef UNLOCKED_STDIO_H
#define UNLOCKED_STDIO_H

#include <stdio.h>

#define fread fread_unlocked
#define fwrite fwrite_unlocked

#endif
