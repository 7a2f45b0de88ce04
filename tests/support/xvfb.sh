# Sourced: xvfb_start WORK_DIR starts an X server of its own for the caller's
# clients, on a display the server picks itself (-displayfd), and sets
# XVFB_PID and DISPLAY; WORK_DIR/xvfb.log keeps what it said. Servers started
# at the same moment can pick the same free display, and the one that loses
# the race for its lock exits ("server already running"): that one is
# started again. Returns 1 when no server came up.
#
# -noreset: by default the server resets whenever its last client leaves
# (a program at its end, each xdotool call), and a client that connects
# during the reset is refused, as a program started again right after
# another ended would be.
xvfb_start() {
  local work=$1 attempt waited
  for attempt in 1 2 3 4 5; do
    : >"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
      3>"$work/display" 2>"$work/xvfb.log" &
    XVFB_PID=$!
    # A busy machine can take long to start it; a server that gave up is
    # seen at once.
    waited=0
    while [ ! -s "$work/display" ] && kill -0 "$XVFB_PID" 2>/dev/null && [ $waited -lt 600 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(cat "$work/display")"
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
  done
  return 1
}
