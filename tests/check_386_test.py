"""tools/check-386 on small programs linked as the OS/2 PLIMB.EXE is
(runtime/os2/os2.ld, then tools/lxwrite.py): every 386 and 387
instruction passes, each later family fails with its place named,
constants behind the code are not read as code, bytes in a code section
that are no whole instruction fail, and a file that is no LX executable
is refused.  Then the built program, where the build gives it
(PLIMB_OS2_EXE), passes."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CHECK = os.path.join(ROOT, "tools", "check-386")
LXWRITE = os.path.join(ROOT, "tools", "lxwrite.py")

# Every 386 and 387 instruction in its forms, assembled under the
# assembler's own 386 and 387 limits (.arch i386, .387), which refuse
# anything later: what the check must pass.
CORPUS_386 = r"""
	.arch i386
	.intel_syntax noprefix
	aaa
	aad
	aam
	aas
	daa
	das
	adc eax, 1
	add al, 1
	and ecx, edx
	or cx, 5
	xor bl, bl
	sub esp, 8
	sbb eax, eax
	cmp BYTE PTR [ebx], 3
	test eax, 0x100
	inc ax
	dec DWORD PTR [esi]
	neg eax
	not cx
	mul ecx
	imul ebx
	imul eax, ebx
	imul eax, ebx, 10
	div bl
	idiv DWORD PTR [ebp-4]
	cbw
	cwde
	cwd
	cdq
	arpl ax, bx
	bound eax, QWORD PTR [ebx]
	bsf eax, ebx
	bsr ax, bx
	bt eax, 3
	btc eax, ebx
	btr DWORD PTR [eax], 1
	bts eax, 2
	call eax
	call DWORD PTR [eax]
	call 0x10:0x1234
	jmp eax
	jmp 0x10:0x1234
	clc
	cld
	cli
	clts
	cmc
	stc
	std
	sti
	cmpsb
	movsw
	lodsd
	stosb
	scasw
	insb
	outsd
	rep movsb
	repe cmpsb
	repne scasb
	rep stosd
	hlt
	in al, 0x60
	in eax, dx
	out dx, al
	int 0x21
	int3
	into
	iret
	ja 1f
	jae 1f
	jb 1f
	jbe 1f
	je 1f
	jne 1f
	jg 1f
	jge 1f
	jl 1f
	jle 1f
	jo 1f
	jno 1f
	jp 1f
	jnp 1f
	js 1f
	jns 1f
	jecxz 1f
	jcxz 1f
	loop 1f
	loope 1f
	loopne 1f
	jmp 1f
1:
	lahf
	sahf
	lar eax, ebx
	lsl eax, ebx
	lds esi, FWORD PTR [eax]
	les edi, FWORD PTR [eax]
	lfs esi, FWORD PTR [eax]
	lgs esi, FWORD PTR [eax]
	lss esp, FWORD PTR [eax]
	lea eax, [ebx+ecx*4+8]
	lldt ax
	sldt ax
	ltr ax
	str ax
	lmsw ax
	smsw ax
	verr ax
	verw ax
	lock add DWORD PTR [eax], 1
	lock xchg DWORD PTR [eax], ebx
	mov eax, ebx
	mov al, BYTE PTR [0x1234]
	mov ds, ax
	mov fs, ax
	mov eax, cr0
	mov cr3, eax
	mov eax, dr7
	mov dr0, eax
	mov eax, tr6
	mov tr7, eax
	movsx eax, bl
	movsx eax, WORD PTR [ebx]
	movzx ax, bl
	nop
	xchg ax, cx
	pop ds
	pop gs
	push cs
	push fs
	rcl eax, 1
	rcr eax, cl
	rol eax, 3
	ror ax, 1
	sal eax, 2
	sar eax, cl
	shl bl, 1
	shr eax, 4
	shld eax, ebx, 4
	shrd eax, ebx, cl
	seta al
	setae al
	setb al
	setbe al
	sete al
	setne al
	setg al
	setge al
	setl al
	setle al
	seto al
	setno al
	setp al
	setnp al
	sets al
	setns BYTE PTR [eax]
	wait
	xlatb
	fs mov al, [eax]
	gs mov al, [eax]
	.att_syntax
	callw 2f
	calll 2f
