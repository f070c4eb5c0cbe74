"""tools/check-formats: src/ passes; planted calls with a conversion
the DOS and OS/2 runtime lacks, %% among them, or a format that is no
literal fail, each named by file and line; %s, joined literals and
printf in comments and strings pass."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHECK = os.path.join(ROOT, "tools", "check-formats")

PLANTED = r'''int f(void)
{
	printf("%s\n", banner);
	fprintf(stderr, "plimb: " "%s\n", text(1, 2));
	fprintf(pick(a, b), "%s", s);
	/* printf("%d") */
	puts("printf(%d)");
	printf("%d\n", 3);
	fprintf(stderr, "100%%");
	printf(format);
	fprintf(stderr, "%-30s", name);
}
'''


class CheckFormats(unittest.TestCase):
    def test_src_passes(self):
        sources = [os.path.join(ROOT, "src", n) for n in os.listdir(os.path.join(ROOT, "src"))
                   if n.endswith(".cpp")]
        result = subprocess.run([sys.executable, CHECK, *sources], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_planted_calls_are_named(self):
        with tempfile.TemporaryDirectory() as work:
            path = os.path.join(work, "planted.c")
            with open(path, "w") as f:
                f.write(PLANTED)
            result = subprocess.run([sys.executable, CHECK, path], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        named = [line.split(": ", 1)[0] for line in result.stderr.splitlines()]
        self.assertEqual(named, [f"{path}:{n}" for n in (8, 9, 10, 11)], result.stderr)
        self.assertIn('printf("%d\\n"): only %s', result.stderr)


if __name__ == "__main__":
    unittest.main()
