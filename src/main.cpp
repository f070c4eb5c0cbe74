/* plimb: list the users of a board's user file who have access. */
#include <errno.h>
#include <stdio.h>

#include "access_listing.h"
#include "plimb_banner.h"
#include "report.h"

static const char banner[] = PLIMB_TITLE ", " PLIMB_VERSION ", (c) 2026 the plimb developers";

/* Output that never arrived must not end as success.  The report takes
   errno as the failed write left it: a stream that drops a failed
   line's bytes, as the DOS and OS/2 runtime's does, leaves this flush
   nothing to fail on, and "Disk full" is what a sysop must read, not
   "I/O error". */
static int
check_output(int status)
{
	if (fflush(stdout) == 0 && !ferror(stdout))
		return status;
	report_error(errno);
	if (status == 0)
		status = LIST_FAILED;
	return status;
}

int
main(int argc, char *argv[])
{
	printf("%s\n", banner);
	if (argc <= 1) {
		printf("usage: plimb vornusr.dat");
		return check_output(1);
	}
	return check_output(list_access(argv[1]));
}
