#!/usr/bin/env python3
"""Tests of tools/lxwrite.py, the OS/2 LX writer.

A small program in assembly is linked twice, at two different places.
The LX file written from the first link is read back by a reader of the
format written here, its objects loaded where the second link put them
and its fixups applied a page at a time, as an OS/2 loader does: the
result must be the second link's bytes.  That checks the header, the
object and page tables and every fixup record, a fixup across a page
boundary included.  Then the writer must refuse what it cannot write,
and leave an existing output alone.

Given PLIMB_EXE, the OS/2 program the build made (with its ELF file
beside it, PLIMB.EXE.elf), that file is read the same way: loaded where
it was linked, it must be the linked program, and import nothing but
the DOSCALLS functions the runtime declares, with a stack size that
fits its stack.  Given DOSBOX, a program started on DOS must say on
standard error that it needs OS/2 and end with status 2 (DOSRUN, the
DOS tests' runner, shows the two apart), which a batch file's
IF ERRORLEVEL 2 sees.

    lxwrite_test.py [-v]     (LXWRITE names the writer, default ../tools)
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LXWRITE = os.environ.get("LXWRITE", os.path.join(HERE, "..", "tools", "lxwrite.py"))

# A stack of 4 KiB, from __stack_bottom up to __stack_top.
STACK = """
	.globl	__stack_bottom
__stack_bottom:
	.fill	4096, 1, 0"""

# Calls to imports, addresses from code to data and back, a relative
# reference from code to data, a pointer that straddles the data's first
# page boundary and one past 64 KiB into the object (a 32-bit target
# offset), an import's address with an 8-bit ordinal; at the data's
# end, the stack.
PROGRAM = r"""
	.text
	.globl	_start
_start:
	call	DOSCALLS.282
	movl	$word, %eax
	call	helper
	call	DOSCALLS.234
helper:
	movl	far, %ecx
	ret
	.long	word - .
	.long	0x12345678

	.data
word:	.long	_start
	.long	DOSCALLS.1
	.fill	4094 - 8, 1, 0xaa
straddle:
	.long	word + 8
	.long	helper

	.bss
	.fill	0x12000, 1, 0
far:	.long	0
""" + STACK + """
	.globl	__stack_top