2:
	retw
	retl $4
	lretw
	lretl $4
	pushw $5
	pushl $1000
	pushw (%eax)
	popl (%eax)
	pushw %fs
	popl %gs
	leavew
	leavel
	enterw $8, $0
	enterl $8, $0
	iretw
	iretl
	pushfw
	popfl
	pushaw
	popal
	lgdtw (%eax)
	sidtl (%eax)
	ljmpl *(%eax)
	lcallw *(%eax)
	.intel_syntax noprefix
	.arch .387
	f2xm1
	fabs
	fadd st, st(1)
	fadd QWORD PTR [eax]
	faddp st(1), st
	fbld TBYTE PTR [eax]
	fbstp TBYTE PTR [eax]
	fchs
	fclex
	fnclex
	fcom st(1)
	fcomp QWORD PTR [eax]
	fcompp
	fcos
	fdecstp
	fdiv DWORD PTR [eax]
	fdivp st(1), st
	fdivr st, st(1)
	fdivrp st(1), st
	ffree st(1)
	fiadd WORD PTR [eax]
	ficom WORD PTR [eax]
	ficomp DWORD PTR [eax]
	fidiv WORD PTR [eax]
	fidivr DWORD PTR [eax]
	fild QWORD PTR [eax]
	fimul DWORD PTR [eax]
	fincstp
	finit
	fninit
	fist WORD PTR [eax]
	fistp QWORD PTR [eax]
	fisub WORD PTR [eax]
	fisubr DWORD PTR [eax]
	fld st(1)
	fld TBYTE PTR [eax]
	fld1
	fldcw WORD PTR [eax]
	fldenv [eax]
	fldl2e
	fldl2t
	fldlg2
	fldln2
	fldpi
	fldz
	fmul QWORD PTR [eax]
	fmulp st(1), st
	fnop
	fpatan
	fprem
	fprem1
	fptan
	frndint
	frstor [eax]
	fsave [eax]
	fnsave [eax]
	fscale
	fsin
	fsincos
	fsqrt
	fst DWORD PTR [eax]
	fstp st(1)
	fstcw WORD PTR [eax]
	fnstcw WORD PTR [eax]
	fstenv [eax]
	fnstenv [eax]
	fstsw ax
	fnstsw WORD PTR [eax]
	fsub st, st(1)
	fsubp st(1), st
	fsubr st, st(1)
	fsubrp st(1), st
	ftst
	fucom st(1)
	fucomp st(1)
	fucompp
	fxam
	fxch st(1)
	fxtract
	fyl2x
	fyl2xp1
	ret
