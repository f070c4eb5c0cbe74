#!/usr/bin/env bash
# Times PLIMB.COM in dosbox on a user file of 50,000 records (11,950,000
# bytes, every other user listed), its listing going to a file, beside
# the floor: FLOOR.COM (bench/floor.s), which only reads the same file
# in 16 KiB calls and writes as many bytes as the listing has in 16 KiB
# calls.  Each figure is the median wall time of a dosbox run less the
# median of dosbox starting and stopping with nothing to run, all with
# cycles fixed at 50,000 so that the emulated machine is the same on any
# host; the kinds of run take turns, so that a slower spell of the host
# falls on all of them.  At 10,000 records the empty run's own spread was
# as large as the floor; at 50,000 the ratios hold still between runs.
#   bench/dos_bench.sh [BUILD_DIR]
# BUILD_DIR is a build with PLIMB_DOS=ON (default build/dos); where it
# is not configured yet, it is configured with the dos preset's settings,
# and it is built.  BENCH_RUNS (7) sets the number of runs of each kind.
# The 8086 PLIMB.EXE of the build's bcc sub-build
# (BUILD_DIR/dos-bcc/PLIMB.EXE), or another one that PLIMB_EXE names, is
# timed on the same file too.  PLIMB_EXE_BASE names another
# PLIMB.EXE (say, one of an earlier commit) to time in the same turns,
# for a before-and-after figure.
# The same programs are then timed by the emulated machine's clock, in
# one dosbox session: STAMP.COM (bench/stamp.s) reads the clock before
# and after each, and at fixed cycles that clock runs with the
# instructions done, DOS's calls included, so its figures repeat to the
# step whatever the host's load.  Each speed trick is timed so: both
# programs are built again from a copy of the tree with one
# bench/plain/NAME.patch applied (plain.sh), and each one whose bytes
# the patch changes runs in the same session, its listing the same
# bytes.  BENCH_PLAIN names the patches to take (default all of them;
# "none" for none).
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
cmake --build "$build" --target plimb_dos mkusers -j6 >/dev/null
com=$build/dos-build/PLIMB.COM
# The bcc sub-build is there when its configure found bcc.
if [ -z "$exe" ] && grep -q plimb_dos_bcc <<<"$(cmake --build "$build" --target help)"; then
	cmake --build "$build" --target plimb_dos_bcc >/dev/null
	exe=$build/dos-bcc/PLIMB.EXE
fi

scratch=$(mktemp -d /tmp/plimb-dos-bench.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/c" "$scratch/home"
cp "$com" "$scratch/c/PLIMB.COM"
have_exe=no
if [ -n "$exe" ]; then
	have_exe=yes
	cp "$exe" "$scratch/c/PLIMB.EXE"
fi
[ -z "$base" ] || cp "$base" "$scratch/c/BASE.EXE"
printf '7 Listed Caller\n0 Unlisted Caller\n' >"$scratch/users.txt"

# The programs without a trick: P<n>C.COM and P<n>E.EXE for the n-th
# patch, where the patch changes that program's bytes; plain_kinds
# lists them, trick_<kind> names their patch.  The unpatched copy must
# build the shipped bytes, or the figures compare other programs.
plain_kinds=""
n=0
for name in $plain; do
	n=$((n + 1))
	for k in c e; do
		if [ $k = c ]; then
			shipped=$com toolchain=dos-gcc16 suffix=COM
		else
			[ $have_exe = yes ] || continue
			shipped=$exe toolchain=dos-bcc suffix=EXE
		fi
		if [ $n = 1 ]; then
			cmp -s "$(plain_build base $toolchain "$scratch")" "$shipped" ||
				{ echo "dos_bench: a copy of the tree builds another $shipped" >&2; exit 1; }
		fi
		program=$(plain_build "$name" $toolchain "$scratch")
		cmp -s "$program" "$shipped" && continue
		cp "$program" "$scratch/c/P$n${k^^}.$suffix"
		plain_kinds="$plain_kinds p$n$k"
		printf -v "trick_p$n$k" %s "$name"
	done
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
config com 'PLIMB.COM USERS.DAT > COM.TXT'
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
# 8086 program must give the same bytes.
run com >/dev/null
lines=$(wc -l <"$scratch/c/COM.TXT")
[ "$lines" -eq $((records / 2 + 1)) ] ||
	fail "PLIMB.COM's listing has $lines lines, not $((records / 2 + 1))"
if [ $have_exe = yes ]; then
	run exe >/dev/null
	cmp -s "$scratch/c/COM.TXT" "$scratch/c/EXE.TXT" ||
		fail "PLIMB.EXE's listing differs from PLIMB.COM's"
fi
if [ -n "$base" ]; then
	run base >/dev/null
	cmp -s "$scratch/c/COM.TXT" "$scratch/c/BASE.TXT" ||
		fail "$base's listing differs from PLIMB.COM's"
fi

out_bytes=$(stat -c %s "$scratch/c/COM.TXT")
as --32 --defsym OUT_BYTES="$out_bytes" -o "$scratch/floor.o" "$here/floor.s"
ld -m elf_i386 -Ttext=0x100 --oformat=binary -e _start \
    -o "$scratch/c/FLOOR.COM" "$scratch/floor.o"

kinds="empty floor com"
[ $have_exe = yes ] && kinds="$kinds exe"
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
com_time=$(net com)
ratio=$(awk -v c="$com_time" -v f="$floor" 'BEGIN { print c / f }')
met() {
	awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "NOT met" }'
}

