"""The instructions of a flat image as objdump decodes them, read by
tools/check-8086, check-int24 and check-386."""
import subprocess


def decode(path, machine, base, start, stop, intel=False):
    """(address, bytes, text) of each instruction that objdump decodes
    from start up to stop in the file path, loaded at base; machine is
    objdump's, i8086 or i386.  A line of bytes without an instruction
    gives text ""."""
    command = ["objdump", "-D", "-b", "binary", "-m", machine]
    if intel:
        command += ["-M", "intel"]
    command += ["--adjust-vma=%#x" % base, "--insn-width=16",
                "--start-address=%#x" % start, "--stop-address=%#x" % stop, path]
    out = subprocess.run(command, stdout=subprocess.PIPE, universal_newlines=True,
                         check=True).stdout
    insns = []
    for line in out.splitlines():
        parts = line.split("\t")
        if len(parts) < 2 or not parts[0].strip().endswith(":"):
            continue
        try:
            address = int(parts[0].strip()[:-1], 16)
            code = bytes(int(b, 16) for b in parts[1].split())
        except ValueError:
            continue
        insns.append((address, code, parts[2].strip() if len(parts) > 2 else ""))
    return insns
