"""The DOS archive and the FreeDOS package as COMMAND.COM sees them
(dos_command.py): the model's rule on small folders; then each typed
name in the archive as unpacked, and in the package's BIN on PATH,
starts the 8086 PLIMB.EXE, on DOS 2 and later; a PLIMB.COM or PLIMB.BAT
planted beside it fails, named; and the archive's PLIMB.EXE holds only
8086 instructions (tools/check-8086, with the build's link map, which
is checked to be this image's).  Without archives (DOS_ZIP "") those
skip with RELEASE_MISSING.

    DOS_ZIP=... FREEDOS_ZIP=... PLIMB_EXE=... RELEASE_MISSING=... dos_command_test.py -v
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

from dos_command import Folder, faults, start

CHECK_8086 = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                          "check-8086")


class Rule(unittest.TestCase):
    def test_which_file_starts(self):
        # Files in the current folder, what is typed, DOS's version, the
        # file started.
        cases = [
            ({"PLIMB.COM", "PLIMB.EXE"}, "PLIMB", 2, "PLIMB.COM"),
            ({"PLIMB.COM", "PLIMB.EXE"}, "PLIMB", 3, "PLIMB.COM"),
            ({"PLIMB.COM", "PLIMB.EXE"}, "PLIMB.EXE", 2, "PLIMB.COM"),
            ({"PLIMB.COM", "PLIMB.EXE"}, "PLIMB.EXE", 3, "PLIMB.EXE"),
            ({"PLIMB.EXE", "PLIMB.BAT"}, "plimb", 5, "PLIMB.EXE"),
            ({"PLIMB.EXE", "PLIMB.BAT"}, "plimb.bat", 5, "PLIMB.BAT"),
            ({"PLIMB.EXE", "PLIMB.BAT"}, "plimb.bat", 2, "PLIMB.EXE"),
            ({"PLIMB.EXE"}, "PLIMB.TXT", 2, "PLIMB.EXE"),
            ({"PLIMB.EXE"}, "PLIMB.TXT", 3, None),
            ({"PLIMB.EXE"}, "PLIMB.COM", 3, None),
            ({"plimb.exe"}, "Plimb", 3, "PLIMB.EXE"),
            # DOS cuts a long name to 8.3.
            ({"PLIMBVIE.EXE"}, "plimbviewer", 3, "PLIMBVIE.EXE"),
            ({"PLIMB.EXE"}, "PLIMB.EXEC", 3, "PLIMB.EXE"),
            ({"README.TXT"}, "PLIMB", 3, None),
        ]
        for files, typed, version, want in cases:
            with self.subTest(files=sorted(files), typed=typed, version=version):
                got = start(typed, version, Folder("C:\\BBS", files))
                self.assertEqual(got and got[1], want)

    def test_folders_before_extensions(self):
        current = Folder("C:\\BBS", {"VORNUSR.DAT"})
        path = (Folder("C:\\UTIL", {"PLIMB.BAT"}), Folder("C:\\DOS", {"PLIMB.COM"}))
        self.assertEqual(start("PLIMB", 3, current, path), ("C:\\UTIL", "PLIMB.BAT"))
        self.assertEqual(start("PLIMB", 3, Folder("C:\\BBS", {"PLIMB.BAT"}), path),
                         ("C:\\BBS", "PLIMB.BAT"))
        # A typed folder is the only one looked in.
        self.assertEqual(start("c:\\dos\\plimb", 3, current, path), ("C:\\DOS", "PLIMB.COM"))
        self.assertIsNone(start("C:\\BBS\\PLIMB", 3, current, path))

    def test_faults_name_what_starts(self):
        self.assertEqual(faults({"PLIMB.EXE", "PLIMB.TXT", "FILE_ID.DIZ"}), [])
        found = faults({"PLIMB.EXE", "PLIMB.COM"})
        self.assertIn("PLIMB on DOS 2 starts PLIMB.COM, not PLIMB.EXE", found)
        self.assertIn("PLIMB.EXE on DOS 2 starts PLIMB.COM, not PLIMB.EXE", found)
        self.assertIn("PLIMB on DOS 3 and later starts PLIMB.COM, not PLIMB.EXE", found)
        self.assertEqual(faults({"PLIMB.COM"}, current=set())[:1],
                         ["PLIMB on DOS 2 starts PLIMB.COM, not PLIMB.EXE"])


def unpack(zip_path, folder):
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(folder)
    return folder


def mz_image(exe):
    """The load image of an MZ file: past its header, up to the end that
    its page count and last page's bytes give."""
    last, pages, _, header = struct.unpack_from("<HHHH", exe, 2)
    end = pages * 512 - (512 - last if last else 0)
    return exe[header * 16:end]


@unittest.skipUnless(os.environ.get("DOS_ZIP"), os.environ.get("RELEASE_MISSING"))
class Release(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="plimb-dos-command-")
        self.dir = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def faults_with(self, folder, planted, current=None):
        """faults() of folder as it is, then with each of planted in it."""
        found = {"": faults(os.listdir(folder), current)}
        for name in planted:
            with open(os.path.join(folder, name), "wb") as f:
                f.write(b"\xc3")
            found[name] = faults(os.listdir(folder), current)
            os.remove(os.path.join(folder, name))
        return found

    def expect_planted_named(self, found):
        self.assertEqual(found[""], [])
        self.assertIn("PLIMB on DOS 2 starts PLIMB.COM, not PLIMB.EXE", found["PLIMB.COM"])
        self.assertIn("PLIMB.COM: a second program that PLIMB names", found["PLIMB.COM"])
        self.assertIn("PLIMB.BAT: a second program that PLIMB names", found["PLIMB.BAT"])

    def test_dos_archive_as_unpacked(self):
        folder = unpack(os.environ["DOS_ZIP"], os.path.join(self.dir, "dos"))
        self.expect_planted_named(self.faults_with(folder, ["PLIMB.COM", "PLIMB.BAT"]))

    def test_freedos_package_bin_on_path(self):
        folder = os.path.join(unpack(os.environ["FREEDOS_ZIP"], self.dir), "BIN")
        self.expect_planted_named(self.faults_with(folder, ["PLIMB.COM", "PLIMB.BAT"],
                                                   current={"VORNUSR.DAT"}))

    def test_archive_program_holds_8086_code_only(self):
        with zipfile.ZipFile(os.environ["DOS_ZIP"]) as z:
            exe = z.read("PLIMB.EXE")
        self.assertEqual(exe[:2], b"MZ")
        image = mz_image(exe)
        # The build's image, so that its link map is this program's.
        built = os.environ["PLIMB_EXE"]
        with open(built + ".img", "rb") as f:
            self.assertEqual(image, f.read())
        image_path = os.path.join(self.dir, "PLIMB.IMG")
        with open(image_path, "wb") as f:
            f.write(image)
        run = subprocess.run([sys.executable, CHECK_8086, image_path, built + ".map"],
                             stderr=subprocess.PIPE, universal_newlines=True)
        self.assertEqual((run.returncode, run.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
