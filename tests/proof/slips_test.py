#!/usr/bin/env python3
"""Plants slips into a copy of src/ or runtime/ and checks that the proof
fails on each, naming the line where the slip does its harm: the value
analysis (proof.py) of slips that no listing case may reach, as an
alarm's place or a call that led to it; WP on the listing line (line.py)
of slips in its text, as the step's assertion that follows the slip; WP
on the runtime (runtime_wp.py) of slips there, as the goal left at it.  A slip whose
text the sources no longer hold fails too: the table below is then to
follow the change.

slips_test.py --frama-c PATH --why3 PATH --generated DIR"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.join(HERE, "..", "..")

# name, file, text, planted text, the line (its text) the proof must
# name, and which proof: EVA's or WP's of the line (src/), or WP's of the
# runtime (runtime/src)
SLIPS = [
    ("a line buffer one byte short", "access_listing.cpp",
     "char line[NAME_FIELD_SIZE + sizeof arrow - 1 + 3 + 1];",
     "char line[NAME_FIELD_SIZE + sizeof arrow - 1 + 3];",
     "line[n++] = '\\n';"),
    ("a search past the record's end", "user_record.h",
     "memchr(record, '\\0', NAME_FIELD_SIZE)",
     "memchr(record, '\\0', USER_RECORD_SIZE + 1)",
     "memchr(record, '\\0', USER_RECORD_SIZE + 1)"),
    ("a read of the record before it was filled", "access_listing.cpp",
     "\twhile (fread(",
     "\tlevel = record_access_level(record);\n\twhile (fread(",
     "\tlevel = record_access_level(record);\n\twhile (fread("),
    ("a line written one byte past what was built", "access_listing.cpp",
     "fwrite(line, 1, n, stdout);",
     "fwrite(line, 1, n + 1, stdout);",
     "fwrite(line, 1, n + 1, stdout);"),
    ("a pad of 29", "access_listing.cpp",
     "memset(line + n, ' ', NAME_COLUMNS - n);\n\t\tn = NAME_COLUMNS;",
     "memset(line + n, ' ', NAME_COLUMNS - 1 - n);\n\t\tn = NAME_COLUMNS - 1;",
     "/*@ assert NAME_FIELD(line, record, n); */", "wp"),
    ("a digit dropped", "access_listing.cpp",
     "\tif (level >= 10)\n\t\tline[n++] = (char)('0' + level / 10 % 10);\n",
     "",
     "/*@ assert TENS_SHOWN(line, record, level, n); */", "wp"),
    ("an arrow without its space", "access_listing.cpp",
     "arrow[] = \" -> Access: \";",
     "arrow[] = \" -> Access:\";",
     "/*@ assert ARROW_AFTER_NAME(line, record, n); */", "wp"),
    ("a word counted past the tail", "split_words.c",
     "for (; i < n; i++) {",
     "for (; i <= n; i++) {",
     "if (s[i] == '\"')", "runtime"),
    ("a store one past a stream's buffer", "fwrite_bytes.c",
     "\tif (f->pos == f->size && __flush_buffer(f) != 0)\n\t\tstatus = EOF;\n\tf->buf[f->pos++] = c;",
     "\tif (f->pos > f->size && __flush_buffer(f) != 0)\n\t\tstatus = EOF;\n\tf->buf[f->pos++] = c;",
     "f->buf[f->pos++] = c;", "runtime"),
]

# Each proof: its script's arguments, and the tree a slip is planted in.
PROOFS = {
    "eva": (["proof.py"], "src"),
    "wp": (["line.py", "--no-smoke", "--timeout", "3", "--jobs", "1"], "src"),
    "runtime": (["runtime_wp.py", "--no-smoke", "--timeout", "3", "--jobs", "1"], "runtime"),
}


def plant(work, slip, args):
    name, file, text, planted, named, proof = (slip + ("eva",))[:6]
    script, tree = PROOFS[proof]
    src = os.path.join(work, tree)
    shutil.copytree(os.path.join(TOP, tree), src)
    path = os.path.join(src, "src" if tree == "runtime" else "", file)
    with open(path) as f:
        source = f.read()
    if source.count(text) != 1:
        return "%s: %s/%s no longer holds %r once: update the slip" % (name, tree, file, text)
    source = source.replace(text, planted)
    with open(path, "w") as f:
        f.write(source)
    line = source[:source.index(named)].count("\n") + 1
    command = [os.path.join(HERE, script[0])] + script[1:] + ["--frama-c", args.frama_c]
    if proof != "eva":
        command += ["--why3", args.why3]
    if tree == "runtime":
        command += ["--runtime", src]
    else:
        command += ["--generated", args.generated, "--src", src]
    run = subprocess.run([sys.executable] + command, cwd=work, capture_output=True, text=True)
    output = run.stdout + run.stderr
    if run.returncode == 0:
        return "%s: the proof passed\n%s" % (name, output)
    place = re.compile(r"(^|/)%s:%d\b" % (re.escape(file), line))
    named = [l for l in output.splitlines() if place.search(l)]
    if not named:
        return "%s: the proof failed without naming %s:%d\n%s" % (name, file, line, output)
    print("%s: fails: %s" % (name, named[0].replace(src + "/", "")))
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frama-c", required=True)
    parser.add_argument("--why3", required=True)
    parser.add_argument("--generated", required=True)
    args = parser.parse_args()
    args.generated = os.path.abspath(args.generated)
    with tempfile.TemporaryDirectory() as tmp:
        works = []
        for i in range(len(SLIPS)):
            works.append(os.path.join(tmp, str(i)))
            os.mkdir(works[-1])
        with concurrent.futures.ThreadPoolExecutor(len(SLIPS)) as pool:
            faults = [f for f in pool.map(plant, works, SLIPS, [args] * len(SLIPS)) if f]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
