#!/usr/bin/env bash
# `cmake --install` to a fresh prefix: the menu entry, icon and manual page
# are in place and valid, and the installed program, started from a folder
# without an engine and with no WINNOZAST_* setting, loads the installed
# speech engine. A user who cannot write the program's folder gets the
# settings file in the configuration folder; one who can, beside the program.
#   installed.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/winnozast-installed.XXXXXX)
chmod 755 "$work"
prefix=$work/prefix
xvfb_pid=
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "installed: $*" >&2
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }; done
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"

[ -x "$prefix/bin/winnozast" ] || fail "no bin/winnozast"
[ -f "$prefix/lib/winnozast/vclib.dll" ] || fail "no speech engine in lib/winnozast"
# The engine's reading tool, where the build has it.
if [ -n "$(find "$build" -name vclib-say -type f -perm -u+x -print -quit)" ]; then
  [ -x "$prefix/bin/vclib-say" ] || fail "no bin/vclib-say"
fi
desktop=$prefix/share/applications/winnozast.desktop
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 || fail "the desktop entry is not valid"
[ -s "$work/validate.log" ] && fail "desktop-file-validate has remarks"
grep -qx 'Categories=Utility;TextEditor;Accessibility;' "$desktop" || fail "the desktop entry's categories"
grep -qx 'Icon=winnozast' "$desktop" || fail "the desktop entry names no icon"
for icon in scalable/apps/winnozast.svg 128x128/apps/winnozast.png; do
  [ -f "$prefix/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done
man=$prefix/share/man/man1/winnozast.1
[ -f "$man" ] || fail "no manual page"
groff -man -ww -z "$man" 2>"$work/groff.log" || fail "groff cannot read the manual page"
[ -s "$work/groff.log" ] && fail "the manual page has warnings"

xvfb_start "$work" || fail "Xvfb did not start"
xvfb_pid=$XVFB_PID
export QT_QPA_PLATFORM=xcb
unset WINNOZAST_WINDIR WINNOZAST_SYSDIR VCLIB_RECORD

# run USER: starts the installed program as USER (root or nobody) in an
# empty home of its own, waits for its greeting to be spoken into a WAV
# file, checks that the engine loaded is the installed one, and exits it
# from the File menu.
run() {
  local user=$1 home=$work/home-$1 wav=$work/wav-$1
  mkdir -p "$home" "$wav"
  local as=()
  if [ "$user" != root ]; then
    chown "$user" "$home" "$wav"
    as=(setpriv --reuid="$user" --regid=nogroup --clear-groups --)
  fi
  (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/config" VCLIB_WAV_DIR="$wav" \
    "${as[@]}" "$prefix/bin/winnozast" >"$work/editor-$user.log" 2>&1) &
  editor_pid=$!
  for _ in $(seq 150); do [ -n "$(ls "$wav")" ] && break; sleep 0.1; done
  [ -n "$(ls "$wav")" ] || fail "$user: nothing was spoken (no engine?)"
  local pid
  pid=$(pgrep -n -f "^$prefix/bin/winnozast$") || fail "$user: the program is not running"
  [ "$(grep -o '/[^ ]*vclib\.dll$' "/proc/$pid/maps" | sort -u)" = "$prefix/lib/winnozast/vclib.dll" ] ||
    fail "$user: the engine loaded is not the installed one"
  for _ in $(seq 100); do xdotool search --onlyvisible --name inno >/dev/null 2>&1 && break; sleep 0.1; done
  sleep 0.5
  xdotool key --delay 150 alt+f x
  for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$editor_pid" 2>/dev/null && fail "$user: the program did not end (a message box?)"
  wait "$editor_pid" || fail "$user: the program ended with status $?"
  editor_pid=
}

first_run_settings() {
  grep -q '^Size=24' "$1" && grep -q '^BGColor=0' "$1"
}

if [ "$(id -u)" = 0 ]; then
  run nobody
else
  # Without root, the program's folder is made unwritable instead.
  chmod a-w "$prefix/bin"
  run "$(id -un)"
  chmod u+w "$prefix/bin"
fi
user_settings=$(echo "$work"/home-*/config/winnozast/winnozast.INI)
[ -f "$user_settings" ] || fail "no settings file in the configuration folder"
first_run_settings "$user_settings" || fail "the settings in the configuration folder are not the first run's"
[ -e "$prefix/bin/winnozast.INI" ] && fail "settings written beside a program the user cannot write to"

if [ "$(id -u)" = 0 ]; then
  run root
  first_run_settings "$prefix/bin/winnozast.INI" || fail "no settings beside a program in a writable folder"
  [ -e "$work/home-root/config/winnozast" ] && fail "a configuration folder made for a writable program"
fi
echo "installed: ok"
