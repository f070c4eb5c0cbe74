/* plimb: list the users of a board's user file who have access. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "access_listing.h"
#include "plimb_title.h"

static const char banner[] = PLIMB_TITLE ", (c) 2026 the plimb developers";

/* Output that never arrived must not end as success.  errno is left as
   it is: when the failed write came before this flush, it still holds
   that write's error. */
static int
check_output(int status)
{
	if (fflush(stdout) == 0 && !ferror(stdout))
		return status;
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
