#!/usr/bin/env bash
# Times PLIMB.COM in dosbox on a user file of 10,000 records (2,390,000
# bytes, every other user listed), its listing going to a file.  The
# figure is the median wall time of dosbox running it, less the median
# of dosbox starting and stopping with nothing to run, both with cycles
# fixed at 50,000 so that the emulated machine is the same on any host.
#   bench/dos_bench.sh [BUILD_DIR]
# BUILD_DIR is a build with PLIMB_DOS=ON (default build/dos, the dos
# preset, configured and built when missing).  BENCH_RUNS (7) sets the
# number of runs of each kind.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=${1:-$repo/build/dos}
runs=${BENCH_RUNS:-7}
records=10000

if [ ! -f "$build/CMakeCache.txt" ]; then
	cmake --preset dos -S "$repo" >/dev/null
fi
cmake --build "$build" --target plimb_dos mkusers -j6 >/dev/null
com=$build/dos-build/PLIMB.COM

scratch=$(mktemp -d /tmp/plimb-dos-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/c" "$scratch/home"
cp "$com" "$scratch/c/PLIMB.COM"
printf '7 Listed Caller\n0 Unlisted Caller\n' >"$scratch/users.txt"
"$build/mkusers" -n "$records" "$scratch/users.txt" "$scratch/c/USERS.DAT"

# $1: name of the configuration; the rest: the autoexec lines after the
# mount.
config() {
	local name=$1
	shift
	{
		printf '[sdl]\nfullscreen=false\noutput=surface\n'
		printf '[cpu]\ncore=normal\ncycles=fixed 50000\n'
		printf '[mixer]\nnosound=true\n'
		printf '[midi]\nmpu401=none\nmididevice=none\n'
		printf '[sblaster]\nsbtype=none\noplmode=none\n'
		printf '[gus]\ngus=false\n'
		printf '[speaker]\npcspeaker=false\ntandy=off\ndisney=false\n'
		printf '[dos]\nxms=false\nems=false\numb=false\n'
		printf '[autoexec]\nmount c %s\nc:\n' "$scratch/c"
		printf '%s\n' "$@"
		printf 'exit\n'
	} >"$scratch/$name.conf"
}
config empty
config listing 'PLIMB.COM USERS.DAT > OUT.TXT'

# Wall seconds of one dosbox run of configuration $1.
run() {
	local start end
	start=$(date +%s.%N)
	env HOME="$scratch/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	    timeout -k 5 60 dosbox -conf "$scratch/$1.conf" >/dev/null 2>&1
	end=$(date +%s.%N)
	awk -v s="$start" -v e="$end" 'BEGIN { print e - s }'
}

median() {
	sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

empty=$(for i in $(seq "$runs"); do run empty; done | median)
listing=$(for i in $(seq "$runs"); do rm -f "$scratch/c/OUT.TXT"; run listing; done | median)

# A run that did not list every listed user is no figure at all.
lines=$(wc -l <"$scratch/c/OUT.TXT")
if [ "$lines" -ne $((records / 2 + 1)) ]; then
	echo "dos_bench: the listing has $lines lines, not $((records / 2 + 1))" >&2
	exit 1
fi

size=$(stat -c %s "$com")
printf 'PLIMB.COM: %d bytes (target: under 8192)\n' "$size"
printf 'dosbox, empty run:   %.3f s (median of %d)\n' "$empty" "$runs"
printf 'dosbox, listing run: %.3f s (median of %d)\n' "$listing" "$runs"
printf 'PLIMB.COM, %d records: %.3f s (target: at most 0.4 s)\n' "$records" \
    "$(awk -v l="$listing" -v e="$empty" 'BEGIN { print l - e }')"
