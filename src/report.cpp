/* The one form of an error report. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "report.h"

/* What is listed so far goes out first: to one file, standard output,
   which is buffered, would otherwise get the report ahead of it.  A
   library may flag an error without giving it a number; 0 stands for
   that, and reads as an I/O error. */
void
report_error(int error)
{
	fflush(stdout);
	fprintf(stderr, "plimb: %s\n", strerror(error != 0 ? error : EIO));
}
