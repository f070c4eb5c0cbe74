#!/usr/bin/env bash
# Times plimb on two user files of about 1 GB, against the read floor
# (dd bs=64K from the page cache) and against bench/listing.py, beside
# the same program with the old buffers (a 16 KiB read buffer and the C
# library's own for standard output), the two taking turns, and reports
# plimb's peak resident memory.  The Windows PLIMB.EXE under Wine is
# timed beside the host program with the same buffers as the Windows
# one (the old buffers), both writing the listing to a file, the two
# kinds of run taking turns; it is a check that nothing under Wine is
# pathological, not a Windows figure.
#   bench/bench.sh [BUILD_DIR [SCRATCH_DIR]]
# BUILD_DIR defaults to build/bench (built when missing, with the
# Windows program where mingw-w64 is found), and the program with the
# old buffers is built in BUILD_DIR/old-buffers; the big files go to
# SCRATCH_DIR, default a new directory under /tmp, and are removed at
# the end.  BENCH_RUNS (5) and BENCH_RECORDS (4184100, ~1 GB) adjust the
# run; BENCH_TRICK_RECORDS (200000) sets the size of the file on which
# each speed trick is counted: the program built again from a copy of
# the tree with one bench/plain/NAME.patch applied (bench/plain.sh) and
# the program as it is, in instructions by valgrind's count, which
# repeats from run to run (BENCH_PLAIN names the patches, default all,
# "none" for none); PLIMB_WINDOWS_EXE names another Windows program than
# BUILD_DIR/windows/PLIMB.EXE, PLIMB_OLD_BUFFERS another program than
# BUILD_DIR/old-buffers/plimb to compare with.  Wine's prefix is
# BUILD_DIR/wine-prefix.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
# Absolute, since Wine takes its prefix, inside it, only so.
build=$(realpath -m "${1:-$repo/build/bench}")
runs=${BENCH_RUNS:-5}
records=${BENCH_RECORDS:-4184100}
. "$here/plain.sh"

# A CMake build is brought up to date; a directory holding just the two
# programs (a trial build of plimb, say) is taken as it is.
if [ ! -x "$build/plimb" ] && [ ! -f "$build/CMakeCache.txt" ]; then
	cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=Release \
	    -DBUILD_TESTING=OFF -DPLIMB_WINDOWS=ON >/dev/null
fi
if [ -f "$build/CMakeCache.txt" ]; then
	cmake --build "$build" -j6 >/dev/null
fi
plimb=$build/plimb
# The same source with the buffers the program had before: its gain is
# measured in the same run, on the same machine load.
old=${PLIMB_OLD_BUFFERS:-$build/old-buffers/plimb}
if [ -z "${PLIMB_OLD_BUFFERS:-}" ]; then
	cmake -S "$repo" -B "$build/old-buffers" -DCMAKE_BUILD_TYPE=Release \
	    -DBUILD_TESTING=OFF -DPLIMB_INPUT_BUFFER=16384 -DPLIMB_OUTPUT_BUFFER=0 >/dev/null
	cmake --build "$build/old-buffers" -j6 --target plimb >/dev/null
fi
sample=$repo/examples/vornusr.dat
# The per-record design at its least in C (bench/reference.c), with the
# C library's locked calls and with its unlocked ones.
for kind in locked unlocked; do
	flag=""
	[ $kind = locked ] || flag=-DUNLOCKED
	cc -O3 $flag -o "$build/reference-$kind" "$here/reference.c"
done

