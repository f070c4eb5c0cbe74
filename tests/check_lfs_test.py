"""tools/check-lfs on the program built again here by the machine's
cross compiler, dynamic and static, with and without large-file support
(-D_FILE_OFFSET_BITS=64), nothing else changed: without it the check
fails and names each program and what it found, with it the check
passes.  Where this kernel runs the machine's programs (LOADER runs),
the static one without large-file support is refused a file past 4 GiB,
as on the machine itself, and the one with it lists the file.

Environment: CHECK_LFS, CXX (the cross compiler), ROOT (its C library),
QEMU, SOURCE_DIR, GENERATED (a build's generated headers), LOADER."""
import glob
import os
import subprocess
import sys
import tempfile
import unittest

ENV = os.environ
SOURCES = sorted(glob.glob(os.path.join(ENV["SOURCE_DIR"], "src", "*.cpp"))) + [
    os.path.join(ENV["SOURCE_DIR"], "host", "stdout_buffer.cpp")]


def runs_natively():
    try:
        return subprocess.run([ENV["LOADER"], "--version"], capture_output=True).returncode == 0
    except OSError:
        return False


class CheckLfs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="check-lfs-test-")
        cls.programs = {}
        for lfs in (False, True):
            flags = ["-O2"] + (["-D_FILE_OFFSET_BITS=64"] if lfs else [])
            for linking in ("dynamic", "static"):
                name = ("lfs-" if lfs else "no-lfs-") + linking
                path = os.path.join(cls.work.name, name, "plimb")
                os.mkdir(os.path.dirname(path))
                subprocess.run([ENV["CXX"], *flags, "-I", ENV["GENERATED"], *SOURCES, "-o", path]
                               + (["-static"] if linking == "static" else []), check=True)
                cls.programs[name] = path

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def check(self, *names):
        paths = [self.programs[name] for name in names]
        run = subprocess.run([sys.executable, ENV["CHECK_LFS"], ENV["ROOT"], ENV["QEMU"], *paths],
                             capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()

    def test_without_large_file_support_each_program_is_named(self):
        status, lines = self.check("no-lfs-dynamic", "lfs-dynamic", "no-lfs-static")
        dynamic, static = self.programs["no-lfs-dynamic"], self.programs["no-lfs-static"]
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            f"check-lfs: {dynamic}: calls fopen, not fopen64",
            f"check-lfs: {dynamic}: calls no function of the 64-bit file interface (fopen64...)",
            f"check-lfs: {dynamic}: opens the user file O_RDONLY, without O_LARGEFILE",
            f"check-lfs: {static}: opens the user file O_RDONLY, without O_LARGEFILE",
        ])

    def test_with_large_file_support_it_passes(self):
        self.assertEqual(self.check("lfs-dynamic", "lfs-static"), (0, []))

    def test_natively_only_large_file_support_opens_a_file_past_4_GiB(self):
        if not runs_natively():
            self.skipTest(f"{ENV['LOADER']} does not run here")
        parent = "/dev/shm" if os.path.isdir("/dev/shm") else None
        with tempfile.TemporaryDirectory(prefix="check-lfs-test-", dir=parent) as d:
            path = os.path.join(d, "vornusr.dat")
            with open(path, "wb") as f:
                f.truncate((1 << 32) + 239)
            # Nothing but holes: the banner alone, when it opens.
            runs = {name: subprocess.run([self.programs[name], path], capture_output=True,
                                         text=True)
                    for name in ("no-lfs-static", "lfs-static")}
        refused, listed = runs["no-lfs-static"], runs["lfs-static"]
        self.assertEqual((refused.stderr, refused.returncode),
                         ("plimb: Value too large for defined data type\n", 2))
        self.assertEqual((listed.stderr, listed.returncode), ("", 0))
        self.assertEqual(listed.stdout.count("\n"), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
