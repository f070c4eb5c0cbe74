/* The program's sources, compiled as C for Frama-C (proof.py): one
   translation unit, the sources themselves from the include path, so
   the proof follows every change to them. */

/* The listing line's steps are WP's (line.c): a value analysis cannot
   relate one unknown byte to another, so here they claim nothing. */
#define NAME_SHOWN_UP_TO(s, name, n) \true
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

/* The name's copy by its contract (proof.py's -eva-use-spec), which
   WP proves of its body (line.c). */
#include <stddef.h>
/*@ requires n <= 179;
    requires \valid(line + (0 .. n - 1));
    requires \valid_read(record + (0 .. n - 1));
    assigns line[0 .. n - 1] \from record[0 .. n - 1];
    ensures \initialized(line + (0 .. n - 1));
*/
static void show_name(char *line, const unsigned char *record, size_t n);

#include "report.cpp"
#include "access_listing.cpp"
#include "main.cpp"
