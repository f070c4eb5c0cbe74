/* Formatting for the conversions the program uses: d, i, u, s, c and
   %%, with the '-' flag, a field width and a precision, either of them
   given as '*'.  Anything else fails with EINVAL. */
#include <errno.h>

#include "stdio_impl.h"

struct spec {
	int left;	/* '-': pad on the right */
	int width;
	int prec;	/* -1: none given */
};

static int
pad(FILE *f, int n)
{
	static const char spaces[] = "                ";
	int k;

	while (n > 0) {
		k = n < 16 ? n : 16;
		if (__fwrite_bytes(f, spaces, k) != 0)
			return EOF;
		n -= k;
	}
	return 0;
}

/* A field of len bytes at s, padded to the width; returns its length. */
static int
field(FILE *f, const struct spec *sp, const char *s, int len)
{
	int fill;

	fill = sp->width > len ? sp->width - len : 0;
	if (!sp->left)
		pad(f, fill);
	__fwrite_bytes(f, s, len);
	if (sp->left)
		pad(f, fill);
	return len + fill;
}

static int
string_length(const char *s, int prec)
{
	int n;

	for (n = 0; (prec < 0 || n < prec) && s[n] != '\0'; n++)
		;
	return n;
}

/* Digits of v, with the precision as the least number of them. */
static int
number(FILE *f, const struct spec *sp, unsigned long v, int negative)
{
	char digits[16];
	char *p;
	int ndigits;

	p = digits + sizeof digits;
	ndigits = 0;
	while (v != 0 || ndigits < sp->prec || (ndigits == 0 && sp->prec < 0)) {
		*--p = (char)('0' + v % 10);
		v /= 10;
		ndigits++;
	}
	if (negative)
		*--p = '-';
	return field(f, sp, p, (int)(digits + sizeof digits - p));
}

/* A decimal count at *fmt, or one taken from the arguments for '*'. */
static int
count(const char **fmt, __builtin_va_list *ap)
{
	int n;

	if (**fmt == '*') {
		(*fmt)++;
		return __builtin_va_arg(*ap, int);
	}
	n = 0;
	while (**fmt >= '0' && **fmt <= '9')
		n = n * 10 + (*(*fmt)++ - '0');
	return n;
}

int
vfprintf(FILE *f, const char *fmt, __builtin_va_list ap)
{
	struct spec sp;
	const char *s;
	char c;
	int total, n;
	long v;
	unsigned int err_before;

	err_before = f->flags & F_ERR;
	f->flags &= ~F_ERR;
	total = 0;
	while (*fmt != '\0') {
		if (*fmt != '%') {
			for (s = fmt; *fmt != '\0' && *fmt != '%'; fmt++)
				;
			__fwrite_bytes(f, s, fmt - s);
			total += fmt - s;
			continue;
		}
		fmt++;
		sp.left = 0;
		while (*fmt == '-') {
			sp.left = 1;
			fmt++;
		}
		sp.width = count(&fmt, &ap);
		if (sp.width < 0) {
			sp.left = 1;
			sp.width = -sp.width;
		}
		sp.prec = -1;
		if (*fmt == '.') {
			fmt++;
			sp.prec = count(&fmt, &ap);
		}
		switch (*fmt++) {
		case 'd':
		case 'i':
			v = __builtin_va_arg(ap, int);
			n = number(f, &sp, v < 0 ? 0UL - (unsigned long)v :
			    (unsigned long)v, v < 0);
			break;
		case 'u':
			n = number(f, &sp, __builtin_va_arg(ap, unsigned int), 0);
			break;
		case 's':
			s = __builtin_va_arg(ap, const char *);
			n = field(f, &sp, s, string_length(s, sp.prec));
			break;
		case 'c':
			c = (char)__builtin_va_arg(ap, int);
			sp.prec = -1;
			n = field(f, &sp, &c, 1);
			break;
		case '%':
			n = field(f, &sp, "%", 1);
			break;
		default:
			f->flags |= err_before;
			errno = EINVAL;
			return -1;
		}
		total += n;
	}
	if ((f->flags & F_UNBUF) && __flush_buffer(f) != 0)
		f->flags |= F_ERR;
	if (f->flags & F_ERR)
		return -1;
	f->flags |= err_before;
	return total;
}
