/* The listing: one line for every user whose access level is not zero. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "access_listing.h"
#include "user_record.h"

static void
report(int error)
{
	fprintf(stderr, "plimb: %s\n", strerror(error));
}

/* Returns the status of the close after a complete pass, LIST_FAILED
   when the file cannot be opened or read part-way. */
int
list_access(const char *path)
{
	FILE *fp;
	unsigned char *record;
	unsigned int level;
	int read_error;
	int status;

	fp = fopen(path, "rb");
	if (fp == NULL) {
		report(errno);
		return LIST_FAILED;
	}
	record = (unsigned char *)malloc(USER_RECORD_SIZE);
	if (record == NULL) {
		report(errno);
		fclose(fp);
		return LIST_FAILED;
	}

	while (fread(record, 1, USER_RECORD_SIZE, fp) == USER_RECORD_SIZE) {
		level = record_access_level(record);
		if (level == 0)
			continue;
		/* The precision keeps a name without NUL inside its field. */
		printf("%-30.*s -> Access: %i\n",
		    (int)record_name_length(record), (const char *)record,
		    (int)level);
	}
	read_error = 0;
	if (ferror(fp)) {
		read_error = errno;
		report(read_error);
	}

	free(record);
	status = fclose(fp);
	if (read_error != 0)
		return LIST_FAILED;
	return status;
}
