#!/usr/bin/env python3
"""Frama-C's WP on the listing line (line.c, docs/proof.md): print_user
hands fwrite exactly the bytes of "%-30s -> Access: %i\\n" for the
masked name and the level.  Passes with every goal proved; fails naming
the file and line of each property left unproved (a call's
precondition at the call).

line.py --frama-c PATH --why3 PATH --generated DIR... [--src DIR] [--machdep M]
        [--jobs N] [--timeout S] [--no-smoke]

--src is the folder of the program's sources (src/ by default);
tests/proof/slips_test.py hands over a copy with a slip planted in it,
without WP's smoke tests (--no-smoke), which show that no hypothesis
contradicts another and double the time.
The full log is left in line-MACHDEP.log in the working folder, the provers'
configuration (why3 config detect) in why3-MACHDEP.conf."""
import argparse
import os
import re
import subprocess
import sys

# proof.py's helpers, without a bytecode cache left in the sources.
sys.dont_write_bytecode = True
from proof import add_source_arguments, run_frama_c  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The functions whose contracts line.c gives, with every runtime-error
# goal (-wp-rte).  Typed+cast lets the line's chars be copied from the
# record's unsigned ones through memcpy's void pointers.  The slowest
# goal takes under three seconds on its own; 10 s leaves room for a
# loaded machine.  A slip needs less (--timeout): a goal it leaves open
# fails sooner, and one more goal timed out only adds to the faults.
WP_OPTIONS = [
    "-wp", "-wp-model", "Typed+cast", "-wp-rte",
    "-wp-fct", "print_user,show_name,record_name_length",
    "-wp-prover", "z3,cvc4",
]

# A smoke test that WP proves is code it shows unreachable: contracts
# that contradict each other prove anything.
SMOKE = re.compile(r"^\[wp\] \[Failed\] Smoke-test typed_cast_(\w+)_wp_smoke_(\w+?)_s(\d+)\b", re.M)

# A block of the report: a property's status and place.
PROPERTY = re.compile(r"^\[ *(\S+) *\] (.*?)\n((?:            .*\n)*)", re.M)


def unproved(log):
    """The properties WP tried and left, each with its place."""
    faults = []
    for m in PROPERTY.finditer(log):
        if "tried with Wp" not in m.group(3) or "smoke" in m.group(2):
            continue
        text = " ".join(m.group(2).split())
        places = re.findall(r"file (\S+), line (\d+)", text)
        where = "%s:%s" % places[-1] if places else "frama-c"
        faults.append("%s: %s (%s)" % (where, text, m.group(1)))
    return faults


def analyse(args):
    # Each run its own, since two may run at once in one folder.
    config = os.path.abspath("why3-%s.conf" % args.machdep)
    subprocess.run([args.why3, "--config=" + config, "config", "detect"],
                   capture_output=True, text=True)
    smoke = [] if args.no_smoke else ["-wp-smoke-tests"]
    options = WP_OPTIONS + smoke + [
        "-wp-timeout", str(args.timeout), "-wp-par", str(args.jobs),
        "-then", "-report", "-report-no-proven"]
    return run_frama_c(args, [os.path.join(HERE, "line.c")], options,
                       "line-%s.log" % args.machdep, dict(os.environ, WHY3CONFIG=config))


def main():
    parser = argparse.ArgumentParser()
    add_source_arguments(parser)
    parser.add_argument("--why3", required=True)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=int, default=10)
    parser.add_argument("--no-smoke", action="store_true")
    args = parser.parse_args()
    status, log, seconds = analyse(args)
    faults = []
    if status != 0:
        faults.append("frama-c exited with status %d:\n%s" % (status, log[-3000:]))
    dead = set(SMOKE.findall(log))
    for function, kind, sid in sorted(dead):
        faults.append("unreachable by WP's hypotheses: %s, %s at statement %s (log: line-%s.log)"
                      % (function, kind, sid, args.machdep))
    faults += unproved(log)
    proved = re.search(r"^\[wp\] Proved goals: +(\d+) / (\d+)$", log, re.M)
    if not proved:
        faults.append("WP gave no count of the goals proved")
    elif int(proved.group(2)) - int(proved.group(1)) != len(dead) and not faults:
        faults.append("%s of %s goals proved" % proved.groups())
    print("WP on the listing line, machdep %s: %.1f s" % (args.machdep, seconds))
    if faults:
        print("\n".join(faults))
        print("FAILED: WP leaves the above (log: line-%s.log)" % args.machdep)
        return 1
    print("%s goals proved, every smoke test refuted" % proved.group(1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
