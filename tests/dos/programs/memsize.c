/* MEMSIZE: the size of the memory block that DOS gave the program, and
   of its copy of the environment, in paragraphs, on standard output:
   what DOSRUN's /Mn and /Pn leave, as the program sees it. */
#include <stdio.h>

#include "dosapi.h"
#include "segment.h"

/* The runtime's printf takes only %s. */
static char *
decimal(unsigned int v, char *end)
{
	*--end = '\0';
	do {
		*--end = (char)('0' + v % 10);
		v /= 10;
	} while (v != 0);
	return end;
}

int
main(void)
{
	unsigned short end, env;
	unsigned int env_size;
	char block_digits[8], env_digits[8];

	/* The segment past the block is at offset 2 of the PSP, which
	   starts the program's one segment; the environment's segment at
	   2Ch, its size in the memory control block, the paragraph
	   below. */
	end = __psp[2] | (unsigned short)((unsigned int)__psp[3] << 8);
	env = __psp[0x2c] | (unsigned short)((unsigned int)__psp[0x2d] << 8);
	env_size = env == 0 ? 0 :
	    far_byte(env - 1, 3) | (unsigned int)far_byte(env - 1, 4) << 8;
	printf("memory block: %s paragraphs, environment: %s\n",
	    decimal((unsigned short)(end - data_segment()), block_digits + sizeof block_digits),
	    decimal(env_size, env_digits + sizeof env_digits));
	return 0;
}
