/* The program's sources, compiled as C for Frama-C (proof.py): one
   translation unit, the sources themselves from the include path, so
   the proof follows every change to them. */

/* The listing line's steps are WP's (line.c): a value analysis cannot
   relate one unknown byte to another, so here they claim nothing. */
#define CLEAN(s, a, b) \true
#define MASKED_UP_TO(s, n) \true
#define UNCHANGED_FROM(s, a, b) \true
#define NAME_COPIED(s, record, n) \true
#define NAME_SHOWN(s, record, n) \true
#define NAME_FIELD(s, record, n) \true
#define ARROW_AFTER_NAME(s, record, n) \true
#define HEAD_KEPT(s, record) \true
#define HUNDREDS_SHOWN(s, record, level, n) \true
#define TENS_SHOWN(s, record, level, n) \true
#define ONES_SHOWN(s, record, level, n) \true
#define NEWLINE_SHOWN(s, record, level, n) \true
#define LEVEL_DIGITS(s, record, level, n) \true
#define LISTING_LINE(s, record, level, n) \true

#include "report.cpp"
#include "access_listing.cpp"
#include "main.cpp"
