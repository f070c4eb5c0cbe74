/* The DOS layer's machine-level pieces on the host, for its tests:
   INT 21h and AH=59h are the test's fake (dos_layer_test.cpp), under
   the names rt_dos_int21 and rt_dos_extended_error after the renaming
   (CMakeLists.txt here). */
#ifndef ARCH_H
#define ARCH_H

#include "dos_regs.h"

int dos_int21(struct dos_regs *r);
unsigned int dos_extended_error(void);

#endif
