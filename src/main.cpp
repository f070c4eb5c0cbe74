/* plimb: list the users of a board's user file who have access. */
#include <errno.h>
#include <stdio.h>

#include "access_listing.h"
#include "plimb_title.h"
#include "report.h"

static const char banner[] = PLIMB_TITLE ", (c) 2026 the plimb developers";

/* Output that never arrived must not end as success.  A failed flush
   gives its own error; a write that failed before it left only the
   indicator, and errno has since been anybody's. */
static int
check_output(int status)
{
	int error;

	if (fflush(stdout) != 0)
		error = errno;
	else if (ferror(stdout))
		error = 0;
	else
		return status;
	report_error(error);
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
