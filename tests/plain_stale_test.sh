#!/usr/bin/env bash
# bench/plain_check.sh on a copy of bench/plain where one hunk of
# fill-loop.patch has a context line that the tree no longer holds: the
# check must fail and name that plain form, and only it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d /tmp/plimb-plain-stale.XXXXXX)
trap 'rm -rf "$dir"' EXIT
cp "$repo"/bench/plain/*.patch "$dir"
# The first context line after the first hunk header.
awk '/^@@/ { h = 1; print; next } h == 1 && /^ / { print " stale context"; h = 2; next } { print }' \
    "$repo/bench/plain/fill-loop.patch" >"$dir/fill-loop.patch"
if "$repo/bench/plain_check.sh" "$dir" >"$dir/out" 2>"$dir/err"; then
	echo "plain_check passed a stale hunk" >&2
	exit 1
fi
cat "$dir/err"
grep -qx 'plain_check: stale plain forms: fill-loop' "$dir/err"
