/* The per-record listing at its least in C, the yardstick of bench.sh:
   one 239-byte fread and, for a listed user, one fwrite of the line that
   plimb writes, with plimb's buffers on Linux (1 MiB for the file, 64 KiB
   for standard output).  Built twice: with -DUNLOCKED it calls glibc's
   fread_unlocked and fwrite_unlocked, the calls without stdio's lock.
   Its listing must be plimb's, byte for byte.
     cc -O3 [-DUNLOCKED] -o reference bench/reference.c
     reference FILE */
#define _GNU_SOURCE
#include <stdio.h>
#include <string.h>

#ifdef UNLOCKED
#define fread fread_unlocked
#define fwrite fwrite_unlocked
#endif

static char in_buf[1 << 20], out_buf[1 << 16];

int
main(int argc, char **argv)
{
	unsigned char r[239];
	char line[179 + 12 + 4];
	const unsigned char *nul;
	size_t n, i;
	unsigned int level;
	FILE *fp;

	if (argc != 2 || (fp = fopen(argv[1], "rb")) == NULL)
		return 2;
	setvbuf(fp, in_buf, _IOFBF, sizeof in_buf);
	setvbuf(stdout, out_buf, _IOFBF, sizeof out_buf);
	while (fread(r, 1, sizeof r, fp) == sizeof r) {
		level = r[179];
		if (level == 0)
			continue;
		nul = memchr(r, 0, 179);
		n = nul != NULL ? (size_t)(nul - r) : 179;
		for (i = 0; i < n; i++)
			line[i] = r[i] < 0x20 || r[i] == 0x7f ? '?' : (char)r[i];
		for (; n < 30; n++)
			line[n] = ' ';
		memcpy(line + n, " -> Access: ", 12);
		n += 12;
		if (level >= 100)
			line[n++] = (char)('0' + level / 100);
		if (level >= 10)
			line[n++] = (char)('0' + level / 10 % 10);
		line[n++] = (char)('0' + level % 10);
		line[n++] = '\n';
		fwrite(line, 1, n, stdout);
	}
	return ferror(fp) || fclose(fp) != 0 || fflush(stdout) != 0;
}
