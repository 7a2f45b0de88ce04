#!/usr/bin/env bash
# Started without a display (DISPLAY unset, no platform chosen), the
# program says so in one line on standard error and ends with status 1, at
# once, without Qt's abort.
set -uo pipefail
build=$1
work=$(mktemp -d /tmp/winnozast-nodisplay.XXXXXX)
trap 'rm -rf "$work"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$build/winnozast" \
  >"$work/out" 2>"$work/err" || status=$?
fail() { echo "e2e nodisplay: $*" >&2; cat "$work/err" >&2; exit 1; }
[ "$status" -eq 1 ] || fail "exit status $status"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "not one line on standard error"
grep -q "DISPLAY" "$work/err" || fail "the line does not name DISPLAY"
[ ! -s "$work/out" ] || fail "something on standard output"
echo "e2e nodisplay: ok"
