/* For WP (runtime_wp.py): what the string functions do, as assumed of
   the assembly under them (docs/proof.md).  No inline forms: they are
   called. */
/*@ requires \valid_read((const char *)s + (0 .. n - 1));
    assigns \nothing;
    ensures \result == \null ||
        \exists integer k; 0 <= k < n && \result == (const char *)s + k; */
void *memchr(const void *s, int c, size_t n);
/*@ requires \valid((unsigned char *)dest + (0 .. n - 1));
    requires \valid_read((const unsigned char *)src + (0 .. n - 1));
    requires \separated((unsigned char *)dest + (0 .. n - 1), (const unsigned char *)src + (0 .. n - 1));
    assigns ((unsigned char *)dest)[0 .. n - 1] \from ((const unsigned char *)src)[0 .. n - 1];
    ensures \result == dest; */
void *memcpy(void *dest, const void *src, size_t n);
/*@ requires \valid((unsigned char *)dest + (0 .. n - 1));
    assigns ((unsigned char *)dest)[0 .. n - 1] \from c;
    ensures \result == dest; */
void *memset(void *dest, int c, size_t n);

