/* The line print_user writes, for Frama-C's WP, by hand (docs/proof.md):
   exactly what "%-30s -> Access: %i\n" gives for the record's name,
   masked, and its level.  The contracts are given here, on declarations
   around the source, which stays as it is.  Not a test: the four goals
   of the line itself are not proved. */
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

/* memcpy and memset as the line uses them, byte by byte. */
/*@ requires \valid((char *)d + (0 .. n - 1));
    requires \valid_read((char *)s + (0 .. n - 1));
    requires \separated((char *)d + (0 .. n - 1), (char *)s + (0 .. n - 1));
    assigns ((char *)d)[0 .. n - 1];
    ensures \forall integer i; 0 <= i < n ==> ((char *)d)[i] == \old(((char *)s)[i]);
    ensures \result == d;
*/
void *proof_memcpy(void *d, const void *s, size_t n);
#define memcpy proof_memcpy

/*@ requires \valid((char *)d + (0 .. n - 1));
    assigns ((char *)d)[0 .. n - 1];
    ensures \forall integer i; 0 <= i < n ==> ((char *)d)[i] == (char)c;
    ensures \result == d;
*/
void *proof_memset(void *d, int c, size_t n);
#define memset proof_memset

/*@ logic char masked(char c) =
      (0 <= c < 0x20 || c == 0x7f) ? (char)'?' : c;
*/

/* The mask, admitted (docs/proof.md): each byte below 20h or 7Fh
   becomes '?', every other stays. */
/*@ requires \valid(name + (0 .. n - 1));
    assigns name[0 .. n - 1];
    ensures \forall integer i; 0 <= i < n ==> name[i] == masked(\old(name[i]));
*/
static void mask_control_bytes(char *name, size_t n);

#include "access_listing.cpp"

/*@ axiomatic name_length {
      logic integer name_length{L}(unsigned char *record)
        reads record[0 .. NAME_FIELD_SIZE - 1];
      axiom name_length_range{L}: \forall unsigned char *record;
        0 <= name_length(record) <= NAME_FIELD_SIZE;
      axiom name_length_end{L}: \forall unsigned char *record;
        name_length(record) == NAME_FIELD_SIZE || record[name_length(record)] == 0;
      axiom name_length_nonzero{L}: \forall unsigned char *record, integer i;
        0 <= i < name_length(record) ==> record[i] != 0;
    }
*/

/*@ requires \valid_read(record + (0 .. USER_RECORD_SIZE - 1));
    requires \initialized(record + (0 .. USER_RECORD_SIZE - 1));
    assigns \nothing;
    ensures 0 <= \result <= NAME_FIELD_SIZE;
    ensures \result == name_length(record);
*/
static size_t record_name_length(const unsigned char *record);

/*@ predicate arrow_at{L}(integer m) =
      written[m] == ' ' && written[m + 1] == '-' && written[m + 2] == '>' &&
      written[m + 3] == ' ' && written[m + 4] == 'A' && written[m + 5] == 'c' &&
      written[m + 6] == 'c' && written[m + 7] == 'e' && written[m + 8] == 's' &&
      written[m + 9] == 's' && written[m + 10] == ':' && written[m + 11] == ' ';
*/

/*@ predicate level_at{L}(integer m, integer level) =
      (level >= 100 ?
         written[m] == '0' + level / 100 && written[m + 1] == '0' + level / 10 % 10 &&
         written[m + 2] == '0' + level % 10 && written[m + 3] == '\n' &&
         written_length == m + 4
       : level >= 10 ?
         written[m] == '0' + level / 10 && written[m + 1] == '0' + level % 10 &&
         written[m + 2] == '\n' && written_length == m + 3
       : written[m] == '0' + level && written[m + 1] == '\n' &&
         written_length == m + 2);
*/

/*@ requires \valid_read(record + (0 .. USER_RECORD_SIZE - 1));
    requires \initialized(record + (0 .. USER_RECORD_SIZE - 1));
    requires 1 <= level <= 255;
    assigns written[0 .. 255], written_length;
    ensures name: \forall integer i; 0 <= i < \old(name_length(record)) ==>
      written[i] == masked((char)\old(record[i]));
    ensures padding: \forall integer i; \old(name_length(record)) <= i < 30 ==>
      written[i] == ' ';
    ensures arrow: arrow_at(\max(\old(name_length(record)), 30));
    ensures level: level_at(\max(\old(name_length(record)), 30) + 12, level);
*/
static void print_user(const unsigned char *record, unsigned int level);
