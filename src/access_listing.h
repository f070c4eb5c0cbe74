#ifndef ACCESS_LISTING_H
#define ACCESS_LISTING_H

/* Status for a user file that could not be opened or read, or a
   listing that could not be written. */
#define LIST_FAILED 2

/* Status for a user file whose close failed after a complete pass: 255
   on every system, which IF ERRORLEVEL 2 catches.  fclose's EOF, -1,
   would reach OS/2 and Windows whole, where IF ERRORLEVEL reads no
   failure in it. */
#define LIST_CLOSE_FAILED 255

int list_access(const char *path);

#endif
