#!/usr/bin/env bash
# Checks that each plain form (bench/plain/NAME.patch, or those of
# PATCH_DIR) still applies to a copy of the tree, with no fuzz, and
# that the program it changes builds: the host program where it changes
# src/, the 8086 PLIMB.EXE (bcc) where it changes runtime/ or cmake/.
# Each one that does not is named; the status is 1 when any is.  Where
# a patch needs bcc and there is none, it is not built, and the status
# is 77 (skipped) unless another one failed.
#   bench/plain_check.sh [PATCH_DIR]
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
plain_dir=${1:-$here/plain}
plain_jobs=2
BENCH_PLAIN=
. "$here/plain.sh"

scratch=$(mktemp -d /tmp/plimb-plain-check.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failed=""
skipped=""
for name in $(plain_names); do
	kinds=""
	files=$(sed -n 's|^+++ b/||p' "$plain_dir/$name.patch" | cut -f1)
	grep -q '^src/' <<<"$files" && kinds=host
	grep -qE '^(runtime|cmake)/' <<<"$files" && kinds="$kinds dos-bcc"
	[ -n "$kinds" ] || kinds=host
	for kind in $kinds; do
		if [ "$kind" = dos-bcc ] && ! command -v bcc >/dev/null; then
			skipped="$skipped $name"
			continue
		fi
		if plain_build "$name" "$kind" "$scratch" >/dev/null; then
			echo "plain_check: $name applies and builds for $kind"
		else
			failed="$failed $name"
			break
		fi
	done
done
if [ -n "$failed" ]; then
	echo "plain_check: stale plain forms:$failed" >&2
	exit 1
fi
if [ -n "$skipped" ]; then
	echo "plain_check: not built, bcc not found:$skipped"
	exit 77
fi
