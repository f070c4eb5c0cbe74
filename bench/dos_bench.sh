#!/usr/bin/env bash
# Times the 8086 PLIMB.EXE in dosbox on a user file of 50,000 records
# (11,950,000 bytes, every other user listed), its listing going to a
# file, beside the floor: FLOOR.COM (bench/floor.s), which only reads the
# same file in 16 KiB calls and writes as many bytes as the listing has
# in 16 KiB calls.  Each figure is the median wall time of a dosbox run
# less the median of dosbox starting and stopping with nothing to run,
# all with cycles fixed at 50,000 so that the emulated machine is the
# same on any host; the kinds of run take turns, so that a slower spell
# of the host falls on all of them.  At 10,000 records the empty run's
# own spread was as large as the floor; at 50,000 the ratios hold still
# between runs.
#   bench/dos_bench.sh [BUILD_DIR]
# BUILD_DIR is a build with PLIMB_DOS=ON (default build/dos); where it
# is not configured yet, it is configured with the dos preset's settings,
# and it is built.  BENCH_RUNS (7) sets the number of runs of each kind.
# The program is the build's bcc sub-build's (BUILD_DIR/dos-bcc/
# PLIMB.EXE), or another one that PLIMB_EXE names.  PLIMB_EXE_BASE names
# another PLIMB.EXE (say, one of an earlier commit) to time in the same
# turns, for a before-and-after figure.
# The same programs are then timed by the emulated machine's clock, in
# one dosbox session: STAMP.COM (bench/stamp.s) reads the clock before
# and after each, and at fixed cycles that clock runs with the
# instructions done, DOS's calls included, so its figures repeat to the
# step whatever the host's load.  Each speed trick is timed so: the
# program is built again from a copy of the tree with one
# bench/plain/NAME.patch applied (plain.sh), and each one whose bytes
# the patch changes runs in the same session, its listing the same
# bytes.  BENCH_PLAIN names the patches to take (default all of them;
# "none" for none).  BENCH_FLOOR_STEPS (say "5000 20000 40000") times
# FLOOR.COM again in that session with a loop of so many instructions
# before each read: how dosbox's time answers work between two reads.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=${1:-$repo/build/dos}
runs=${BENCH_RUNS:-7}
records=50000
exe=${PLIMB_EXE:-}
base=${PLIMB_EXE_BASE:-}
. "$here/plain.sh"

if [ ! -f "$build/CMakeCache.txt" ]; then
	cmake -S "$repo" --preset dos -B "$build" >/dev/null
fi
cmake --build "$build" --target mkusers -j6 >/dev/null
# The bcc sub-build is there when its configure found bcc.
if [ -z "$exe" ]; then
	grep -q plimb_dos_bcc <<<"$(cmake --build "$build" --target help)" ||
		{ echo "dos_bench: $build has no bcc sub-build; PLIMB_EXE names a program" >&2; exit 1; }
	cmake --build "$build" --target plimb_dos_bcc >/dev/null
	exe=$build/dos-bcc/PLIMB.EXE
fi