if [ $# -ge 2 ]; then
	scratch=$2
	mkdir -p "$scratch"
	made=""
else
	scratch=$(mktemp -d /tmp/plimb-bench.XXXXXX)
	made=$scratch
fi
windows=${PLIMB_WINDOWS_EXE:-$build/windows/PLIMB.EXE}
wine=""
cleanup() {
	rm -f "$scratch"/everybody.dat "$scratch"/nobody.dat \
	    "$scratch"/eighth.dat "$scratch"/everybody.txt "$scratch"/nobody.txt \
	    "$scratch"/host.out "$scratch"/old.out "$scratch"/windows.out \
	    "$scratch"/tricks.dat
	rm -f "$build"/reference-locked "$build"/reference-unlocked
	rm -rf "$scratch"/plain
	[ -z "$made" ] || rmdir "$made"
	[ -z "$wine" ] || wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT

# The script is only a fair yardstick if it lists the same thing.
if ! cmp -s <("$plimb" "$sample") <(python3 "$here/listing.py" "$sample"); then
	echo "bench: listing.py and plimb differ on $sample" >&2
	exit 1
fi

# Wine as the tests run it: a prefix in the build tree, no debug output,
# and wineserver started with its output in a log, so that it is running
# before the first timed run.
if [ ! -f "$windows" ]; then
	echo "bench: no Windows program at $windows: skipped" >&2
elif ! command -v wine >/dev/null || ! command -v wineserver >/dev/null; then
	echo "bench: wine not found: the Windows program skipped" >&2
else
	export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEARCH=win32
	export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
	mkdir -p "$WINEPREFIX"
	wine=wine
	if ! { wineserver -p60 && wineboot -i; } </dev/null >"$WINEPREFIX.log" 2>&1; then
		echo "bench: could not start Wine (see $WINEPREFIX.log)" >&2
		exit 1
	fi
	if ! cmp -s <("$plimb" "$sample" | sed 's/$/\r/') \
	    <(wine "$windows" "Z:$(printf '%s' "$sample" | tr / '\\')"); then
		echo "bench: the Windows program and plimb differ on $sample" >&2
		exit 1
	fi
fi

# Names as a board collects them: short handles, full names, titles;
# some longer than the 30-column field.
names() {
	cat <<'NAMES'
Ada Quillfeather
Bram Osterloh
Cosima Varga
Dmitri Holloway
Edwina Marchbanks
Fenwick Thorne
Greta Lindqvist
Hollis Ravenscroft
Ingrid Pellworth
Jasper Wren
Kestrel Abernathy
Leopold Fairweather-Montgomery III
Magnus Oyelaran
Nadia
Oskar Bj\xf6rnsson
Priya Raghunathan-Castellanos
Quentin de la Roche-Beaumont
Rufus
Sysop
Tamsin O'Halloran
Ulrich von Hohenstaufen-Ebersberg
Vesna Petrovi\xe6
Wilhelmina Throckmorton-Smythe
Xavier Ng
Yolanda Ferreira da Silva
Zeb
The Dark Knight of Node Three
Marguerite Anastasia Delacroix-Villeneuve
Bo Li
Cornelius Aloysius Featherstonehaugh
Elif Yilmaz
Sven
Theodora Papadopoulou
Ignatius P. Quimby Jr.
NAMES
}
names | awk '{ printf "%d %s\n", 1 + (NR * 37) % 255, $0 }' \
    > "$scratch/everybody.txt"
names | awk '{ printf "0 %s\n", $0 }' > "$scratch/nobody.txt"
"$build/mkusers" -n "$records" "$scratch/everybody.txt" "$scratch/everybody.dat"
"$build/mkusers" -n "$records" "$scratch/nobody.txt" "$scratch/nobody.dat"
# An eighth of the size, still many buffers long: memory must not grow
# with the file.
"$build/mkusers" -n $((records / 8)) "$scratch/everybody.txt" "$scratch/eighth.dat"

# Same bytes on the big file too, not just on the sample, from both
# programs.
if ! cmp -s <("$plimb" "$scratch/everybody.dat") \
    <(python3 "$here/listing.py" "$scratch/everybody.dat"); then
	echo "bench: listing.py and plimb differ on the big file" >&2
	exit 1
fi
if ! cmp -s <("$plimb" "$scratch/everybody.dat") <("$old" "$scratch/everybody.dat"); then
	echo "bench: plimb and $old differ on the big file" >&2
	exit 1
fi
# The reference writes no title line.
for kind in locked unlocked; do
	if ! cmp -s <("$plimb" "$scratch/everybody.dat" | tail -n +2) \
	    <("$build/reference-$kind" "$scratch/everybody.dat"); then
		echo "bench: plimb and reference-$kind differ on the big file" >&2
		exit 1
	fi
done

python3 - "$runs" "$plimb" "$here/listing.py" "$sample" "$scratch" \
    "$wine" "$windows" "$old" "$build/reference-locked" "$build/reference-unlocked" <<'PY'
import ctypes, os, statistics, subprocess, sys, time

libc = ctypes.CDLL(None, use_errno=True)
libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p,
                        ctypes.c_void_p]
PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXIT, PTRACE_EVENT_EXIT = 0x40, 6

runs = int(sys.argv[1])
plimb, listing, sample, scratch, wine, windows, old, locked, unlocked = sys.argv[2:11]
every = os.path.join(scratch, "everybody.dat")
nobody = os.path.join(scratch, "nobody.dat")
eighth = os.path.join(scratch, "eighth.dat")

def once(argv, path=os.devnull):
    """Wall seconds of one run, stdout to the file at path."""
    with open(path, "wb") as out:
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdout=out)
        status = p.wait()
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("bench: %s failed" % " ".join(argv))
    return elapsed

