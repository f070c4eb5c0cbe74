/* Layout of the board's user file: fixed-size records, back to back,
   with no header.  Only the name and the access field are read. */
#ifndef USER_RECORD_H
#define USER_RECORD_H

#include <string.h>

#define USER_RECORD_SIZE 239

/* The access field: 32-bit little-endian; its low byte is the level. */
#define ACCESS_OFFSET 179

/* The name starts the record and its field ends where access begins. */
#define NAME_FIELD_SIZE ACCESS_OFFSET

/* The access level is the low byte of the access field, which in
   little-endian order is its first byte. */
static unsigned int
record_access_level(const unsigned char *record)
{
	return record[ACCESS_OFFSET];
}

/* Bytes of the name: up to the first NUL, or the whole name field when
   the board left no NUL in it.  Static, which C89 and C++98 both have:
   each file that includes this header uses it. */
static size_t
record_name_length(const unsigned char *record)
{
	const void *nul;

	nul = memchr(record, '\0', NAME_FIELD_SIZE);
	if (nul == NULL)
		return NAME_FIELD_SIZE;
	return (size_t)((const unsigned char *)nul - record);
}

#endif
