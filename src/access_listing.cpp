/* The listing: one line for every user whose access level is not zero. */
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "access_listing.h"
#include "plimb_buffer.h"
#include "report.h"
#include "user_record.h"

#define NAME_COLUMNS 30

/* Reading the file a few KiB at a time costs more than the listing.
   The size is the target's (PLIMB_INPUT_BUFFER): on DOS below 32 KiB,
   which a 16-bit library's int counts cannot hold. */
static char input_buffer[PLIMB_INPUT_BUFFER];

static const char arrow[] = " -> Access: ";

/* A name is anybody's to choose, and a control byte in it would act on
   whatever shows the listing: a line feed starts a line that no record
   holds, a CR or BS writes over the name, an escape sequence clears or
   recolours a terminal or redefines a key, and DOS stops writing to the
   screen at a Ctrl-Z.  Each is written as '?', one byte for one, so the
   field keeps its width; 8-bit bytes stay as they are. */

/* Copies the n bytes of the name to line, each control byte as '?'.
   One pass that copies and masks: the C library's copy and a mask over
   the copy cost the host's listing a tenth more. */
static void
show_name(char *line, const unsigned char *record, size_t n)
{
	const char *name;
	size_t i;

	/* The record as chars, which the proof's model reads it as. */
	name = (const char *)record;
	/*@ loop invariant 0 <= i <= n;
	    loop invariant NAME_SHOWN_UP_TO(line, name, i);
	    loop assigns i, line[0 .. n - 1]; */
	for (i = 0; i < n; i++)
		line[i] = (unsigned char)name[i] < 0x20 || name[i] == 0x7f ? '?' : name[i];
}

/* Writes the line that "%-30s -> Access: %i\n" gives for the record's
   name as shown, built by hand: taking the format apart for every line
   costs printf more than all the rest of a run. */
static void
print_user(const unsigned char *record, unsigned int level)
{
	char line[NAME_FIELD_SIZE + sizeof arrow - 1 + 3 + 1];
	size_t n;

	n = record_name_length(record);
	/* For the proof (tests/proof): each length of the name apart, and
	   the line's text, step by step. */
	/*@ split n; */
	show_name(line, record, n);
	/*@ assert NAME_SHOWN(line, record, n); */
	/* One fill, where a loop turn for each space is what a 16-bit
	   compiler makes of a loop. */
	if (n < NAME_COLUMNS) {
		memset(line + n, ' ', NAME_COLUMNS - n);
		n = NAME_COLUMNS;
	}
	/*@ assert NAME_FIELD(line, record, n); */
	memcpy(line + n, arrow, sizeof arrow - 1);
	/*@ assert ARROW_AFTER_NAME(line, record, n); */
	n += sizeof arrow - 1;
	if (level >= 100)
		line[n++] = (char)('0' + level / 100);
	/*@ assert HUNDREDS_SHOWN(line, record, level, n); */
	if (level >= 10)
		line[n++] = (char)('0' + level / 10 % 10);
	/*@ assert TENS_SHOWN(line, record, level, n); */
	line[n++] = (char)('0' + level % 10);
	/*@ assert ONES_SHOWN(line, record, level, n); */
	line[n++] = '\n';
	/*@ assert NEWLINE_SHOWN(line, record, level, n); */
	/*@ assert HEAD_KEPT(line, record); */
	/*@ assert LEVEL_DIGITS(line, record, level, n); */
	/*@ assert LISTING_LINE(line, record, level, n); */
	fwrite(line, 1, n, stdout);
}

/* Returns 0 after a complete pass, LIST_CLOSE_FAILED when the close
   then fails, LIST_FAILED when the file cannot be opened or read
   part-way. */
int
list_access(const char *path)
{
	FILE *fp;
	unsigned char *record;
	unsigned int level;
	int read_failed;
	int status;

	fp = fopen(path, "rb");
	if (fp == NULL) {
		report_error(errno);
		return LIST_FAILED;
	}
	/* A refused buffer only costs speed. */
	setvbuf(fp, input_buffer, _IOFBF, sizeof input_buffer);
	record = (unsigned char *)malloc(USER_RECORD_SIZE);
	if (record == NULL) {
		report_error(ENOMEM);
		fclose(fp);
		return LIST_FAILED;
	}

	while (fread(record, 1, USER_RECORD_SIZE, fp) == USER_RECORD_SIZE) {
		level = record_access_level(record);
		if (level != 0)
			print_user(record, level);
	}
	/* The indicator, not errno, tells that a read failed. */
	read_failed = ferror(fp);
	if (read_failed)
		report_error(errno);

	free(record);
	status = fclose(fp);
	if (read_failed)
		return LIST_FAILED;
	if (status != 0)
		return LIST_CLOSE_FAILED;
	return 0;
}
