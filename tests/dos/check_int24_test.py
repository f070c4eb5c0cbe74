"""tools/check-int24: the built DOS program's critical-error handler
makes no DOS call, and one planted in a small image is named with its
place, from an ld86 symbol list."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "check-int24")

# push ds; push si; test bx,bx; je (next); pop si; pop ds; mov al,3;
# iret: at 0x110 in an image of nops.
HEAD = bytes.fromhex("1e 56 85db 7400")
TAIL = bytes.fromhex("5e 1f b003 cf")
START = 0x110

PLANTED = [
    ("int 21h", "cd21", "int    $0x21: an interrupt instruction"),
    ("int3", "cc", "int3: an interrupt instruction"),
    ("into", "ce", "into: an interrupt instruction"),
    ("near call", "e80000", "a call out of the handler"),
    ("far call", "9a00010000", "a call out of the handler"),
    ("far jump", "ea00010000", "a jump out of the handler"),
    ("jump through memory", "ff260001", "a jump out of the handler"),
    ("jump out", "e9e0ff", "a jump out of the handler, to"),
    ("branch out", "74e0", "a jump out of the handler, to"),
]


def run_check(handler, tail=TAIL):
    code = HEAD + handler + tail
    image = bytes([0x90]) * (START - 0x100) + code + b"\xc3"
    end = START + len(code)
    with tempfile.TemporaryDirectory() as d:
        image_path, map_path = os.path.join(d, "t.img"), os.path.join(d, "t.map")
        with open(image_path, "wb") as f:
            f.write(image)
        with open(map_path, "w") as f:
            f.write("                crt0        critical_error  0  %08x  R\n"
                    "                crt0    critical_error_end  0  %08x  R\n" % (START, end))
        run = subprocess.run([sys.executable, CHECK, image_path, map_path],
                             stderr=subprocess.PIPE, universal_newlines=True)
        return run.returncode, run.stderr


class CheckInt24(unittest.TestCase):
    def test_the_built_program_passes(self):
        image = os.environ["PLIMB_EXE"]
        run = subprocess.run([sys.executable, CHECK, image + ".img", image + ".map"],
                             stderr=subprocess.PIPE, universal_newlines=True)
        self.assertEqual((run.returncode, run.stderr), (0, ""))

    def test_a_handler_of_its_own_code_passes(self):
        self.assertEqual(run_check(b""), (0, ""))

    def test_each_way_out_is_named_with_its_place(self):
        for what, hexcode, why in PLANTED:
            with self.subTest(what):
                status, errors = run_check(bytes.fromhex(hexcode))
                self.assertEqual(status, 1)
                self.assertIn("0x0116 (critical_error+0x6): ", errors)
                self.assertIn(why, errors)

    def test_a_handler_that_runs_past_its_end_fails(self):
        status, errors = run_check(b"", tail=TAIL[:-1] + b"\x90")
        self.assertEqual(status, 1)
        self.assertIn("(critical_error_end): the handler does not end in iret", errors)

    def test_a_map_without_the_handler_fails(self):
        with tempfile.TemporaryDirectory() as d:
            image_path, map_path = os.path.join(d, "t.img"), os.path.join(d, "t.map")
            with open(image_path, "wb") as f:
                f.write(b"\xcf")
            with open(map_path, "w") as f:
                f.write("                crt0                _start  0  00000100  R\n")
            run = subprocess.run([sys.executable, CHECK, image_path, map_path],
                                 stderr=subprocess.PIPE, universal_newlines=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn("critical_error is not in the link map", run.stderr)


if __name__ == "__main__":
    unittest.main()