def memory(argv):
    """Peak resident and anonymous resident KiB (VmHWM, RssAnon) of argv,
    read when it stops on its way out.  The child's ru_maxrss would not do:
    it keeps the high-water mark of the pages the child had from this Python
    before exec, some 14 MB."""
    pid = os.fork()
    if pid == 0:
        try:
            os.dup2(os.open(os.devnull, os.O_WRONLY), 1)
            libc.ptrace(PTRACE_TRACEME, 0, None, None)
            os.execv(argv[0], argv)
        finally:
            os._exit(127)
    os.waitpid(pid, 0)                  # stopped just after exec
    libc.ptrace(PTRACE_SETOPTIONS, pid, None, PTRACE_O_TRACEEXIT)
    libc.ptrace(PTRACE_CONT, pid, None, None)
    peak = anon = None
    while True:
        _, status = os.waitpid(pid, 0)
        if not os.WIFSTOPPED(status):
            break
        signal = os.WSTOPSIG(status)
        if status >> 16 == PTRACE_EVENT_EXIT:
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("VmHWM:"):
                        peak = int(line.split()[1])
                    elif line.startswith("RssAnon:"):
                        anon = int(line.split()[1])
            signal = 0
        libc.ptrace(PTRACE_CONT, pid, None, signal)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("bench: %s failed" % " ".join(argv))
    if peak is None or anon is None:
        sys.exit("bench: cannot trace %s for its peak memory" % argv[0])
    return peak, anon

def peak(argv):
    """Medians: which library pages fault in shifts with the address
    layout, by some 150 KiB from one run to the next."""
    results = [memory(argv) for _ in range(runs)]
    return (statistics.median(p for p, _ in results),
            statistics.median(a for _, a in results))

def measure(argv):
    return statistics.median(once(argv) for _ in range(runs))

def in_turns(a, b, path=os.devnull):
    """Medians of a and b, run in turns, each to the file at path."""
    times_a, times_b = [], []
    for _ in range(runs):
        times_a.append(once(a, path))
        times_b.append(once(b, path))
    return statistics.median(times_a), statistics.median(times_b)

def all_in_turns(argvs, path=os.devnull):
    """Medians of each of argvs, run in turns, each to the file at path."""
    times = [[] for _ in argvs]
    for _ in range(runs):
        for argv, t in zip(argvs, times):
            t.append(once(argv, path))
    return [statistics.median(t) for t in times]

def dd(path):
    return ["dd", "if=" + path, "of=/dev/null", "bs=64K", "status=none"]

for path in (every, nobody, eighth):  # warm the page cache
    once(dd(path))

plimb_every = measure([plimb, every])
py_every = measure([sys.executable, listing, every])
plimb_nobody, dd_nobody = in_turns([plimb, nobody], dd(nobody))
# The new buffers against the old: to a file, as a sysop keeps the
# list, and to /dev/null, reading alone.
old_out = os.path.join(scratch, "old.out")
new_file, old_file = in_turns([plimb, every], [old, every], old_out)
new_null, old_null = in_turns([plimb, nobody], [old, nobody])
# plimb, the reference with the unlocked calls and with the locked ones,
# side by side, on either file.
ref = {}
for name, path in (("everybody", every), ("nobody", nobody)):
    ref[name] = all_in_turns([[plimb, path], [unlocked, path], [locked, path]])
rss_big, anon_big = peak([plimb, every])
rss_eighth, anon_eighth = peak([plimb, eighth])

