#!/usr/bin/env bash
# The real editor under Xvfb with the real engine writing WAV files
# (VCLIB_WAV_DIR): the greeting, "全文読み上げます" (read-all) and the goodbye
# each give a non-silent file of about the expected length.
#   editor_wav.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/../support/xvfb.sh"
build=$1
work=$(mktemp -d /tmp/vclib-editor-wav.XXXXXX)
xvfb_pid=
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "editor_wav: $*" >&2; ls -l "$work/wav" >&2 || true; exit 1; }

mkdir -p "$work/wav" "$work/config" "$work/windows"
cp "$build/winnozast" "$work/winnozast"
xvfb_start "$work" || fail "Xvfb did not start"
xvfb_pid=$XVFB_PID
export QT_QPA_PLATFORM=xcb
export VCLIB_WAV_DIR="$work/wav" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export WINNOZAST_WINDIR="$work/windows" WINNOZAST_SYSDIR="$build/engine"
(cd "$work" && exec ./winnozast >"$work/editor.log" 2>&1) &
editor_pid=$!

count() { ls "$work/wav" | wc -l; }
# Waits until the number of files has not changed for two seconds (the
# read-all dialog speaks on a one-second timer).
settle() {
  local last=-1 now same=0
  for _ in $(seq 120); do
    now=$(count)
    if [ "$now" = "$last" ]; then
      same=$((same + 1))
      [ $same -ge 4 ] && return 0
    else
      same=0
    fi
    last=$now
    sleep 0.5
  done
}
for _ in $(seq 100); do xdotool search --onlyvisible --name inno >/dev/null 2>&1 && break; sleep 0.1; done
settle
[ "$(count)" -ge 1 ] || fail "no greeting"
xdotool key --delay 150 ctrl+n
settle
before_read_all=$(count)
xdotool key F5
settle
xdotool key --delay 150 alt+f x
for _ in $(seq 100); do kill -0 "$editor_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$editor_pid" 2>/dev/null && fail "the editor did not end"
wait "$editor_pid" || fail "the editor ended with status $?"
editor_pid=

# The engine's rate: that of Open JTalk's voice where it is installed (it
# speaks), else espeak-ng's.
voice=/usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice
expected_rate=22050
if command -v open_jtalk >/dev/null && [ -r "$voice" ] \
    && [ -r /var/lib/mecab/dic/open-jtalk/naist-jdic/sys.dic ]; then
  expected_rate=$(head -c 4096 "$voice" | tr -d '\r' | sed -n 's/^SAMPLING_FREQUENCY://p' | head -1)
fi

# Checks one file: the engine's rate, louder than silence, length within a
# factor of two of the reference (seconds).
check() {
  local file=$1 what=$2 reference=$3
  [ -f "$file" ] || fail "no file for $what"
  local rate bytes
  rate=$(od -An -t u4 -j 24 -N 4 "$file" | tr -d ' ')
  bytes=$(od -An -t u4 -j 40 -N 4 "$file" | tr -d ' ')
  [ "$rate" = "$expected_rate" ] || fail "$what: sample rate $rate, not $expected_rate"
  od -An -v -t d2 -j 44 "$file" | awk -v what="$what" -v bytes="$bytes" -v ref="$reference" -v rate="$rate" '
    { for (i = 1; i <= NF; i++) { sum += $i * $i; n++ } }
    END {
      seconds = bytes / 2 / rate; rms = n ? sqrt(sum / n) : 0
      printf "%s: %.2f s, rms %d\n", what, seconds, rms
      if (rms < 500) { print what ": silent" > "/dev/stderr"; exit 1 }
      if (seconds < ref / 2 || seconds > ref * 2) { print what ": wrong length" > "/dev/stderr"; exit 1 }
    }' || fail "$what"
}
files=("$work"/wav/*.wav)
check "${files[0]}" "greeting ウィノザスト" 0.70
check "${files[$before_read_all]}" "read-all 全文読み上げます" 1.19
check "${files[${#files[@]}-1]}" "goodbye ウィノザストを閉じます" 1.33
echo "editor_wav: ok (${#files[@]} files)"