scratch=$(mktemp -d /tmp/plimb-dos-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/c" "$scratch/home"
cp "$exe" "$scratch/c/PLIMB.EXE"
[ -z "$base" ] || cp "$base" "$scratch/c/BASE.EXE"
printf '7 Listed Caller\n0 Unlisted Caller\n' >"$scratch/users.txt"

# The programs without a trick: P<n>.EXE for the n-th patch, where the
# patch changes the program's bytes; plain_kinds lists them, trick_<kind>
# names their patch.  The unpatched copy must build the shipped bytes,
# or the figures compare other programs.
plain_kinds=""
n=0
for name in $plain; do
	n=$((n + 1))
	if [ $n = 1 ]; then
		cmp -s "$(plain_build base dos-bcc "$scratch")" "$exe" ||
			{ echo "dos_bench: a copy of the tree builds another $exe" >&2; exit 1; }
	fi
	program=$(plain_build "$name" dos-bcc "$scratch")
	cmp -s "$program" "$exe" && continue
	cp "$program" "$scratch/c/P$n.EXE"
	plain_kinds="$plain_kinds p$n"
	printf -v "trick_p$n" %s "$name"
done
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
config exe 'PLIMB.EXE USERS.DAT > EXE.TXT'
config base 'BASE.EXE USERS.DAT > BASE.TXT'
config floor 'FLOOR.COM > FLOOR.TXT'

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

fail() {
	echo "dos_bench: $*" >&2
	exit 1
}

# The patch that kind $1 is built with.
trick() {
	local v=trick_$1
	printf '%s\n' "${!v}"
}

# A run that did not list every listed user is no figure at all; the
# base program must give the same bytes.
run exe >/dev/null
lines=$(wc -l <"$scratch/c/EXE.TXT")
[ "$lines" -eq $((records / 2 + 1)) ] ||
	fail "PLIMB.EXE's listing has $lines lines, not $((records / 2 + 1))"
if [ -n "$base" ]; then
	run base >/dev/null
	cmp -s "$scratch/c/EXE.TXT" "$scratch/c/BASE.TXT" ||
		fail "$base's listing differs from PLIMB.EXE's"
fi

out_bytes=$(stat -c %s "$scratch/c/EXE.TXT")
as --32 --defsym OUT_BYTES="$out_bytes" -o "$scratch/floor.o" "$here/floor.s"
ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start \
    -o "$scratch/c/FLOOR.COM" "$scratch/floor.o"

kinds="empty floor exe"
[ -z "$base" ] || kinds="$kinds base"
for i in $(seq "$runs"); do
	for k in $kinds; do
		rm -f "$scratch/c/${k^^}.TXT"
		run "$k" >>"$scratch/$k.times"
	done
done
[ "$(stat -c %s "$scratch/c/FLOOR.TXT")" -eq "$out_bytes" ] ||
	fail "FLOOR.COM did not write $out_bytes bytes"

# Median of the runs of kind $1, less that of the empty runs.
net() {
	awk -v t="$(median <"$scratch/$1.times")" -v e="$empty" 'BEGIN { print t - e }'
}
empty=$(median <"$scratch/empty.times")
floor=$(net floor)
met() {
	awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "NOT met" }'
}

printf 'dosbox, empty run: %.3f s (median of %d runs of each kind)\n' \
    "$empty" "$runs"
printf 'floor, FLOOR.COM: %.3f s (%d records read, %d bytes written)\n' \
    "$floor" "$records" "$out_bytes"
exe_time=$(net exe)
exe_size=$(stat -c %s "$exe")
exe_ratio=$(awk -v c="$exe_time" -v f="$floor" 'BEGIN { print c / f }')
printf 'PLIMB.EXE: %.3f s, %.2fx the floor (target: at most 1.55x, %s)\n' \
    "$exe_time" "$exe_ratio" "$(met "$exe_ratio" 1.55)"
printf 'PLIMB.EXE: %d bytes (target: under 16384, %s), %s\n' \
    "$exe_size" "$(met "$exe_size" 16383)" "$exe"
if [ -n "$base" ]; then
	base_time=$(net base)
	printf 'base PLIMB.EXE: %.3f s, %.2fx the floor, %d bytes, %s\n' "$base_time" \
	    "$(awk -v c="$base_time" -v f="$floor" 'BEGIN { print c / f }')" \
	    "$(stat -c %s "$base")" "$base"
fi

# The emulated clock: a stamp before and after each program, in one
# session; an empty pair gives what the stamps themselves take.
as --32 -o "$scratch/stamp.o" "$here/stamp.s"
ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start \
    -o "$scratch/c/STAMP.COM" "$scratch/stamp.o"