__stack_top:
"""

LINK_SCRIPT = """
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
PHDRS {{ code PT_LOAD; data PT_LOAD; }}
SECTIONS
{{
	. = {code:#x};
	.text : {{ *(.text) }} :code
	. = {data:#x};
	.data : {{ *(.data) }} :data
	.init_array : {{ *(.init_array) }} :data
	.bss (NOLOAD) : {{ *(.bss) }} :data
	/DISCARD/ : {{ *(.note.*) }}
}}
"""

IMPORTS = {1: 0x7000_0010, 234: 0x7000_0234, 282: 0x7000_0282}


def run(*args):
    return subprocess.run(args, capture_output=True, text=True)


def link(directory, name, source, code, data):
    src = os.path.join(directory, name + ".s")
    obj = os.path.join(directory, name + ".o")
    script = os.path.join(directory, name + ".ld")
    elf = os.path.join(directory, name + ".elf")
    with open(src, "w") as f:
        f.write(source)
    with open(script, "w") as f:
        f.write(LINK_SCRIPT.format(code=code, data=data))
    subprocess.run(["as", "--32", "-o", obj, src], check=True)
    subprocess.run(["ld", "-m", "elf_i386", "-q", "--unresolved-symbols=ignore-all",
                    "-T", script, "-o", elf, obj], check=True)
    return elf


def segments(path):
    """The loadable segments of an ELF file: (address, bytes, size)."""
    with open(path, "rb") as f:
        data = f.read()
    phoff, = struct.unpack_from("<I", data, 28)
    phentsize, phnum = struct.unpack_from("<HH", data, 42)
    result = []
    for i in range(phnum):
        p_type, offset, vaddr, _, filesz, memsz, _, _ = struct.unpack_from(
            "<IIIIIIII", data, phoff + i * phentsize)
        if p_type == 1:
            result.append((vaddr, data[offset:offset + filesz], memsz))
    return result


class Lx:
    """An LX file as a loader sees it."""

    def __init__(self, data):
        self.data = data
        self.at = struct.unpack_from("<I", data, 0x3C)[0]
        self.header = data[self.at:self.at + 0xC4]

    def field(self, offset, fmt="<I"):
        return struct.unpack_from(fmt, self.header, offset)[0]

    def table(self, offset):
        return self.at + self.field(offset)

    def objects(self):
        start = self.table(0x40)
        return [struct.unpack_from("<IIIIII", self.data, start + 24 * i)
                for i in range(self.field(0x44))]

    def page(self, number):
        """Page `number` (1-based): its bytes in the file."""
        offset, size, flags = struct.unpack_from("<IHH", self.data,
                                                 self.table(0x48) + 8 * (number - 1))
        assert flags == 0, "only plain pages are written"
        start = self.field(0x80) + (offset << self.field(0x2C))
        return self.data[start:start + size]

    def records(self, number):
        """The fixup records of page `number`: (source type, offset,
        target), the target ("internal", object, offset) or ("import",
        module, ordinal)."""
        pages = self.table(0x68)
        records = self.table(0x6C)
        first, end = struct.unpack_from("<II", self.data, pages + 4 * (number - 1))
        at, end = records + first, records + end
        result = []
        while at < end:
            src, flags, srcoff = struct.unpack_from("<BBh", self.data, at)
            at += 4
            assert src in (7, 8) and flags & ~0xD3 == 0, (src, flags)
            number_ = self.data[at]
            at += 1
            if flags & 3 == 0:
                fmt = "<I" if flags & 0x10 else "<H"
                kind = "internal"
            else:
                assert flags & 3 == 1
                fmt = "<B" if flags & 0x80 else "<H"
                kind = "import"
            value, = struct.unpack_from(fmt, self.data, at)
            at += struct.calcsize(fmt)
            result.append((src, srcoff, (kind, number_, value)))
        return result

    def names(self, start, count=None):
        out = []
        while count is None or len(out) < count:
            n = self.data[start]
            if n == 0 and count is None:
                break
            out.append(self.data[start + 1:start + 1 + n].decode())
            start += 1 + n + (2 if count is None else 0)
        return out

    def load(self, bases, imports):
        """The objects' memory with the objects at `bases`, fixed up a
        page at a time: a fixup writes only its bytes in that page."""
        memory = []
        for (size, _, _, first, count, _), base in zip(self.objects(), bases):
            image = bytearray(size)
            for i in range(count):
                page = self.page(first + i)
                image[i * 4096:i * 4096 + len(page)] = page
            memory.append(image)
        for index, (_, _, _, first, count, _) in enumerate(self.objects()):
            image = memory[index]
            for i in range(count):
                for src, srcoff, (kind, number, value) in self.records(first + i):
                    target = bases[number - 1] + value if kind == "internal" else imports[value]
                    where = bases[index] + i * 4096 + srcoff
                    if src == 8:
                        target -= where + 4
                    field = struct.pack("<I", target & 0xFFFFFFFF)
                    for k in range(4):
                        if 0 <= srcoff + k < 4096:
                            image[i * 4096 + srcoff + k] = field[k]
        return memory


class Writer(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.dir = self.scratch.name

    def tearDown(self):
        self.scratch.cleanup()

    def write(self, elf, name="LXTEST.EXE", message="lxtest: needs OS/2"):
        out = os.path.join(self.dir, name)
        return run(sys.executable, LXWRITE, "--dos-message", message, elf, out), out


class Program(Writer):
    def setUp(self):
        super().setUp()
        self.elf = link(self.dir, "a", PROGRAM, 0x10000, 0x20000)
        result, out = self.write(self.elf)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            self.lx = Lx(f.read())

    def test_loaded_elsewhere_it_is_the_program_linked_there(self):
        moved = link(self.dir, "b", PROGRAM, 0x50000, 0x90000)
        expected = segments(moved)
        memory = self.lx.load([0x50000, 0x90000], IMPORTS)
        self.assertEqual(len(memory), 2)
        for image, (base, data, size) in zip(memory, expected):
            self.assertEqual(len(image), size)
            want = bytearray(data) + bytearray(size - len(data))
            # What the link left at the imports' places the loader
            # replaces: the calls' targets and the import's address.
            if base == 0x50000:
                for call, ordinal in ((0, 282), (15, 234)):
                    struct.pack_into("<I", want, call + 1,
                                     IMPORTS[ordinal] - (base + call + 5))
            else:
                struct.pack_into("<I", want, 4, IMPORTS[1])
            self.assertEqual(bytes(image), bytes(want))

    def test_header_and_tables(self):
        lx = self.lx
        self.assertEqual(lx.data[:2], b"MZ")
        self.assertIn(b"lxtest: needs OS/2\r\n", lx.data[:lx.at])
        self.assertEqual(lx.header[:4], b"LX\0\0")
        self.assertEqual([lx.field(8, "<H"), lx.field(10, "<H")], [2, 1])  # 386, OS/2
        self.assertEqual(lx.field(0x10), 0x200)  # windowed text mode, fixups kept
        # The stack: its top in the data object, its size, and that object
        # as the automatic data, with no heap added to it.
        self.assertEqual([lx.field(0x94), lx.field(0xA8), lx.field(0xAC)], [2, 0, 4096])
        self.assertEqual(lx.field(0x28), 4096)
        objects = lx.objects()
        self.assertEqual([(o[1], o[2]) for o in objects], [(0x10000, 0x2005), (0x20000, 0x2003)])
        self.assertEqual([o[3:5] for o in objects], [(1, 1), (2, 2)])
        self.assertEqual(lx.field(0x14), 3)
        self.assertEqual([lx.field(0x18), lx.field(0x1C)], [1, 0])
        self.assertEqual([lx.field(0x20), lx.field(0x24)], [2, objects[1][0]])
        self.assertEqual(lx.names(lx.table(0x58)), ["LXTEST"])
        self.assertEqual(lx.data[lx.table(0x5C)], 0)  # no entries
        self.assertEqual(lx.names(lx.table(0x70), lx.field(0x74)), ["DOSCALLS"])
        self.assertEqual(lx.field(0x78), lx.field(0x68) + lx.field(0x30))  # no names imported
        self.assertEqual(lx.names(lx.field(0x88)), ["LXTEST"])
        self.assertEqual(lx.field(0x38), lx.field(0x68) - lx.field(0x40))

    def test_fixup_across_a_page_boundary_is_in_both_pages(self):
        straddle = ("internal", 2, 8)
        first = [r for r in self.lx.records(2) if r[2] == straddle]
        second = [r for r in self.lx.records(3) if r[2] == straddle]
        self.assertEqual(first, [(7, 4094, straddle)])
        self.assertEqual(second, [(7, -2, straddle)])
        # Imports come first in a page's records.
        kinds = [r[2][0] for r in self.lx.records(1)]
        self.assertEqual(kinds, sorted(kinds, key=lambda k: k != "import"))


class Refusals(Writer):
    # What, the program, its data's place, and the message.
    CASES = [
        ("16-bit relocation", PROGRAM + "\t.data\n\t.word DOSCALLS.5\n", 0x20000, "R_386_16"),
        ("undefined symbol that is no import", PROGRAM + "\t.text\n\tcall printf\n", 0x20000,
         "undefined symbol printf"),
        ("constructor table", PROGRAM + "\t.section .init_array,\"aw\"\n\t.long _start\n",
         0x20000, "section .init_array"),
        ("call to a fixed address", PROGRAM + "\t.text\n\tcall 0x1234\n", 0x20000,
         "fixed address"),
        ("object past 512 MiB", PROGRAM, 0x1FFF0000, "outside"),
        ("no stack bottom", PROGRAM.replace(STACK, "\t.fill 4096, 1, 0"), 0x20000,
         "no __stack_bottom: the stack's size is not known"),
        ("stack bottom above its top",
         PROGRAM.replace(STACK, "\t.fill 4096, 1, 0") + "\t.long 0\n\t.globl __stack_bottom\n"
         "__stack_bottom:\n", 0x20000, "is not below __stack_top"),
        # 128 KiB: its third byte is 2.
        ("stack size OS/2 2.0 mishandles", PROGRAM.replace(STACK, STACK.replace("4096", "0x20000")),
         0x20000, "a stack of 0x20000 bytes, whose third byte is 2, which OS/2 2.0 mishandles"),
    ]
    # What, and the message for DOS that the stub cannot say.
    DOS_MESSAGES = [
        ("a tab", "needs\tOS/2", "printable ASCII"),
        ("256 characters", "x" * 256, "at most 255 characters"),
    ]

    def test_refused_with_a_message_and_nothing_written(self):
        out = os.path.join(self.dir, "OLD.EXE")
        cases = [(what, source, data, "lxtest: needs OS/2", message)
                 for what, source, data, message in self.CASES]
        cases += [(what, PROGRAM, 0x20000, dos_message, message)
                  for what, dos_message, message in self.DOS_MESSAGES]
        for what, source, data, dos_message, message in cases:
            with self.subTest(what):
                elf = link(self.dir, "r", source, 0x10000, data)
                with open(out, "wb") as f:
                    f.write(b"old")
                result, _ = self.write(elf, "OLD.EXE", dos_message)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
                self.assertEqual(result.stderr.count("\n"), 1, result.stderr)
                with open(out, "rb") as f:
                    self.assertEqual(f.read(), b"old")
                self.assertEqual([n for n in os.listdir(self.dir) if n.startswith(".")], [])


    def test_segment_past_the_end_of_the_file_is_refused(self):
        elf = link(self.dir, "r", PROGRAM, 0x10000, 0x20000)
        with open(elf, "rb") as f:
            data = bytearray(f.read())
        phoff, = struct.unpack_from("<I", data, 28)
        phentsize, = struct.unpack_from("<H", data, 42)
        data_segment = phoff + phentsize  # the second, after the code's
        offset, = struct.unpack_from("<I", data, data_segment + 4)
        struct.pack_into("<I", data, data_segment + 16, len(data) - offset + 16)
        with open(elf, "wb") as f:
            f.write(data)
        result, out = self.write(elf)
        self.assertEqual(result.returncode, 1)
        self.assertIn("segment at 0x20000 runs past the end of the file", result.stderr)
        self.assertFalse(os.path.exists(out))


# The runtime's imports (runtime/os2/os2api.h).
DOSCALLS = {212, 224, 234, 257, 273, 281, 282}


@unittest.skipUnless(os.environ.get("PLIMB_EXE"), "PLIMB_EXE names no OS/2 program")
class BuiltProgram(unittest.TestCase):
    def test_loaded_where_linked_it_is_the_linked_program(self):
        path = os.environ["PLIMB_EXE"]
        with open(path, "rb") as f:
            lx = Lx(f.read())
        objects = lx.objects()
        self.assertEqual([o[2] for o in objects], [0x2005, 0x2003])
        self.assertEqual(lx.names(lx.table(0x70), lx.field(0x74)), ["DOSCALLS"])
        imported = set()
        for (_, base, _, first, count, _) in objects:
            for i in range(count):
                for src, srcoff, (kind, number, value) in lx.records(first + i):
                    if kind == "import":
                        self.assertEqual((src, number), (8, 1))
                        imported.add(value)
        self.assertLessEqual(imported, DOSCALLS)
        self.assertIn(234, imported)
        fake = {n: 0x7000_0000 + n for n in DOSCALLS}
        memory = lx.load([o[1] for o in objects], fake)
        for image, (base, data, size) in zip(memory, segments(path + ".elf")):
            want = bytearray(data) + bytearray(size - len(data))
            # The calls to imports are the loader's to make.
            for at in range(len(image) - 4):
                target = struct.unpack_from("<I", image, at)[0] + base + at + 4
                if target & 0xFFFFFFFF in fake.values():
                    want[at:at + 4] = image[at:at + 4]
            self.assertEqual(bytes(image), bytes(want))

    def test_header_gives_the_stack_as_linked(self):
        path = os.environ["PLIMB_EXE"]
        with open(path, "rb") as f:
            lx = Lx(f.read())
        symbols = {}
        for line in run("nm", "--defined-only", path + ".elf").stdout.splitlines():
            value, _, name = line.split()
            symbols[name] = int(value, 16)
        data = lx.objects()[1]
        self.assertEqual(lx.field(0x10), 0x200)
        self.assertEqual([lx.field(0x20), lx.field(0x24)], [2, symbols["__stack_top"] - data[1]])
        self.assertEqual(lx.field(0xAC), symbols["__stack_top"] - symbols["__stack_bottom"])
        self.assertLessEqual(lx.field(0xAC), lx.field(0x24))
        self.assertEqual([lx.field(0x94), lx.field(0xA8)], [2, 0])


def run_on_dos(work, files, batch):
    """Runs the batch lines in DOSBox, C: being work/c with the files
    (name and bytes) in it; returns work/c."""
    c = os.path.join(work, "c")
    os.makedirs(os.path.join(work, "home"))
    os.makedirs(c)
    for name, data in files.items():
        with open(os.path.join(c, name), "wb") as f:
            f.write(data)
    with open(os.path.join(c, "RUN.BAT"), "wb") as f:
        f.write(("@ECHO OFF\r\n" + "".join(line + "\r\n" for line in batch)).encode())
    conf = os.path.join(work, "dosbox.conf")
    with open(conf, "w") as f:
        f.write("[mixer]\nnosound=true\n[autoexec]\nmount c %s\nc:\ncall RUN.BAT\nexit\n" % c)
    env = dict(os.environ, HOME=os.path.join(work, "home"),
               SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([os.environ["DOSBOX"], "-conf", conf], env=env, timeout=60,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return c


def read(path):
    with open(path, "rb") as f:
        return f.read()


@unittest.skipUnless(os.environ.get("DOSBOX"), "DOSBOX names no dosbox")
class OnDos(Writer):
    """Started on DOS, the writer's small program and the built
    PLIMB.EXE fail as a DOS program that cannot run there does."""

    # A $ ends the text of DOS's call for strings, which the stub must
    # not use: a batch file could not tell its output from the listing.
    MESSAGE = "lxtest: needs OS/2, not $5 DOS"

    def setUp(self):
        super().setUp()
        result, out = self.write(link(self.dir, "a", PROGRAM, 0x10000, 0x20000),
                                 message=self.MESSAGE)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.programs = {"LXTEST.EXE": (read(out), self.MESSAGE)}
        if os.environ.get("PLIMB_EXE"):
            self.programs["PLIMB.EXE"] = (read(os.environ["PLIMB_EXE"]),
                                          "plimb: needs OS/2 2.0 or later")

    @unittest.skipUnless(os.environ.get("DOSRUN"), "DOSRUN names no DOSRUN.EXE")
    def test_message_on_standard_error_and_status_2(self):
        files = {name: data for name, (data, _) in self.programs.items()}
        files["DOSRUN.EXE"] = read(os.environ["DOSRUN"])
        batch = ["DOSRUN.EXE {0}.OUT {0}.ERR {0}.RC {0}.EXE USERS.DAT".format(name[:-4])
                 for name in self.programs]
        c = run_on_dos(os.path.join(self.dir, "dos"), files, batch)
        for name, (_, message) in self.programs.items():
            with self.subTest(name):
                stem = os.path.join(c, name[:-4])
                self.assertEqual(read(stem + ".RC"), b"2")
                self.assertEqual(read(stem + ".OUT"), b"")
                self.assertEqual(read(stem + ".ERR"), message.encode() + b"\r\n")

    def test_a_batch_file_sees_the_failure(self):
        # The check that README.md gives a sysop.
        batch = []
        for name in self.programs:
            batch += ["%s USERS.DAT > %s.TXT" % (name, name[:-4]),
                      "IF ERRORLEVEL 2 ECHO failed> %s.EL2" % name[:-4]]
        c = run_on_dos(os.path.join(self.dir, "dos"),
                       {name: data for name, (data, _) in self.programs.items()}, batch)
        for name in self.programs:
            with self.subTest(name):
                stem = os.path.join(c, name[:-4])
                self.assertEqual(read(stem + ".TXT"), b"")
                self.assertEqual(read(stem + ".EL2"), b"failed\r\n")


if __name__ == "__main__":
    unittest.main()
