/* MASKTEST: the control-byte mask's word test, holds_control_byte, a
   static function of src/access_listing.cpp compiled in here (with
   src/report.cpp, whose report_error it calls), as bcc makes it:
   against the byte rule (a byte below 20h, or 7Fh) for every 16-bit
   word, which is every word of bcc's 16-bit unsigned int.  The host
   test takes every 32-bit word.  One line on standard output says what
   was checked, or the first word the test gets wrong; the status is 0
   only when none is.  The error report that access_listing.cpp calls
   comes with it. */
#include "../../../src/access_listing.cpp"
#include "../../../src/report.cpp"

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
	char buf[2 * sizeof(unsigned int) + 1];
	unsigned int w = 0;

	do {
		if ((holds_control_byte(w) != 0) != byte_rule(w)) {
			printf("holds_control_byte gets %sh wrong\n", hex(w, buf));
			return 1;
		}
	} while (++w != 0);
	printf("holds_control_byte agrees with the byte rule on every 16-bit word\n");
	return 0;
}
