#ifndef REPORT_H
#define REPORT_H

/* Writes "plimb: " and the system's text for error on standard error,
   after what standard output holds. */
void report_error(int error);

#endif
