#include "sys.h"

/* The words of a command line, as the start-ups of DOS and OS/2 give
   them to main: blanks separate words, and double quotes keep a path
   with blanks in one word. */
/* Each word takes a byte of s and ends at a blank or at the end, so
   the k-th word's place in argv, k, has 2(k - 1) <= i + 1 bytes behind
   it, and the words so far hold at most a byte each of those bytes and
   their NULs. */
/*@ requires n <= 32000;
    requires \valid_read(s + (0 .. n - 1));
    requires \valid(words + (0 .. n));
    requires \valid(argv + (0 .. 1 + (n + 1) / 2));
    requires \separated(s + (0 .. n - 1), words + (0 .. n),
        argv + (0 .. 1 + (n + 1) / 2));
    assigns words[0 .. n], argv[1 .. 1 + (n + 1) / 2];
    ensures 1 <= \result <= 1 + (n + 1) / 2;
    ensures argv[\result] == \null; */
int
__split_words(const char *s, size_t n, char *words, char **argv)
{
	size_t i;
	char *w;
	int argc, quoted;

	argc = 1;
	w = words;
	i = 0;
	/*@ loop invariant 0 <= i <= n && 1 <= argc;
	    loop invariant \base_addr(w) == \base_addr(words) && words <= w && w - words <= n + 1;
	    loop invariant argc == 1 ==> i == 0 && w == words;
	    loop invariant argc > 1 ==> w - words <= i + 1;
	    loop invariant argc > 1 && i < n ==> s[i] == ' ' || s[i] == '\t';
	    loop invariant 2 * (argc - 1) <= i + 1;
	    loop assigns i, argc, w, quoted, words[0 .. n], argv[1 .. 1 + (n + 1) / 2]; */
	for (;;) {
		/*@ loop invariant \at(i, LoopEntry) <= i <= n;
		    loop invariant argc > 1 && i < n ==> i > \at(i, LoopEntry) || s[i] == ' ' || s[i] == '\t';
		    loop assigns i; */
		while (i < n && (s[i] == ' ' || s[i] == '\t'))
			i++;
		if (i == n)
			break;
		argv[argc++] = w;
		quoted = 0;
		/*@ loop invariant \at(i, LoopEntry) <= i <= n;
		    loop invariant \base_addr(w) == \base_addr(words) && words <= w && w - words <= i;
		    loop invariant 2 * (argc - 1) <= \at(i, LoopEntry) + 2;
		    loop invariant i == \at(i, LoopEntry) ==> s[i] != ' ' && s[i] != '\t';
		    loop assigns i, w, quoted, words[0 .. n]; */
		for (; i < n; i++) {
			if (s[i] == '"')
				quoted = !quoted;
			else if (!quoted && (s[i] == ' ' || s[i] == '\t'))
				break;
			else
				*w++ = s[i];
		}
		*w++ = '\0';
	}
	argv[argc] = NULL;
	return argc;
}