"""

# Each family of later instructions, and the undocumented opcodes.
LATER = [
    ("486", ["bswap eax", "cmpxchg [ebx], ecx", "xadd [ebx], ecx", "invd", "wbinvd",
             "invlpg [eax]", "mov eax, tr4"]),
    ("Pentium", ["cpuid", "rdtsc", "rdmsr", "wrmsr", "cmpxchg8b [eax]", "rsm",
                 "mov cr4, eax"]),
    ("P6", ["cmovne eax, ebx", "rdpmc", "ud2", "sysenter", "nop DWORD PTR [eax]"]),
    ("x87 after the 387", ["fcomi st, st(1)", "fucomip st, st(1)", "fcmovbe st, st(1)",
                           "fisttp DWORD PTR [eax]", "ffreep st(1)", "fxsave [eax]"]),
    ("MMX", ["emms", "paddb mm0, mm1", "movd mm0, eax"]),
    ("3DNow!", ["femms", "pfadd mm0, mm1"]),
    ("SSE", ["movaps xmm0, xmm1", "xorps xmm0, xmm0", "prefetchnta [eax]", "sfence",
             "ldmxcsr [eax]"]),
    ("SSE2", ["movsd xmm0, QWORD PTR [eax]", "mfence", "pause", "clflush [eax]"]),
    ("SSE3 and later", ["lddqu xmm0, [eax]", "pshufb xmm0, xmm1", "popcnt eax, ebx",
                        "crc32 eax, bl", "lzcnt eax, ebx", "tzcnt eax, ebx",
                        "movbe eax, [ebx]"]),
    ("VEX", ["vaddps ymm0, ymm1, ymm2", "andn eax, ebx, ecx"]),
    ("later still", ["endbr32", "syscall", "xgetbv", "rdrand eax", "bnd jmp eax",
                     "notrack jmp eax"]),
    ("undocumented", [".byte 0xd6", ".byte 0xf1", ".byte 0x0f, 0x07"]),
]


def tool(*command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          universal_newlines=True)


def link(directory, start, planted=()):
    """A program of the code start (at _start) and of each piece of code
    in planted, each in a section of its own, at planted0, planted1 ...,
    an LX file as os2.ld and lxwrite.py make it: (image, map)."""
    source = os.path.join(directory, "t.s")
    with open(source, "w") as f:
        f.write("\t.code32\n\t.section .text, \"ax\"\n\t.globl _start\n_start:\n%s\n"
                % start)
        for i, code in enumerate(planted):
            f.write("\t.section .text.planted%d, \"ax\"\n\t.globl planted%d\nplanted%d:\n"
                    "\t.intel_syntax noprefix\n%s\n\tret\n" % (i, i, i, code))
        # Constants behind the code: cpuid's bytes.
        f.write("\t.section .rodata\n\t.byte 0x0f, 0xa2\n")
    obj, image = os.path.join(directory, "t.o"), os.path.join(directory, "T.EXE")
    elf = image + ".elf"
    for command in (["as", "--32", source, "-o", obj],
                    ["ld", "-m", "elf_i386", "-q", "-T", os.path.join(ROOT, "runtime", "os2/os2.ld"),
                     "-Map=" + image + ".map", obj, "-o", elf],
                    [sys.executable, LXWRITE, elf, image]):
        run = tool(*command)
        if run.returncode != 0:
            raise AssertionError("%s failed: %s" % (" ".join(command), run.stderr))
    return image, image + ".map"


class Check386(unittest.TestCase):
    def check(self, start, planted=(), *options):
        with tempfile.TemporaryDirectory() as d:
            image, map_path = link(d, start, planted)
            run = tool(sys.executable, CHECK, *options, image, map_path)
            return run.returncode, run.stderr, os.path.exists(image)

    def test_386_and_387_code_passes(self):
        self.assertEqual(self.check(CORPUS_386)[:2], (0, ""))

    def test_each_later_instruction_fails_at_its_place(self):
        # Each in a function of its own, after a nop: one report each.
        planted = [(family, instruction) for family, instructions in LATER
                   for instruction in instructions]
        status, errors, _ = self.check("ret", ["nop\n" + i for _, i in planted])
        self.assertEqual(status, 1)
        lines = errors.splitlines()
        self.assertEqual(len(lines), len(planted), errors)
        for i, (family, instruction) in enumerate(planted):
            with self.subTest(family=family, instruction=instruction):
                self.assertIn("(planted%d+0x1): " % i, lines[i])

    def test_refused_program_is_removed_on_request(self):
        self.assertEqual(self.check("ret", ["cpuid"], "--remove-refused")[::2], (1, False))
        self.assertEqual(self.check("ret", [], "--remove-refused")[::2], (0, True))

    def test_data_in_a_code_section_fails(self):
        # A message behind the code: its last bytes, read as an
        # instruction, run past the section's end.
        status, errors, _ = self.check("ret\n\t.ascii \"Not enough memory\\r\\n\"")
        self.assertEqual(status, 1)
        self.assertIn("runs past the end of .text", errors)
        # A mov's first byte alone before the next function.
        status, errors, _ = self.check(
            "ret\n\t.byte 0xb8\n\t.globl next\nnext:\n\tnop\n\tnop\n\tnop\n\tret")
        self.assertEqual(status, 1)
        self.assertIn("(_start+0x1): ", errors)
        self.assertIn("runs into next", errors)


    def test_a_file_that_is_no_lx_executable_is_refused(self):
        # A flat image, such as a .COM, whatever its code.
        with tempfile.TemporaryDirectory() as d:
            image, map_path = link(d, "ret")
            with open(image, "wb") as f:
                f.write(b"\xc3")
            run = tool(sys.executable, CHECK, image, map_path)
        self.assertEqual(run.returncode, 1)
        self.assertIn("not an MZ file", run.stderr)


class BuiltProgram(unittest.TestCase):
    def test_program_passes(self):
        program = os.environ.get("PLIMB_OS2_EXE")
        if not program:
            self.skipTest("PLIMB_OS2_EXE is not built here")
        run = tool(sys.executable, CHECK, program, program + ".map")
        self.assertEqual((run.returncode, run.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
