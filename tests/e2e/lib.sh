# The end-to-end harness: the real binary under Xvfb with the transcript
# engine in its current directory, driven by xdotool. Source it, then:
#   e2e_start BUILD_DIR      start Xvfb and the editor, wait for the greeting
#                            (e2e_prepare BUILD_DIR, then e2e_launch: files
#                            can be put in $E2E_WORK, the editor's current
#                            directory, in between)
#   e2e_key KEYS...          press keys (xdotool names: ctrl+n, shift+F7, ...)
#   e2e_type TEXT            type text as key events carrying it
#   e2e_wait_for TEXT        wait until an utterance equal to TEXT is recorded
#   e2e_wait_exit            wait for the editor to end
#   e2e_exit_from_menu       Exit from the File menu, answering a save question No
#   e2e_expect_after_exit    compare the whole transcript with the expected lines
#   e2e_launch               start the editor again after it ended (a restart)
#   e2e_screenshot PNG       take a picture of the screen (into $E2E_SHOTS, a
#                            folder of its own, kept with E2E_KEEP=1 like
#                            the work folder, never in the build tree)
#   e2e_expect_colours PNG COLOUR PERMILLE...   check the picture's colours
# Everything is cleaned up on exit.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"

E2E_TIMEOUT=${E2E_TIMEOUT:-15}
# xdotool types Japanese text, which it takes as UTF-8 only in a UTF-8
# locale: the harness does not depend on the one it was started in.
export LC_ALL=C.UTF-8

