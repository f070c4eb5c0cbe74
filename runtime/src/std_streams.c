/* The standard streams, text streams on handles 1 and 2, and their
   set-up at start-up, __stdio_init. */
#include "sys.h"
#include "stdio_impl.h"

/* A listing to a file goes out in 16 KiB writes: in dosbox a write call
   costs far more than its bytes. */
static unsigned char stdout_buf[16384];
static unsigned char stderr_buf[128];

static FILE stdout_file = { 1, F_WRITE | F_TEXT, stdout_buf, sizeof stdout_buf, 0, 0, 0 };
static FILE stderr_file = { 2, F_WRITE | F_TEXT | F_UNBUF, stderr_buf, sizeof stderr_buf, 0, 0, 0 };
FILE *const stdout = &stdout_file;
FILE *const stderr = &stderr_file;

/* On a terminal each line shows as soon as it is complete, so the
   banner is on screen before any error report; to a file, whole blocks
   go out at once. */
void
__stdio_init(void)
{
	if (__sys_is_device(1))
		stdout_file.flags |= F_LINEBUF;
}