# Host and Windows program in turns, each writing its listing to a file
# (Wine is pathologically slow on /dev/null); then the two listings must
# be the same but for the line ends.  The host program is the one with
# the Windows program's buffers, 16 KiB for the user file and the C
# library's for standard output, so that the ratio is Wine's own.
host_file = windows_file = None
if wine:
    host_out = os.path.join(scratch, "host.out")
    windows_out = os.path.join(scratch, "windows.out")
    windows_every = "Z:" + every.replace("/", "\\")
    host_times, windows_times = [], []
    for _ in range(runs):
        host_times.append(once([old, every], host_out))
        windows_times.append(once([wine, windows, windows_every], windows_out))
    host_file = statistics.median(host_times)
    windows_file = statistics.median(windows_times)
    with open(host_out, "rb") as f:
        host_listing = f.read().replace(b"\n", b"\r\n")
    with open(windows_out, "rb") as f:
        if f.read() != host_listing:
            sys.exit("bench: the Windows program and plimb differ on the big file")
    del host_listing

size = os.path.getsize(every)
cpu = "unknown"
with open("/proc/cpuinfo") as f:
    for line in f:
        if line.startswith("model name"):
            cpu = line.split(":", 1)[1].strip()
            break

def row(*cells):
    print("| " + " | ".join(cells) + " |")

speedup = py_every / plimb_every
floor = plimb_nobody / dd_nobody
gain_file = old_file / new_file
gain_null = old_null / new_null
growth = rss_big - rss_eighth
print("CPU: %s, nproc %d; files of %d records, %.2f GB; median of %d runs"
      % (cpu, os.cpu_count(), size // 239, size / 1e9, runs))
print()
row("case", "plimb", "yardstick", "ratio", "target", "met")
row("---", "---:", "---:", "---:", "---", "---")
row("everybody listed", "%.3f s" % plimb_every,
    "listing.py %.3f s" % py_every, "%.1fx faster" % speedup,
    ">= 10x faster", "yes" if speedup >= 10 else "NO")
row("nobody listed", "%.3f s" % plimb_nobody,
    "dd bs=64K %.3f s" % dd_nobody, "%.2fx the floor" % floor,
    "<= 1.5x", "yes" if floor <= 1.5 else "NO")
row("everybody listed, to a file", "%.3f s" % new_file,
    "old buffers %.3f s" % old_file, "%.2fx faster" % gain_file,
    ">= 1.3x faster", "yes" if gain_file >= 1.3 else "NO")
row("nobody listed", "%.3f s" % new_null,
    "old buffers %.3f s" % old_null, "%.2fx faster" % gain_null,
    ">= 1.1x faster", "yes" if gain_null >= 1.1 else "NO")
for name, (p, u, l) in sorted(ref.items()):
    row("%s listed" % name, "%.3f s" % p, "reference, unlocked %.3f s" % u,
        "%.3fx" % (p / u), "<= 1.05x", "yes" if p / u <= 1.05 else "NO")
    row("%s listed, locked calls" % name, "", "reference, locked %.3f s" % l,
        "%.3fx the unlocked" % (l / u), "", "")
row("peak RSS", "big file %d KiB" % rss_big,
    "an eighth of it %d KiB" % rss_eighth, "%+d KiB" % growth,
    "within 256 KiB", "yes" if abs(growth) <= 256 else "NO")
row("anon RSS at exit", "big file %d KiB" % anon_big,
    "an eighth of it %d KiB" % anon_eighth, "%+d KiB" % (anon_big - anon_eighth),
    "", "")
if wine:
    ratio = windows_file / host_file
    row("Windows PLIMB.EXE under Wine, to a file", "%.3f s" % windows_file,
        "host plimb, old buffers, to a file %.3f s" % host_file, "%.2fx the host" % ratio,
        "<= 3x", "yes" if ratio <= 3 else "NO")
PY

if [ -n "$plain" ]; then
	"$build/mkusers" -n "${BENCH_TRICK_RECORDS:-200000}" "$scratch/everybody.txt" \
	    "$scratch/tricks.dat"
	plain_counts host "$scratch" "plimb, everybody listed" "$scratch/tricks.dat"
fi
