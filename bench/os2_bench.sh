#!/usr/bin/env bash
# Times the OS/2 PLIMB.EXE under lxrun, plimb's own loader, against the
# host program, both listing a user file of 1,000,000 records (three in
# four listed) to a file, from the page cache, the two taking turns;
# and both on the sample, which is mostly start-up.  Figures are medians
# of BENCH_RUNS (5) runs.  The two listings must be the same bytes but
# for the line ends.
#   bench/os2_bench.sh [BUILD_DIR]
# BUILD_DIR is a build with the tests and PLIMB_OS2=ON (default
# build/test, the test preset, configured when missing); BENCH_RECORDS
# sets another number of records.  Each speed trick is counted too, on
# BENCH_TRICK_RECORDS (100000) records: the OS/2 program built again
# from a copy of the tree with one bench/plain/NAME.patch applied
# (bench/plain.sh) and as it is, under lxrun, in instructions by
# valgrind's count, which repeats from run to run (BENCH_PLAIN names the
# patches, default all, "none" for none).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=${1:-$repo/build/test}
runs=${BENCH_RUNS:-5}
records=${BENCH_RECORDS:-1000000}
. "$here/plain.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
	(cd "$repo" && cmake --preset test >/dev/null)
fi
cmake --build "$build" --target plimb mkusers lxrun plimb_os2 -j6 >/dev/null
plimb=$build/plimb
lxrun=$build/tests/os2/lxrun/lxrun
exe=$build/os2/PLIMB.EXE

scratch=$(mktemp -d /tmp/plimb-os2-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
printf '%s\n' '255 Ada Quillfeather' '200 Leopold Fairweather-Montgomery III' \
    '0 Bram Osterloh' '50 Jasper Wren' >"$scratch/users.txt"
"$build/mkusers" -n "$records" "$scratch/users.txt" "$scratch/users.dat"

python3 - "$runs" "$plimb" "$lxrun" "$exe" "$scratch" "$repo/examples/vornusr.dat" <<'PY'
import os, statistics, subprocess, sys, time

runs = int(sys.argv[1])
plimb, lxrun, exe, scratch, sample = sys.argv[2:7]
users = os.path.join(scratch, "users.dat")

def once(argv, out):
    with open(out, "wb") as f:
        start = time.perf_counter()
        status = subprocess.run(argv, stdout=f).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("os2_bench: %s failed with status %d" % (" ".join(argv), status))
    return elapsed

def turns(path):
    host_out = os.path.join(scratch, "host.out")
    os2_out = os.path.join(scratch, "os2.out")
    host, os2 = [], []
    for _ in range(runs):
        host.append(once([plimb, path], host_out))
        os2.append(once([lxrun, exe, path], os2_out))
    with open(host_out, "rb") as h, open(os2_out, "rb") as o:
        expected = h.read().replace(b"\n", b"\r\n")
        expected = expected.replace(b"plimbview,", b"plimbview/2,", 1)
        if o.read() != expected:
            sys.exit("os2_bench: the OS/2 program and plimb differ on " + path)
    return statistics.median(host), statistics.median(os2)

with open(users, "rb") as f:                 # into the page cache
    while f.read(1 << 20):
        pass
big_host, big_os2 = turns(users)
small_host, small_os2 = turns(sample)

cpu = "unknown"
with open("/proc/cpuinfo") as f:
    for line in f:
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break
print("CPU: %s, nproc %d; %d records, %.1f MB; median of %d runs"
      % (cpu, os.cpu_count(), os.path.getsize(users) // 239,
         os.path.getsize(users) / 1e6, runs))
print("OS/2 PLIMB.EXE: %d bytes" % os.path.getsize(exe))
print()
print("| case | host plimb | OS/2 PLIMB.EXE under lxrun | ratio |")
print("| --- | ---: | ---: | ---: |")
print("| %d records to a file | %.3f s | %.3f s | %.2fx |"
      % (os.path.getsize(users) // 239, big_host, big_os2, big_os2 / big_host))
print("| the sample to a file | %.4f s | %.4f s | %.2fx |"
      % (small_host, small_os2, small_os2 / small_host))
PY

if [ -n "$plain" ]; then
	"$build/mkusers" -n "${BENCH_TRICK_RECORDS:-100000}" "$scratch/users.txt" \
	    "$scratch/tricks.dat"
	plain_counts os2-gcc "$scratch" "OS/2 PLIMB.EXE, lxrun's instructions too" \
	    "$scratch/tricks.dat" "$lxrun"
fi
