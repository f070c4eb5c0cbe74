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

/* 01h in every byte of an unsigned int, whatever its width. */
#define EVERY_BYTE (~0u / 255)

/* Whether a byte of w is below 20h (w - 20h borrows into its top bit)
   or is 7Fh (XOR 7Fh makes it 0, and 0 - 1 borrows), counting only
   bytes whose top bit was clear. */
static int
holds_control_byte(unsigned int w)
{
	return (((w - EVERY_BYTE * 0x20) | ((w ^ EVERY_BYTE * 0x7f) - EVERY_BYTE)) & ~w &
	    EVERY_BYTE * 0x80) != 0;
}

static void
mask_control_bytes(char *name, size_t n)
{
	unsigned int w;
	size_t i;

	/* Names seldom hold any: a word at a time shows it, where a
	   byte at a time cost the DOS program a tenth of its speed. */
	/*@ loop invariant 0 <= i <= n;
	    loop invariant CLEAN(name, 0, i);
	    loop assigns i, w; */
	for (i = 0; i + sizeof w <= n; i += sizeof w) {
		memcpy(&w, name + i, sizeof w);
		if (holds_control_byte(w))
			break;
		/* For the proof: ControlByteMask (tests/mask_test.cpp)
		   holds it for every word. */
		/*@ admit CLEAN(name, i, i + sizeof(w)); */
	}
	/*@ loop invariant 0 <= i <= n;
	    loop invariant MASKED_UP_TO(name, i);
	    loop invariant UNCHANGED_FROM(name, i, n);
	    loop assigns i, name[0 .. n - 1]; */
	for (; i < n; i++)
		if ((unsigned char)name[i] < 0x20 || name[i] == 0x7f)
			name[i] = '?';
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
	memcpy(line, record, n);
	/*@ assert NAME_COPIED(line, record, n); */
	mask_control_bytes(line, n);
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
