/* The DOS layer's machine-level pieces on the host, for its tests:
   INT 21h, AH=59h and the bytes of the environment's segment are the
   test's fake (dos_layer_test.cpp, dos_program_test.cpp), under the
   names rt_dos_int21, rt_dos_extended_error and rt_far_byte after the
   renaming (CMakeLists.txt here). */
#ifndef DOS_HOST_ARCH_H
#define DOS_HOST_ARCH_H

#include "dos_regs.h"
/* The string instructions as plain loops. */
#include "../plain/arch.h"

int dos_int21(struct dos_regs *r);
unsigned int dos_extended_error(void);
unsigned char far_byte(unsigned short seg, unsigned int off);

#endif