e2e_cleanup() {
  [ -n "${E2E_EDITOR_PID:-}" ] && kill "$E2E_EDITOR_PID" 2>/dev/null || true
  [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null || true
  [ -n "${E2E_WORK:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_WORK"
  [ -n "${E2E_SHOTS:-}" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_SHOTS"
  return 0
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "e2e: $*" >&2
  if [ -f "${E2E_WORK:-/nonexistent}/transcript.txt" ]; then
    echo "--- transcript so far:" >&2
    cat "$E2E_WORK/transcript.txt" >&2
  fi
  if [ -s "${E2E_WORK:-/nonexistent}/editor.log" ]; then
    echo "--- the editor's output:" >&2
    cat "$E2E_WORK/editor.log" >&2
  fi
  exit 1
}

e2e_prepare() {
  local build=$1
  E2E_WORK=$(mktemp -d /tmp/winnozast-e2e.XXXXXX)
  # Pictures of the screen go beside the work folder, not into it: the
  # editor's file dialog lists the work folder.
  E2E_SHOTS=$(mktemp -d /tmp/winnozast-e2e-shots.XXXXXX)
  mkdir -p "$E2E_WORK/windows" "$E2E_WORK/system"
  # A copy of the program: its settings file goes beside it, fresh each run.
  # E2E_FOLDER names a folder inside the work folder that the program and
  # the engine go to instead, and that the program is started from.
  E2E_PROGRAM_DIR="$E2E_WORK${E2E_FOLDER:+/$E2E_FOLDER}"
  mkdir -p "$E2E_PROGRAM_DIR"
  cp "$build/winnozast" "$E2E_PROGRAM_DIR/winnozast"
  cp "$build/transcript/vclib.dll" "$E2E_PROGRAM_DIR/vclib.dll"

  xvfb_start "$E2E_WORK" || e2e_fail "Xvfb did not start"
  E2E_XVFB_PID=$XVFB_PID
  export QT_QPA_PLATFORM=xcb
  export VCLIB_RECORD="$E2E_WORK/transcript.txt"
  export WINNOZAST_WINDIR="$E2E_WORK/windows"
  export WINNOZAST_SYSDIR="$E2E_WORK/system"
}

e2e_start() {
  e2e_prepare "$1"
  e2e_launch
}

# Starts the editor (again, after e2e_wait_exit) in the same folder, with
# the settings the last run wrote; the transcript goes on in the same file.
e2e_launch() {
  local greetings
  greetings=$(e2e_utterances | grep -cxF "ウィノザスト" || true)
  (cd "$E2E_PROGRAM_DIR" && exec ./winnozast >>"$E2E_WORK/editor.log" 2>&1) &
  E2E_EDITOR_PID=$!
  e2e_wait_count_of "ウィノザスト" $((greetings + 1))
  # The frame is shown after the greeting; let it map and take the focus.
  e2e_wait_window
}

e2e_wait_window() {
  local waited=0
  until xdotool search --onlyvisible --name "inno" >/dev/null 2>&1; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the frame window did not appear"
  done
  sleep 0.5
}

# Waits until a window titled exactly TITLE is shown (a dialog that says
# nothing when it opens) and has the keyboard: a key sent before would go
# to the window under it.
e2e_wait_window_named() {
  local waited=0 focus
  until focus=$(xdotool getwindowfocus 2>/dev/null) &&
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -qxF "$focus"; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "no window \"$1\" took the keyboard"
  done
}

e2e_key() {
  xdotool key --delay 120 "$@"
  sleep 0.2
}

e2e_type() {
  xdotool type --delay 120 "$1"
  sleep 0.2
}

# Types characters that the keyboard map lacks (Japanese), one at a time,
# each until the editor has said it. xdotool maps a spare key for each such
# character, and a busy X server can deliver the key before the new mapping
# is read; such a key makes no character, so the character is typed again
# (once).
e2e_type_spoken() {
  local text=$1 i char before
  for ((i = 0; i < ${#text}; i++)); do
    char=${text:i:1}
    before=$(e2e_utterances | wc -l)
    xdotool type --delay 120 "$char"
    if ! e2e_wait_count $((before + 1)) 3; then
      xdotool type --delay 200 "$char"
      e2e_wait_count $((before + 1)) "$E2E_TIMEOUT" || e2e_fail "typing \"$char\" made nothing"
    fi
  done
}

# Waits until at least `count` utterances are recorded, at most `seconds`.
e2e_wait_count() {
  local count=$1 seconds=$2 waited=0
  until [ "$(e2e_utterances | wc -l)" -ge "$count" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((seconds * 10)) ] || return 1
  done
}

# The utterances; a SPEAKDESCRIBED call is "{TEXT} AFTER" ("{TEXT}" alone).
e2e_utterances() {
  sed -n -e 's/^SPEAK "\(.*\)"$/\1/p' -e 's/^SPEAKDESCRIBED "\(.*\)" ""$/{\1}/p' \
    -e 's/^SPEAKDESCRIBED "\(.*\)" "\(.*\)"$/{\1} \2/p' "$E2E_WORK/transcript.txt" 2>/dev/null
}

e2e_wait_for() {
  e2e_wait_count_of "$1" 1
}

# Waits until TEXT has been said at least COUNT times.
e2e_wait_count_of() {
  local text=$1 count=$2 waited=0
  until [ "$(e2e_utterances | grep -cxF -- "$text")" -ge "$count" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "nothing said \"$text\" (time $count)"
  done
}

e2e_wait_exit() {
  local waited=0
  while kill -0 "$E2E_EDITOR_PID" 2>/dev/null; do
    sleep 0.1
    waited=$((waited + 1))
    [ $waited -lt $((E2E_TIMEOUT * 10)) ] || e2e_fail "the editor did not end"
  done
  wait "$E2E_EDITOR_PID" || e2e_fail "the editor ended with status $?"
  E2E_EDITOR_PID=
}

e2e_settings_file() {
  echo "$E2E_PROGRAM_DIR/winnozast.INI"
}

# Exit chosen from the File menu with the keyboard. Each modified document
# asks whether to save it: every answer is No (the focus starts on Yes;
# Tab moves to No). The questions and answers are compared like every other
# utterance.
E2E_SAVE_QUESTION='SPEAK "Untitledを保存しますか"'

e2e_exit_from_menu() {
  local answered asked waited=0
  answered=$(grep -cxF -- "$E2E_SAVE_QUESTION" "$E2E_WORK/transcript.txt" || true)
  e2e_key alt+f
  e2e_key x
  while kill -0 "$E2E_EDITOR_PID" 2>/dev/null && [ $waited -lt 30 ]; do
    asked=$(grep -cxF -- "$E2E_SAVE_QUESTION" "$E2E_WORK/transcript.txt" || true)
    if [ "$asked" -gt "$answered" ]; then
      # The question is said before its box is shown.
      e2e_wait_window_named "確認"
      e2e_key Tab space
      answered=$((answered + 1))
      waited=0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  e2e_wait_exit
}

# Compares the whole transcript with the expected lines on standard input.
e2e_expect_after_exit() {
  local expected actual
  expected=$(cat)
  actual=$(cat "$E2E_WORK/transcript.txt")
  if [ "$expected" != "$actual" ]; then
    diff <(echo "$expected") <(echo "$actual") >&2 || true
    e2e_fail "the transcript differs from what was expected"
  fi
}

# A picture of the whole screen, for a person to look at.
e2e_screenshot() {
  xwd -root -silent | convert xwd:- "png:$1" 2>/dev/null || echo "e2e: no screenshot taken" >&2
}

# How many pixels of the picture PNG have exactly the colour COLOUR (#RRGGBB).
e2e_colour_count() {
  [ -f "$1" ] || e2e_fail "no screenshot $1"
  convert "$1" -format %c histogram:info:- |
    awk -v colour="$(echo "$2" | tr a-f A-F)" 'toupper($0) ~ " " colour " " { n += $1 } END { print n + 0 }'
}

# Checks a screenshot's colours: each COLOUR covers at least PERMILLE
# thousandths of the picture, and at least one pixel (PERMILLE 0: the
# colour is there, as a text's is).
#   e2e_expect_colours PNG COLOUR PERMILLE [COLOUR PERMILLE]...
e2e_expect_colours() {
  local picture=$1 width height total colour least count
  shift
  read -r width height < <(identify -format '%w %h\n' "$picture") || e2e_fail "cannot read $picture"
  total=$((width * height))
  while [ $# -gt 0 ]; do
    colour=$1 least=$2
    shift 2
    count=$(e2e_colour_count "$picture" "$colour")
    [ "$count" -gt 0 ] && [ $((count * 1000)) -ge $((least * total)) ] ||
      e2e_fail "$(basename "$picture"): $colour covers $count of $total pixels, less than $least per thousand"
  done
}
