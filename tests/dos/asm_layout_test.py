"""tools/check-asm-layout on the layout that bcc gives runtime/dos/bcc/
layout.c: the C as it is passes with bcc's assembly, and a field moved
or a flag changed in the C stops it with the field's or flag's name.

    BCC=... BCC_CPP=... asm_layout_test.py
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
RUNTIME = os.path.join(ROOT, "runtime")
CHECK = os.path.join(ROOT, "tools", "check-asm-layout")
ASSEMBLY = [os.path.join(RUNTIME, "dos", "bcc", name) for name in ("fread.s", "fwrite.s", "arch.s")]
HEADERS = {"stdio_impl.h": os.path.join(RUNTIME, "src"), "dos_regs.h": os.path.join(RUNTIME, "dos")}


class AsmLayout(unittest.TestCase):
    def check(self, header=None, old=None, new=None):
        """Compiles layout.c as the bcc build does, with header's text
        old made new, and returns check-asm-layout's status and errors."""
        with tempfile.TemporaryDirectory() as tmp:
            if header is not None:
                with open(os.path.join(HEADERS[header], header)) as f:
                    text = f.read()
                self.assertIn(old, text)
                with open(os.path.join(tmp, header), "w") as f:
                    f.write(text.replace(old, new))
            includes = [tmp] + [os.path.join(RUNTIME, d)
                                for d in ("include", os.path.join("dos", "bcc"), "src", "dos")]
            layout_i = os.path.join(tmp, "layout.i")
            layout_s = os.path.join(tmp, "layout.s")
            subprocess.run([os.environ["BCC_CPP"], "-0", "-A", "-Dconst=", "-Dvolatile="]
                           + ["-I" + d for d in includes]
                           + [os.path.join(RUNTIME, "dos", "bcc", "layout.c"), "-o", layout_i],
                           check=True)
            subprocess.run([os.environ["BCC"], "-ansi", "-0", "-C-c", "-S", layout_i,
                            "-o", layout_s], check=True)
            run = subprocess.run([sys.executable, CHECK, layout_s] + ASSEMBLY,
                                 stderr=subprocess.PIPE, universal_newlines=True)
            return run.returncode, run.stderr

    def test_the_c_as_it_is_passes(self):
        self.assertEqual(self.check(), (0, ""))

    def test_a_moved_field_stops_it_by_name(self):
        cases = [
            ("stdio_impl.h", "\tunsigned int size;\t/* of buf */\n\tunsigned int pos;",
             "\tunsigned int pos;\n\tunsigned int size;\t/* of buf */",
             ["FILE_pos = 8 here, but runtime/src/stdio_impl.h puts FILE's pos at 6",
              "FILE_size = 6 here, but runtime/src/stdio_impl.h puts FILE's size at 8"]),
            ("stdio_impl.h", "\tint fd;\n", "\tint fd;\n\tint lock;\n",
             ["FILE's flags at 4", "FILE's len at 12"]),
            ("dos_regs.h", "ax, bx, cx, dx;", "ax, cx, bx, dx;",
             ["REGS_bx = 2 here, but runtime/dos/dos_regs.h puts struct dos_regs's bx at 4"]),
        ]
        for header, old, new, messages in cases:
            with self.subTest(new=new):
                status, errors = self.check(header, old, new)
                self.assertEqual(status, 1)
                for message in messages:
                    self.assertIn(message, errors)

    def test_a_changed_flag_stops_it_by_name(self):
        for flag, value in (("F_READ", "0x01"), ("F_TEXT", "0x10"), ("F_UNBUF", "0x40")):
            with self.subTest(flag=flag):
                status, errors = self.check("stdio_impl.h", f"#define {flag}\t\t{value}",
                                            f"#define {flag}\t\t0x100")
                self.assertEqual(status, 1)
                self.assertIn(f"{flag} = ${value[2:]} here, but runtime/src/stdio_impl.h "
                              "makes it 0x100", errors)


if __name__ == "__main__":
    unittest.main()
