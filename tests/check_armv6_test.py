"""tools/check-armv6 on small programs linked here by the armel compiler
(CC, OBJDUMP, AS): ARMv6KZ and VFPv2 code in ARM and Thumb passes, each
later instruction fails with its place and function named, words that
a mapping symbol marks as data are not read as code, the allowed
functions alone may hold a later one, and a stripped program is
refused.  The built programs are checked by their own build."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHECK = os.path.join(ROOT, "tools", "check-armv6")
CC, OBJDUMP, AS = (os.environ.get(name, "") for name in ("CC", "OBJDUMP", "AS"))

# What an ARM1176JZF-S runs, as the assembler takes it for that
# processor: the check must pass all of it.
ARMV6 = r"""
	.arm
	mov r0, r1
	mov r0, r0
	add r0, r1, r2, lsl #3
	ldr r0, [pc, #8]
	ldrd r2, r3, [r1]
	ldrexb r3, [r1]
	strex r2, r3, [r1]
	clz r0, r1
	smulbb r0, r1, r2
	rev r0, r1
	uxtb r0, r1
	sel r0, r1, r2
	pld [r1]
	mcr p15, 0, r0, c7, c10, 5
	vadd.f64 d0, d1, d2
	vldmia r0, {d0-d15}
	vmrs r0, fpscr
	bl 1f
	blx 2f
1:	bx lr
	udf #0
	.thumb
2:	movs r0, #1
	adds r0, r1, r2
	ldr r0, [r1, #4]
	push {r4, lr}
	pop {r4, pc}
	bl 3f
	b 3f
	mov r8, r8
3:	bx lr
"""

# One for each later family: what the check must refuse.
LATER = [
    ("movw, ARMv6T2", ".arm\n\tmovw r0, #0x1234"),
    ("ubfx, ARMv6T2", ".arm\n\tubfx r0, r1, #1, #3"),
    ("dmb, ARMv7", ".arm\n\tdmb ish"),
    ("pli, ARMv7", ".arm\n\tpli [r1]"),
    ("udiv, ARMv7VE", ".arm\n\tudiv r0, r1, r2"),
    ("lda, ARMv8", ".arm\n\t.arch armv8-a\n\tlda r0, [r1]\n\t.arch armv7ve"),
    ("VFPv3 immediate", ".arm\n\tvmov.f32 s0, #1.0"),
    ("VFP d16-d31", ".arm\n\tvldmia r0, {d16-d31}"),
    ("VFPv4 fused", ".arm\n\tvfma.f64 d0, d1, d2"),
    ("NEON", ".arm\n\tvadd.i32 d0, d1, d2"),
    ("Thumb-2 movw", ".thumb\n\tmovw r0, #5"),
    ("Thumb-2 cbz", ".thumb\n\tcbz r0, 1f\n\tnop\n1:"),
    ("Thumb-2 wide add", ".thumb\n\tadd.w r0, r1, #0x1000"),
]


def link(directory, code, function="planted", strip=False):
    """A program of the ARMv6 code, then code in a function of its own,
    assembled for any ARM."""
    source = os.path.join(directory, "program.S")
    program = os.path.join(directory, "program")
    with open(source, "w") as f:
        f.write("\t.syntax unified\n\t.arch armv7ve\n\t.fpu neon-vfpv4\n\t.text\n"
                "\t.global _start\n_start:\n%s\n"
                "\t.balign 4\n\t.arm\n\t.type %s, %%function\n%s:\n%s\n"
                "\t.balign 4\n\t.arm\n\tbx lr\n" % (ARMV6, function, function, code))
    command = [CC, "-nostdlib", "-static", "-o", program, source]
    if strip:
        command.append("-s")
    subprocess.run(command, check=True)
    return program


def check(program, *options):
    return subprocess.run([sys.executable, CHECK] + list(options) + [OBJDUMP, AS, program],
                          stderr=subprocess.PIPE, universal_newlines=True)


@unittest.skipUnless(CC and OBJDUMP and AS, "the armel compiler is not found here")
class CheckArmv6(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        self.dir = self.work.name

    def tearDown(self):
        self.work.cleanup()

    def test_armv6_code_passes(self):
        run = check(link(self.dir, ""))
        self.assertEqual(run.stderr, "")
        self.assertEqual(run.returncode, 0)

    def test_each_later_instruction_fails_at_its_place(self):
        for name, code in LATER:
            with self.subTest(name):
                program = link(self.dir, code)
                run = check(program)
                self.assertEqual(run.returncode, 1)
                first = next(line.split()[0] for line in code.split("\n")
                             if line.strip() and not line.strip().startswith("."))
                self.assertRegex(run.stderr, r"check-armv6: %s: 0x[0-9a-f]+ \(planted\): "
                                 r"[0-9a-f ]+ %s" % (program, first.replace(".", r"\.")))

    def test_words_marked_as_data_are_not_code(self):
        # A literal pool holding dmb's and movw's encodings.
        run = check(link(self.dir, ".arm\n\tldr r0, 1f\n\tbx lr\n1:\t.word 0xf57ff05b\n"
                                   "\t.word 0xe3010234\n"))
        self.assertEqual(run.stderr, "")
        self.assertEqual(run.returncode, 0)

    def test_only_the_allowed_functions_hold_later_code(self):
        code = ".arm\n\tvldmia r0, {d16-d31}"
        self.assertEqual(check(link(self.dir, code, function="__longjmp")).returncode, 0)
        self.assertEqual(check(link(self.dir, code, function="longjmp")).returncode, 1)

    def test_stripped_program_is_refused(self):
        run = check(link(self.dir, "", strip=True))
        self.assertEqual(run.returncode, 1)
        self.assertIn("no mapping symbols", run.stderr)

    def test_refused_program_is_removed_on_request(self):
        program = link(self.dir, LATER[0][1])
        self.assertEqual(check(program, "--remove-refused").returncode, 1)
        self.assertFalse(os.path.exists(program))
        program = link(self.dir, "")
        self.assertEqual(check(program, "--remove-refused").returncode, 0)
        self.assertTrue(os.path.exists(program))


if __name__ == "__main__":
    unittest.main()
