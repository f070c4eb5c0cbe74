#!/usr/bin/env python3
"""The listing that the documents show, checked against the program.

The host program (PLIMB) lists the sample user file (SAMPLE); its
output must be the listing that README.md shows, examples/vornusr.out
holds and the manual page's example begins with, and bench/listing.py,
which the benchmarks compare plimb with, must write the same and the
same usage.  The free memory that README.md's table and the manual
give the DOS program is the figure that the DOS tests check
(tests/dos/CMakeLists.txt).  README.md, the manual and the DOS
archive's FILE_ID.DIZ say in the same words which DOS program to run
(DOS_PROGRAM); the release tests hold the archive's PLIMB.TXT and
FILE_ID.DIZ to them.  A failure names the file that shows other text.

The documents show the banner of the default title (DEFAULT_TITLE): a
build with another one (TITLE) is compared with its title put back.
Their banner's version is put to the build's before the comparison, so
that a new version is one change, of CMakeLists.txt; it must be there,
after the title and ", ".

    PLIMB=... SAMPLE=... TITLE=... DEFAULT_TITLE=... docs_test.py [-v]
"""
import difflib
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
PLIMB = os.environ["PLIMB"]
SAMPLE = os.environ["SAMPLE"]
TITLE = os.environ["TITLE"]
DEFAULT_TITLE = os.environ["DEFAULT_TITLE"]


def run(argv):
    """The run's standard output; it must exit 0 or 1 with nothing on
    standard error."""
    run = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if run.returncode not in (0, 1) or run.stderr:
        raise AssertionError("%s exited %d: %s" % (" ".join(argv), run.returncode,
                                                  run.stderr.decode(errors="replace")))
    return run.stdout.decode()


def as_documented(out):
    """The output with the default title where the build's own begins it."""
    if TITLE != DEFAULT_TITLE and out.startswith(TITLE + ","):
        return DEFAULT_TITLE + out[len(TITLE):]
    return out


BANNER_VERSION = r"^([^,\n]+, )([0-9][0-9.]*)(, \(c\) )"


def at_version_of(written, shown):
    """The shown text with its banner's version put to the one of the
    written text's banner."""
    found = re.match(BANNER_VERSION, written)
    if found is None:
        raise AssertionError("plimb's banner holds no version:\n" + written[:80])
    return re.sub(BANNER_VERSION, lambda m: m.group(1) + found.group(2) + m.group(3), shown,
                  count=1)


def read(name):
    with open(os.path.join(SOURCE, name), encoding="utf-8") as f:
        return f.read()


def differences(name, shown, written):
    diff = difflib.unified_diff(shown.splitlines(True), written.splitlines(True),
                                "%s (shown)" % name, "plimb (written)")
    return "%s shows another listing than plimb writes:\n%s" % (name, "".join(diff))


def readme_listing(text):
    """The fenced block of README.md that holds listing lines."""
    for block in re.findall(r"^```\n(.*?)^```$", text, re.M | re.S):
        if " -> Access: " in block:
            return block
    return None


def roff_text(line):
    return line.replace("\\e", "\\").replace("\\-", "-").replace("\\(dq", '"')


def manual_listing(text):
    """The lines that follow the command in the manual's example that
    lists the sample, up to the end of its no-fill block."""
    for block in re.findall(r"^\.nf\n(.*?)^\.fi$", text, re.M | re.S):
        lines = [roff_text(line) for line in block.splitlines(True)]
        if len(lines) > 1 and "PLIMB" in lines[0] and " -> Access: " in "".join(lines):
            return "".join(lines[1:])
    return None


def dos_memory_kib():
    """The free memory, in KiB, that the DOS tests check the program
    lists in: {"PLIMB.EXE": n}."""
    text = read("tests/dos/CMakeLists.txt")
    return {"PLIMB.EXE": int(re.search(r"^set\(exe_memory_kib (\d+)\)$", text, re.M).group(1))}


