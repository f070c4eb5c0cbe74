# Sourced by the bench scripts: the program without one of its speed
# tricks, for timing beside the program with it.  Each bench/plain/
# NAME.patch gives the plain form of one trick; plain_build copies the
# source tree (without build/ and .git) to SCRATCH/plain/NAME, applies
# the patch there and builds the program of one toolchain, so nothing
# that ships holds the plain form.  "base" is the copy unpatched, the
# check that the copy builds the same bytes as the tree.
#   plain_names                    the names of bench/plain's patches
#   plain_build NAME KIND SCRATCH  KIND: host, dos-bcc or os2-gcc;
#                                  prints the program's path
#   plain_counts ...               a table of instruction counts (below)
# Needs $repo, the source tree, and takes the patches from $plain_dir
# (default bench/plain); a patch applies with no fuzz or not at all, as
# a hunk that needs fuzz has gone stale.  Sets $plain, the patches that BENCH_PLAIN
# names (default all of them; "none" for none).

plain_names() {
	local p
	for p in "${plain_dir:-$repo/bench/plain}"/*.patch; do
		basename "$p" .patch
	done
}

plain=${BENCH_PLAIN:-$(plain_names)}
[ "$plain" != none ] || plain=""

plain_build() {
	local name=$1 kind=$2 scratch=$3 tree out program
	tree=$scratch/plain/$name/tree
	out=$scratch/plain/$name/$kind
	if [ ! -d "$tree" ]; then
		mkdir -p "$tree"
		tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -C "$tree" -xf -
		if [ "$name" != base ] &&
		    ! patch -s -F0 -p1 -d "$tree" <"${plain_dir:-$repo/bench/plain}/$name.patch" >&2; then
			echo "bench: the plain form $name ($name.patch) does not apply" >&2
			return 1
		fi
	fi
	case $kind in
	host)
		cmake -S "$tree" -B "$out" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
		program=$out/plimb ;;
	dos-bcc | os2-gcc)
		cmake -S "$tree" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$tree/cmake/$kind.cmake" -DBUILD_TESTING=OFF >/dev/null
		program=$out/PLIMB.EXE ;;
	*)
		echo "bench: no kind of build $kind" >&2
		return 1 ;;
	esac
	if ! cmake --build "$out" --target plimb -j"${plain_jobs:-6}" >"$out.log" 2>&1; then
		echo "bench: the plain form $name does not build for $kind (see $out.log)" >&2
		return 1
	fi
	printf '%s\n' "$program"
}

# The instructions that "$@" does in user space, by valgrind's count,
# which repeats from run to run; standard output goes to $count_out.
plain_instructions() {
	valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
	    "$@" 2>&1 >"$count_out" | awk '/I +refs:/ { gsub(",", "", $NF); n = $NF }
		END { if (n == "") exit 1; print n }'
}

# plain_counts KIND SCRATCH LABEL USERS [LOADER...]: a table of the
# instructions of the program built for KIND (run by LOADER, if any) on
# USERS with and without each trick of $plain, for each patch that
# changes the program's bytes; the listings must be the same.  LABEL
# titles the table, and its part before a comma names the program.
plain_counts() {
	local kind=$1 scratch=$2 label=$3 users=$4 base program name with without count_out
	shift 4
	if ! command -v valgrind >/dev/null; then
		echo "bench: valgrind not found: the speed tricks not counted" >&2
		return 0
	fi
	printf '\nInstructions in user space, %s, %d records:\n' "$label" \
	    $(($(stat -c %s "$users") / 239))
	base=$(plain_build base "$kind" "$scratch")
	count_out=$scratch/plain/base.out
	with=$(plain_instructions "$@" "$base" "$users")
	printf '| trick (bench/plain/) | program | with | without | gain | bytes, with / without |\n'
	printf '| --- | --- | ---: | ---: | ---: | ---: |\n'
	for name in $plain; do
		program=$(plain_build "$name" "$kind" "$scratch")
		cmp -s "$program" "$base" && continue
		count_out=$scratch/plain/$name.out
		without=$(plain_instructions "$@" "$program" "$users")
		if ! cmp -s "$scratch/plain/base.out" "$count_out"; then
			echo "bench: the listing without $name differs" >&2
			return 1
		fi
		awk -v t="$name" -v p="${label%%,*}" -v w="$with" -v o="$without" \
		    -v s="$(stat -c %s "$base")" -v b="$(stat -c %s "$program")" 'BEGIN {
			printf "| %s | %s | %.1fM | %.1fM | %+.1f%% | %d / %d |\n",
			    t, p, w / 1e6, o / 1e6, 100 * (o / w - 1), s, b }'
	done
}
