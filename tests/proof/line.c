/* The line print_user writes, for Frama-C's WP (line.py, docs/proof.md):
   exactly the bytes that "%-30s -> Access: %i\n" gives for the record's
   name, masked, and its level.  The C library's calls are given
   byte-wise contracts here; the steps between them are the assertions
   and loop invariants in src/access_listing.cpp, whose predicates are
   defined below (plimb.c makes them true for the value analysis, which
   cannot relate one unknown byte to another). */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* What print_user hands to fwrite, kept for its contract. */
char written[256];
size_t written_length;

/*@ requires size == 1 && nmemb <= 256;
    requires \valid_read((char *)ptr + (0 .. nmemb - 1));
    assigns written[0 .. nmemb - 1], written_length;
    ensures written_length == nmemb;
    ensures \forall integer i; 0 <= i < nmemb ==> written[i] == ((char *)ptr)[i];
*/
size_t proof_fwrite(const void *ptr, size_t size, size_t nmemb, FILE *stream);
#define fwrite proof_fwrite

/* memcpy, memset and memchr as the listing uses them, byte by byte,
   each byte named by its address (which the provers match to a read
   of the line, where an index from the start of the copy they do not).
   WP's typed memory keeps a char apart from any other integer, so the
   record is read as chars throughout. */
/*@ requires \valid((char *)d + (0 .. n - 1));
    requires \valid_read((char *)s + (0 .. n - 1));
    requires \separated((char *)d + (0 .. n - 1), (char *)s + (0 .. n - 1));
    assigns ((char *)d)[0 .. n - 1];
    ensures \forall integer i; 0 <= i < n ==> ((char *)d)[i] == \old(((char *)s)[i]);
    ensures \forall integer j; \offset(d) <= j < \offset(d) + n ==>
      \base_addr(d)[j] == \old(((char *)s)[j - \offset(d)]);
    ensures \result == d;
*/
void *proof_memcpy(void *d, const void *s, size_t n);
#define memcpy proof_memcpy

/*@ requires \valid((char *)d + (0 .. n - 1));
    assigns ((char *)d)[0 .. n - 1];
    ensures \forall char *p; (char *)d <= p < (char *)d + n ==> *p == (char)c;
    ensures \result == d;
*/
void *proof_memset(void *d, int c, size_t n);
#define memset proof_memset

/*@ requires c == 0;
    requires \valid_read((char *)s + (0 .. n - 1));
    assigns \nothing;
    behavior absent:
      assumes \forall integer i; 0 <= i < n ==> ((char *)s)[i] != 0;
      ensures \result == \null;
    behavior present:
      assumes \exists integer i; 0 <= i < n && ((char *)s)[i] == 0;
      ensures \exists integer i; 0 <= i < n && \result == (char *)s + i &&
        ((char *)s)[i] == 0 && \forall integer j; 0 <= j < i ==> ((char *)s)[j] != 0;
    complete behaviors;
    disjoint behaviors;
*/
void *proof_memchr(const void *s, int c, size_t n);
#define memchr proof_memchr

/* The bytes the listing shows as '?'. */
/*@ predicate control(char c) = 0 <= c < 0x20 || c == 0x7f;
    lemma digit_char: \forall integer x; 0 <= x <= 9 ==> (char)('0' + x) == '0' + x;
    lemma below_space: \forall char c; (unsigned char)c < 0x20 <==> 0 <= c < 0x20;
    logic char masked(char c) = (0 <= c < 0x20 || c == 0x7f) ? (char)'?' : c;
*/

/* The name: up to its first NUL, or the whole field without one. */
/*@ axiomatic name_length {
      logic integer name_length{L}(char *record)
        reads record[0 .. 178];
      axiom name_length_range{L}: \forall char *record;
        0 <= name_length(record) <= 179;
      axiom name_length_end{L}: \forall char *record;
        name_length(record) == 179 || record[name_length(record)] == 0;
      axiom name_length_nonzero{L}: \forall char *record, integer i;
        0 <= i < name_length(record) ==> record[i] != 0;
    }
*/

/* "%-30s -> Access: %i\n" of the masked name and a level of 1 to 255,
   as the n bytes at s, of the record in the state Pre: the name, spaces
   up to 30 columns, the arrow, the level's digits without a leading
   zero, the newline.  Macros, which the annotations' preprocessing
   expands: WP proves their formulas as they stand, where it did not
   unfold predicates of the same. */
#define NAME_LENGTH(record) name_length{Pre}((char *)(record))
#define FIELD(record) \max(NAME_LENGTH(record), 30)
#define NAME_TEXT(s, record) \
	(\forall integer k_; 0 <= k_ < NAME_LENGTH(record) ==> \
	    (s)[k_] == masked(\at(((char *)(record))[k_], Pre)))
#define PADDING(s, record) \
	(\forall integer k_; NAME_LENGTH(record) <= k_ < 30 ==> (s)[k_] == ' ')
