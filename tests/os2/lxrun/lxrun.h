/* lxrun: runs a 32-bit OS/2 console program (an LX module) on Linux for
   plimb's tests.  The loader maps the module's objects, applies its
   fixups and calls its entry point; the DOSCALLS functions the program
   imports are lxrun's own (doscalls.c). */
#ifndef LXRUN_H
#define LXRUN_H

#include <stddef.h>

/* The exit status of a module that is refused or cannot be loaded, so
   that it is never taken for one of the program's own. */
#define LX_REFUSED 127

/* An import this loader implements: its ordinal in DOSCALLS and the
   function the program's call lands in. */
struct lx_import {
	unsigned long ordinal;
	const char *name;
	void *function;
};

/* The DOSCALLS functions, ending with a null function. */
extern const struct lx_import doscalls[];

/* Ends the run with the program's status: its low byte as lxrun's own,
   all 32 bits in the --status file where one is named. */
void lx_exit(unsigned long status) __attribute__((noreturn));

/* Reports on stderr that the module was refused, and why; ends the run
   with LX_REFUSED. */
void refuse(const char *fmt, ...) __attribute__((noreturn, format(printf, 1, 2)));

#endif