stamped="floor exe"
stamped="$stamped$plain_kinds"
for steps in ${BENCH_FLOOR_STEPS:-}; do
	as --32 --defsym OUT_BYTES="$out_bytes" --defsym STEPS="$steps" \
	    -o "$scratch/floor.o" "$here/floor.s"
	ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start \
	    -o "$scratch/c/F$steps.COM" "$scratch/floor.o"
	stamped="$stamped f$steps"
done
lines=('STAMP /I >NUL' 'STAMP > STAMPS.TXT' 'STAMP >> STAMPS.TXT')
for k in $stamped; do
	case $k in
	floor) command='FLOOR.COM' ;;
	f[0-9]*) command="${k^^}.COM" ;;
	exe) command='PLIMB.EXE USERS.DAT' ;;
	*) command="${k^^}.EXE USERS.DAT" ;;
	esac
	rm -f "$scratch/c/${k^^}.TXT"
	lines+=('STAMP >> STAMPS.TXT' "$command > ${k^^}.TXT" 'STAMP >> STAMPS.TXT')
done
config stamps "${lines[@]}"
run stamps >/dev/null
for k in $plain_kinds; do
	cmp -s "$scratch/c/EXE.TXT" "$scratch/c/${k^^}.TXT" ||
		fail "the listing without $(trick "$k") differs from PLIMB.EXE's"
done
# Seconds of the emulated clock for each kind, less the empty pair's.
python3 - "$scratch/c/STAMPS.TXT" $stamped >"$scratch/emulated" <<'PY'
import sys
stamps = [int(line, 16) for line in open(sys.argv[1])]
kinds = sys.argv[2:]
if len(stamps) != 2 + 2 * len(kinds):
    sys.exit("dos_bench: %d stamps, not %d" % (len(stamps), 2 + 2 * len(kinds)))
empty = stamps[1] - stamps[0]
for i, kind in enumerate(kinds):
    print(kind, (stamps[3 + 2 * i] - stamps[2 + 2 * i] - empty) / 1193182)
PY
emulated() {
	awk -v k="$1" '$1 == k { print $2 }' "$scratch/emulated"
}
e_floor=$(emulated floor)
e_exe=$(emulated exe)
printf '\nThe emulated clock, one session:\n'
printf 'floor, FLOOR.COM: %.4f s\n' "$e_floor"
printf 'PLIMB.EXE: %.4f s, %.4fx the floor (target: at most 1.5x, %s)\n' "$e_exe" \
    "$(awk -v c="$e_exe" -v f="$e_floor" 'BEGIN { print c / f }')" \
    "$(met "$(awk -v c="$e_exe" -v f="$e_floor" 'BEGIN { print c / f }')" 1.5)"
if [ -n "${BENCH_FLOOR_STEPS:-}" ]; then
	reads=$(( ($(stat -c %s "$scratch/c/USERS.DAT") + 16383) / 16384 + 1 ))
	printf '\n| instructions before each read | FLOOR.COM | a read and its work |\n'
	printf '| ---: | ---: | ---: |\n'
	for steps in $BENCH_FLOOR_STEPS; do
		awk -v s="$steps" -v t="$(emulated "f$steps")" -v r="$reads" \
		    'BEGIN { printf "| %d | %.4f s | %.3f ms |\n", s, t, 1000 * t / r }'
	done
fi
if [ -n "$plain_kinds" ]; then
	printf '\n| trick (bench/plain/) | with | without | gain | without, the floor | bytes, with / without |\n'
	printf '| --- | ---: | ---: | ---: | ---: | ---: |\n'
	for k in $plain_kinds; do
		awk -v t="$(trick "$k")" -v w="$e_exe" -v o="$(emulated "$k")" \
		    -v f="$e_floor" -v b="$(stat -c %s "$scratch/c/${k^^}.EXE")" \
		    -v s="$exe_size" 'BEGIN {
			printf "| %s | %.4f s | %.4f s | %+.1f%% | %.3fx | %d / %d |\n",
			    t, w, o, 100 * (o / w - 1), o / f, s, b }'
	done
fi