size=$(stat -c %s "$com")
printf 'dosbox, empty run: %.3f s (median of %d runs of each kind)\n' \
    "$empty" "$runs"
printf 'floor, FLOOR.COM: %.3f s (%d records read, %d bytes written)\n' \
    "$floor" "$records" "$out_bytes"
printf 'PLIMB.COM: %.3f s, %.2fx the floor (target: at most 1.5x, %s)\n' \
    "$com_time" "$ratio" "$(met "$ratio" 1.5)"
printf 'PLIMB.COM: %d bytes (target: under 8192, %s)\n' \
    "$size" "$(met "$size" 8191)"
if [ $have_exe = yes ]; then
	exe_time=$(net exe)
	exe_size=$(stat -c %s "$exe")
	exe_ratio=$(awk -v c="$exe_time" -v f="$floor" 'BEGIN { print c / f }')
	printf 'PLIMB.EXE: %.3f s, %.2fx the floor (target: at most 1.6x, %s)\n' \
	    "$exe_time" "$exe_ratio" "$(met "$exe_ratio" 1.6)"
	printf 'PLIMB.EXE: %d bytes (target: under 16384, %s), %s\n' \
	    "$exe_size" "$(met "$exe_size" 16383)" "$exe"
else
	printf 'PLIMB.EXE: skipped (the build has no bcc sub-build; PLIMB_EXE names one)\n'
fi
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
stamped="floor com"
[ $have_exe = yes ] && stamped="$stamped exe"
stamped="$stamped$plain_kinds"
lines=('STAMP /I >NUL' 'STAMP > STAMPS.TXT' 'STAMP >> STAMPS.TXT')
for k in $stamped; do
	case $k in
	floor) command='FLOOR.COM' ;;
	com) command='PLIMB.COM USERS.DAT' ;;
	exe) command='PLIMB.EXE USERS.DAT' ;;
	*c) command="${k^^}.COM USERS.DAT" ;;
	*) command="${k^^}.EXE USERS.DAT" ;;
	esac
	rm -f "$scratch/c/${k^^}.TXT"
	lines+=('STAMP >> STAMPS.TXT' "$command > ${k^^}.TXT" 'STAMP >> STAMPS.TXT')
done
config stamps "${lines[@]}"
run stamps >/dev/null
for k in $plain_kinds; do
	cmp -s "$scratch/c/COM.TXT" "$scratch/c/${k^^}.TXT" ||
		fail "the listing without $(trick "$k") differs from PLIMB.COM's"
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
e_com=$(emulated com)
printf '\nThe emulated clock, one session:\n'
printf 'floor, FLOOR.COM: %.4f s\n' "$e_floor"
printf 'PLIMB.COM: %.4f s, %.3fx the floor\n' "$e_com" \
    "$(awk -v c="$e_com" -v f="$e_floor" 'BEGIN { print c / f }')"
if [ $have_exe = yes ]; then
	e_exe=$(emulated exe)
	printf 'PLIMB.EXE: %.4f s, %.3fx the floor\n' "$e_exe" \
	    "$(awk -v c="$e_exe" -v f="$e_floor" 'BEGIN { print c / f }')"
fi
if [ -n "$plain_kinds" ]; then
	printf '\n| trick (bench/plain/) | program | with | without | gain | without, the floor | bytes, with / without |\n'
	printf '| --- | --- | ---: | ---: | ---: | ---: | ---: |\n'
	for k in $plain_kinds; do
		if [ "${k: -1}" = c ]; then
			with=$e_com program=PLIMB.COM file=$scratch/c/${k^^}.COM shipped=$com
		else
			with=$e_exe program=PLIMB.EXE file=$scratch/c/${k^^}.EXE shipped=$exe
		fi
		awk -v t="$(trick "$k")" -v p="$program" -v w="$with" -v o="$(emulated "$k")" \
		    -v f="$e_floor" -v b="$(stat -c %s "$file")" -v s="$(stat -c %s "$shipped")" 'BEGIN {
			printf "| %s | %s | %.4f s | %.4f s | %+.1f%% | %.3fx | %d / %d |\n",
			    t, p, w, o, 100 * (o / w - 1), o / f, s, b }'
	done
fi