# Which DOS program to run, as a sysop reads it in each document.
DOS_PROGRAM = "PLIMB (PLIMB.EXE) runs on every PC, an 8086 included, and every DOS from 2.0."


def manual_words(text):
    """The manual page's running text, without requests and escapes,
    its words one blank apart."""
    lines = []
    for line in text.splitlines():
        if line.startswith((".B ", ".I ")):
            line = line[3:]
        elif line.startswith((".", "'")):
            continue
        lines.append(line.replace("\\~", " ").replace("\\-", "-").replace("\\e", "\\"))
    return " ".join(" ".join(lines).split())


def words(text):
    """Text with its words one blank apart and without Markdown's code
    marks."""
    return " ".join(text.replace("`", "").split())


class Documents(unittest.TestCase):
    # The message's own diff, which names the file, says it all.
    longMessage = False

    @classmethod
    def setUpClass(cls):
        cls.listing = as_documented(run([PLIMB, SAMPLE]))
        if " -> Access: " not in cls.listing:
            raise AssertionError("plimb listed nothing of the sample:\n" + cls.listing)

    def test_readme(self):
        shown = readme_listing(read("README.md"))
        self.assertIsNotNone(shown, "README.md shows no listing of the sample")
        shown = at_version_of(self.listing, shown)
        self.assertEqual(shown, self.listing, differences("README.md", shown, self.listing))

    def test_example_output(self):
        name = "examples/vornusr.out"
        shown = at_version_of(self.listing, read(name))
        self.assertEqual(shown, self.listing, differences(name, shown, self.listing))

    def test_manual(self):
        shown = manual_listing(read("man/plimb.1"))
        self.assertIsNotNone(shown, "man/plimb.1 shows no listing of the sample")
        shown = at_version_of(self.listing, shown)
        # The example is a screenful's first lines.
        self.assertGreater(len(shown), 0)
        written = self.listing[:len(shown)]
        self.assertEqual(shown, written, differences("man/plimb.1", shown, written))

    def test_dos_memory(self):
        tested = dos_memory_kib()
        readme = read("README.md")
        shown = {name: int(kib) for name, kib in
                 re.findall(r"^\| `(PLIMB\.(?:COM|EXE))` \|[^|\n]*\| (\d+) KiB \|$", readme, re.M)}
        self.assertEqual(shown, tested, "README.md's free memory (shown) is not what the DOS "
                         "tests check (tests/dos/CMakeLists.txt)")
        manual = " ".join(line[3:] if line.startswith(".B ") else line
                          for line in read("man/plimb.1").splitlines()).replace("\\~", " ")
        found = re.search(r"PLIMB\.EXE needs (\d+) KiB of free memory", manual)
        self.assertIsNotNone(found, "man/plimb.1 gives no free memory for PLIMB.EXE")
        shown = {"PLIMB.EXE": int(found.group(1))}
        self.assertEqual(shown, tested, "man/plimb.1's free memory (shown) is not what the DOS "
                         "tests check (tests/dos/CMakeLists.txt)")

    def test_which_dos_program(self):
        for name, text in (("README.md", words(read("README.md"))),
                           ("man/plimb.1", manual_words(read("man/plimb.1"))),
                           ("release/file_id-dos.diz.in", words(read("release/file_id-dos.diz.in")))):
            with self.subTest(name):
                self.assertIn(DOS_PROGRAM, text, "%s does not say: %s" % (name, DOS_PROGRAM))

    def test_benchmark_script(self):
        name = "bench/listing.py"
        script = [sys.executable, os.path.join(SOURCE, name)]
        shown = run(script + [SAMPLE])
        self.assertEqual(shown, self.listing, differences(name, shown, self.listing))
        usage = as_documented(run([PLIMB]))
        shown = run(script)
        self.assertEqual(shown, usage, differences(name, shown, usage))


if __name__ == "__main__":
    unittest.main()
