#!/usr/bin/env python3
"""Plants slips into a copy of src/ and checks that the proof fails on
each, naming the line where the slip does its harm: the value analysis
(proof.py) of slips that no listing case may reach, as an alarm's place
or a call that led to it; WP on the listing line (line.py) of slips in
its text, as the step's assertion that follows the slip.  A slip whose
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
SRC = os.path.join(HERE, "..", "..", "src")

# name, file, text, planted text, the line (its text) the proof must
# name, and which proof: EVA's or WP's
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
]


def plant(work, slip, args):
    name, file, text, planted, named, proof = (slip + ("eva",))[:6]
    src = os.path.join(work, "src")
    shutil.copytree(SRC, src)
    path = os.path.join(src, file)
    with open(path) as f:
        source = f.read()
    if source.count(text) != 1:
        return "%s: src/%s no longer holds %r once: update the slip" % (name, file, text)
    source = source.replace(text, planted)
    with open(path, "w") as f:
        f.write(source)
    line = source[:source.index(named)].count("\n") + 1
    if proof == "wp":
        command = ["line.py", "--why3", args.why3, "--no-smoke", "--timeout", "3", "--jobs", "1"]
    else:
        command = ["proof.py"]
    command[0] = os.path.join(HERE, command[0])
    run = subprocess.run([sys.executable] + command +
                         ["--frama-c", args.frama_c, "--generated", args.generated, "--src", src],
                         cwd=work, capture_output=True, text=True)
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
