#ifndef ACCESS_LISTING_H
#define ACCESS_LISTING_H

/* Status for a user file that could not be opened or read, or a
   listing that could not be written. */
#define LIST_FAILED 2

int list_access(const char *path);

#endif
