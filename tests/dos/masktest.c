/* MASKTEST: the control-byte mask's word test, holds_control_byte, a
   static function of src/access_listing.cpp compiled in here, as this
   compiler makes it: against the byte rule (a byte below 20h, or 7Fh)
   for every 16-bit value, which is every word where unsigned int has
   16 bits (bcc's), and where it is wider (GCC's) for every 16-bit value
   at each byte place of a word of space, tilde, 80h or FFh bytes.  The
   host test takes every 32-bit word; this one is bcc's 16-bit code.
   One line on standard output says what was checked, or the first word
   the test gets wrong; the status is 0 only when none is.  The
   listing reports its errors through report.cpp, included with it. */
#include "../../src/access_listing.cpp"
#include "../../src/report.cpp"

static int
byte_rule(unsigned int w)
{
	unsigned int i;

	for (i = 0; i < sizeof w; i++, w >>= 8)
		if ((w & 0xff) < 0x20 || (w & 0xff) == 0x7f)
			return 1;
	return 0;
}

/* The hex digits of w, most significant first. */
static char *
hex(unsigned int w, char *buf)
{
	unsigned int i;

	for (i = 0; i < 2 * sizeof w; i++, w >>= 4)
		buf[2 * sizeof w - 1 - i] = "0123456789ABCDEF"[w & 0xf];
	buf[2 * sizeof w] = '\0';
	return buf;
}

int
main(void)
{
	static const unsigned char fills[] = {0x20, 0x7e, 0x80, 0xff};
	char buf[2 * sizeof(unsigned int) + 1];
	unsigned int fill, place, value, w;

	/* Where unsigned int is 16 bits, the one place takes every word. */
	for (fill = 0; fill < (sizeof w == 2 ? 1 : sizeof fills); fill++)
		for (place = 0; place + 2 <= sizeof w; place++) {
			value = 0;
			do {
				w = EVERY_BYTE * fills[fill] & ~(0xffffu << 8 * place);
				w |= value << 8 * place;
				if ((holds_control_byte(w) != 0) != byte_rule(w)) {
					printf("holds_control_byte gets %sh wrong\n", hex(w, buf));
					return 1;
				}
			} while (++value <= 0xffffu && value != 0);
		}
	if (sizeof w == 2)
		printf("holds_control_byte agrees with the byte rule on every 16-bit word\n");
	else
		printf("holds_control_byte agrees with the byte rule on every 16-bit value at each place of a wider word\n");
	return 0;
}