#define ARROW_AT(s, m) \
	((s)[(m)] == ' ' && (s)[(m) + 1] == '-' && (s)[(m) + 2] == '>' && \
	 (s)[(m) + 3] == ' ' && (s)[(m) + 4] == 'A' && (s)[(m) + 5] == 'c' && \
	 (s)[(m) + 6] == 'c' && (s)[(m) + 7] == 'e' && (s)[(m) + 8] == 's' && \
	 (s)[(m) + 9] == 's' && (s)[(m) + 10] == ':' && (s)[(m) + 11] == ' ')
#define LEVEL_AT(s, m, level, n) \
	(((level) >= 100 ==> \
	    (s)[(m)] == '0' + (level) / 100 && (s)[(m) + 1] == '0' + (level) / 10 % 10 && \
	    (s)[(m) + 2] == '0' + (level) % 10 && (s)[(m) + 3] == '\n' && (n) == (m) + 4) && \
	 (10 <= (level) < 100 ==> \
	    (s)[(m)] == '0' + (level) / 10 && (s)[(m) + 1] == '0' + (level) % 10 && \
	    (s)[(m) + 2] == '\n' && (n) == (m) + 3) && \
	 ((level) < 10 ==> (s)[(m)] == '0' + (level) && (s)[(m) + 1] == '\n' && (n) == (m) + 2))
#define LISTING_LINE(s, record, level, n) \
	(NAME_TEXT(s, record) && PADDING(s, record) && ARROW_AT(s, FIELD(record)) && \
	 LEVEL_AT(s, FIELD(record) + 12, level, n))

/* The steps in src/access_listing.cpp. */
#define NAME_SHOWN_UP_TO(s, name, n) \
	(\forall integer k_; 0 <= k_ < (n) ==> (s)[k_] == masked((name)[k_]))
#define NAME_SHOWN(s, record, n) ((n) == NAME_LENGTH(record) && NAME_TEXT(s, record))
#define NAME_FIELD(s, record, n) \
	((n) == FIELD(record) && NAME_TEXT(s, record) && PADDING(s, record))
#define ARROW_AFTER_NAME(s, record, n) (NAME_FIELD(s, record, n) && ARROW_AT(s, n))
#define HEAD_KEPT(s, record) ARROW_AFTER_NAME(s, record, FIELD(record))
#define DIGITS(record) (FIELD(record) + 12)
#define HUNDREDS_SHOWN(s, record, level, n) \
	(((level) >= 100 ==> (n) == DIGITS(record) + 1 && \
	     (s)[DIGITS(record)] == '0' + (level) / 100) && \
	 ((level) < 100 ==> (n) == DIGITS(record)))
#define TENS_SHOWN(s, record, level, n) \
	(((level) >= 100 ==> (n) == DIGITS(record) + 2 && \
	     (s)[DIGITS(record)] == '0' + (level) / 100 && \
	     (s)[DIGITS(record) + 1] == '0' + (level) / 10 % 10) && \
	 (10 <= (level) < 100 ==> (n) == DIGITS(record) + 1 && \
	     (s)[DIGITS(record)] == '0' + (level) / 10) && \
	 ((level) < 10 ==> (n) == DIGITS(record)))
#define ONES_SHOWN(s, record, level, n) \
	(((level) >= 100 ==> (n) == DIGITS(record) + 3 && \
	     (s)[DIGITS(record)] == '0' + (level) / 100 && \
	     (s)[DIGITS(record) + 1] == '0' + (level) / 10 % 10 && \
	     (s)[DIGITS(record) + 2] == '0' + (level) % 10) && \
	 (10 <= (level) < 100 ==> (n) == DIGITS(record) + 2 && \
	     (s)[DIGITS(record)] == '0' + (level) / 10 && \
	     (s)[DIGITS(record) + 1] == '0' + (level) % 10) && \
	 ((level) < 10 ==> (n) == DIGITS(record) + 1 && (s)[DIGITS(record)] == '0' + (level)))
#define NEWLINE_SHOWN(s, record, level, n) \
	(ONES_SHOWN(s, record, level, (n) - 1) && (s)[(n) - 1] == '\n')
#define LEVEL_DIGITS(s, record, level, n) LEVEL_AT(s, DIGITS(record), level, n)

/*@ requires n <= 179;
    requires \valid(line + (0 .. n - 1));
    requires \valid_read((char *)record + (0 .. 238));
    requires \separated(line + (0 .. n - 1), (char *)record + (0 .. 238));
    assigns line[0 .. n - 1];
    ensures \forall integer i; 0 <= i < n ==> line[i] == masked(((char *)record)[i]);
*/
static void show_name(char *line, const unsigned char *record, size_t n);

/*@ requires \valid_read(record + (0 .. 238));
    requires \valid_read((char *)record + (0 .. 238));
    assigns \nothing;
    ensures \result == name_length((char *)record);
*/
static size_t record_name_length(const unsigned char *record);

/*@ requires \valid_read(record + (0 .. 238));
    requires \valid_read((char *)record + (0 .. 238));
    requires 1 <= level <= 255;
    assigns written[0 .. 255], written_length;
    ensures LISTING_LINE(written, record, level, written_length);
*/
static void print_user(const unsigned char *record, unsigned int level);

#include "access_listing.cpp"
