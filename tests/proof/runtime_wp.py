#!/usr/bin/env python3
"""Frama-C's WP on the runtime (docs/proof.md): each function below
proved to keep its contract, with every runtime-error goal (-wp-rte),
on one machine model.  Passes with every goal proved and every smoke
test refuted (no contract or invariant that contradicts another); fails
naming the file and line of each property left unproved.

runtime_wp.py --frama-c PATH --why3 PATH [--runtime DIR] [--machdep M]
              [--jobs N] [--timeout S] [--no-smoke]

--runtime is the runtime's folder (runtime/ by default);
tests/proof/slips_test.py hands over a copy with a slip planted in it.
The full log is left in runtime-wp-MACHDEP.log in the working folder."""
import argparse
import os
import re
import subprocess
import sys
import time

sys.dont_write_bytecode = True
from line import unproved  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The runtime's files whose functions WP proves, and those functions.
PROVED = {
    "split_words.c": ["__split_words"],
    "fwrite_bytes.c": ["put_run", "put_byte", "__fwrite_bytes"],
    "flush_buffer.c": ["__flush_buffer"],
    "fread.c": ["refill", "fread"],
}

SMOKE = re.compile(r"^\[wp\] \[Failed\] Smoke-test (\S+)", re.M)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--frama-c", required=True)
    parser.add_argument("--why3", required=True)
    parser.add_argument("--runtime", default=os.path.join(HERE, "..", "..", "runtime"))
    parser.add_argument("--machdep", default="x86_16")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=int, default=10)
    parser.add_argument("--no-smoke", action="store_true")
    args = parser.parse_args()
    runtime = os.path.abspath(args.runtime)
    log_name = "runtime-wp-%s.log" % args.machdep
    config = os.path.abspath("why3-runtime-%s.conf" % args.machdep)
    subprocess.run([args.why3, "--config=" + config, "config", "detect"],
                   capture_output=True, text=True)
    # The proof's compiler and string headers first (tests/proof/runtime).
    cpp = ["-nostdinc"] + ["-I" + d for d in [
        os.path.join(HERE, "runtime"), os.path.join(runtime, "include"),
        os.path.join(runtime, "src")]]
    command = ([args.frama_c, "-c11", "-machdep", args.machdep, "-no-frama-c-stdlib",
                # errno is the runtime's own object.
                "-kernel-warn-key", "CERT:MSC:38=inactive",
                "-cpp-extra-args=" + " ".join(cpp)]
               + [os.path.join(runtime, "src", f) for f in sorted(PROVED)]
               # Typed+cast lets a stream's unsigned bytes pass as the string
               # functions' void pointers.
               + ["-wp", "-wp-model", "Typed+cast", "-wp-rte", "-wp-prover", "z3,cvc4",
                  "-wp-fct", ",".join(f for fs in PROVED.values() for f in fs),
                  "-wp-timeout", str(args.timeout), "-wp-par", str(args.jobs)]
               + ([] if args.no_smoke else ["-wp-smoke-tests"])
               + ["-then", "-report", "-report-no-proven"])
    start = time.monotonic()
    run = subprocess.run(command, capture_output=True, text=True,
                         env=dict(os.environ, WHY3CONFIG=config))
    seconds = time.monotonic() - start
    log = run.stdout + run.stderr
    with open(log_name, "w") as f:
        f.write(" ".join(command) + "\n" + log)
    faults = []
    if run.returncode != 0:
        faults.append("frama-c exited with status %d:\n%s" % (run.returncode, log[-3000:]))
    for smoke in SMOKE.findall(log):
        faults.append("unreachable by WP's hypotheses: %s" % smoke)
    faults += unproved(log)
    proved = re.search(r"^\[wp\] Proved goals: +(\d+) / (\d+)$", log, re.M)
    if not proved:
        faults.append("WP gave no count of the goals proved")
    elif proved.group(1) != proved.group(2):
        faults.append("%s of %s goals proved" % proved.groups())
    print("WP on the runtime, machdep %s: %.1f s" % (args.machdep, seconds))
    if faults:
        print("\n".join(faults))
        print("FAILED: WP leaves the above (log: %s)" % log_name)
        return 1
    print("%s goals proved%s" % (proved.group(1),
                                 "" if args.no_smoke else ", every smoke test refuted"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
