#include <stdlib.h>

#include "sys.h"
#include "stdio_impl.h"

/* The streams are flushed, then the system keeps what it can of the
   status: DOS its low byte, OS/2 all of it. */
void
exit(int status)
{
	__stdio_exit();
	__sys_exit(status);
}
