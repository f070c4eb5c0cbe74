"""tools/check-coverage on a small program built with --coverage: a
branch that no run takes fails it, named by file and line, as does a
function never called and a listed source never compiled; once a run
takes every branch, it passes, as it does with the lines not taken
listed as exclusions, but not with an exclusion that matches no line."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHECK = os.path.join(ROOT, "tools", "check-coverage")

# Line 5's test is taken one way with no argument, both ways with one;
# unused() runs only with two.
PLANTED = """\
static int unused(void) { return 3; }

int main(int argc, char **argv)
{
	if (argc > 1)
		return argv[1][0] == 'x';
	if (argc > 2)
		return unused();
	return 0;
}
"""


class CheckCoverage(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="check_coverage_")
        self.addCleanup(shutil.rmtree, self.work)
        with open(os.path.join(self.work, "planted.c"), "w") as f:
            f.write(PLANTED)
        subprocess.run(["gcc", "--coverage", "-O0", "-o", "planted", "planted.c"],
                       cwd=self.work, check=True)

    def run_planted(self, *args):
        subprocess.run([os.path.join(self.work, "planted"), *args], cwd=self.work)

    def check(self, *sources):
        return subprocess.run([sys.executable, CHECK, self.work, self.work, *sources],
                              capture_output=True, text=True)

    def test_branch_not_taken_is_named_by_file_and_line(self):
        self.run_planted()
        result = self.check("planted.c")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("planted.c:5: branch 0 of 2 not taken", result.stdout)
        self.assertIn("planted.c:6: not run", result.stdout)
        self.assertIn("planted.c:1: not run", result.stdout)

    def test_every_branch_taken_but_one_still_fails(self):
        self.run_planted()
        self.run_planted("x")
        result = self.check("planted.c")
        self.assertEqual(result.returncode, 1, result.stdout)
        faults = [line for line in result.stdout.splitlines() if line.startswith("planted.c:")]
        self.assertEqual(faults, ["planted.c:1: not run", "planted.c:7: branch 0 of 2 not taken",
                                  "planted.c:8: not run"])

    def test_an_excluded_line_and_its_body_pass_and_a_stale_one_fails(self):
        self.run_planted()
        self.run_planted("x")
        listed = os.path.join(self.work, "excluded.txt")
        with open(listed, "w") as f:
            f.write("# why\nplanted.c: static int unused(void) { return 3; }\n"
                    "planted.c: if (argc > 2)\n")
        result = subprocess.run([sys.executable, CHECK, "--exclude", listed, self.work,
                                 self.work, "planted.c"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(listed, "a") as f:
            f.write("planted.c: return 4;\n")
        result = subprocess.run([sys.executable, CHECK, "--exclude", listed, self.work,
                                 self.work, "planted.c"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn('planted.c: excluded "return 4;" is no line of it', result.stdout)

    def test_a_source_never_compiled_is_named(self):
        with open(os.path.join(self.work, "other.c"), "w") as f:
            f.write("int other(void) { return 1; }\n")
        self.run_planted()
        result = self.check("*.c")
        self.assertEqual(result.returncode, 1)
        self.assertIn("other.c: never compiled with --coverage, or no test ran it", result.stdout)

    def test_passes_when_every_branch_is_taken(self):
        source = os.path.join(self.work, "planted.c")
        with open(source, "w") as f:
            f.write(PLANTED.replace("\tif (argc > 2)\n\t\treturn unused();\n", "")
                    .replace("static int unused(void) { return 3; }\n", ""))
        subprocess.run(["gcc", "--coverage", "-O0", "-o", "planted", "planted.c"],
                       cwd=self.work, check=True)
        for args in ((), ("x",), ("y",)):
            self.run_planted(*args)
        result = self.check("planted.c")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("0 not taken", result.stdout)


if __name__ == "__main__":
    unittest.main()
