#ifndef SEGMENT_H
#define SEGMENT_H

/* The program's one segment, in bcc/segment.s. */
unsigned short data_segment(void);

#endif
