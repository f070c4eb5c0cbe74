/* plimb: list the users of a board's user file who have access. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "access_listing.h"

#ifndef PLIMB_TITLE
#define PLIMB_TITLE "plimbview"
#endif

static const char banner[] = PLIMB_TITLE ", (c) 2026 the plimb developers";

/* Output that never arrived must not end as success. */
static int
check_output(int status)
{
	errno = 0;
	if (fflush(stdout) == 0 && !ferror(stdout))
		return status;
	/* A write error seen before the final flush may have left no errno. */
	fprintf(stderr, "plimb: %s\n", strerror(errno != 0 ? errno : EIO));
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
