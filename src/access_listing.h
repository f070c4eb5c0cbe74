#ifndef ACCESS_LISTING_H
#define ACCESS_LISTING_H

/* Status for a user file that could not be opened or read, or a
   listing that could not be written. */
#define LIST_FAILED 2

/* Status for a user file whose close failed after a complete pass: one
   value on every system, which DOS's byte, OS/2's DosExit and a Windows
   batch file's IF ERRORLEVEL 2 all read as 255 (fclose's EOF would be
   -1, which Windows keeps as it is). */
#define LIST_CLOSE_FAILED 255

int list_access(const char *path);

#endif
