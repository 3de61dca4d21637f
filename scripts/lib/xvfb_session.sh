# Runs the real tremvik in a private virtual X server, for the end-to-end test,
# the screenshot and the run command on a machine without a display.
# Source it; it defines functions and sets no options of its own.
#
#   xvfb_start                 starts Xvfb on a free display, exports DISPLAY
#   tremvik_start BINARY       starts the program, waits for its window
#   tremvik_type_example       types the two lines and the price, then Enter
#   tremvik_capture FILE       writes a PNG of the window
#   xvfb_session_stop          ends the program and Xvfb (safe to call twice)

XVFB_PID=""
TREMVIK_PID=""
TREMVIK_WINDOW=""
XVFB_SESSION_DIR=""

xvfb_start() {
  XVFB_SESSION_DIR=$(mktemp -d)
  # Xvfb picks a free display number itself and writes it to the pipe.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$XVFB_SESSION_DIR/display" >"$XVFB_SESSION_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local waited=0
  while ! [ -s "$XVFB_SESSION_DIR/display" ]; do
    if ! kill -0 "$XVFB_PID" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "Xvfb did not start:" >&2
      cat "$XVFB_SESSION_DIR/xvfb.log" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=":$(tr -d '[:space:]' <"$XVFB_SESSION_DIR/display")"
}

tremvik_start() {
  QT_QPA_PLATFORM=xcb "$1" >"$XVFB_SESSION_DIR/tremvik.log" 2>&1 &
  TREMVIK_PID=$!
  TREMVIK_WINDOW=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tremvik$' | head -n 1)
  if [ -z "$TREMVIK_WINDOW" ]; then
    echo "The Tremvik window did not appear within 20 s:" >&2
    cat "$XVFB_SESSION_DIR/tremvik.log" >&2
    return 1
  fi
  # There is no window manager to give it the keyboard.
  xdotool windowfocus --sync "$TREMVIK_WINDOW"
}

# Keys as a user presses them: the focus starts in Text1 and Tab walks through
# line 1, line 2 and the price.
tremvik_type_example() {
  local value
  for value in 4 20 5 10 3 15 3 7 1200; do
    xdotool type --delay 20 "$value"
    [ "$value" = 1200 ] || xdotool key Tab
  done
  xdotool key Return
}

tremvik_capture() {
  sleep 0.3 # let the last repaint reach the server
  import -window "$TREMVIK_WINDOW" -strip "$1"
}

xvfb_session_stop() {
  if [ -n "$TREMVIK_PID" ]; then
    kill "$TREMVIK_PID" 2>/dev/null || true
    wait "$TREMVIK_PID" 2>/dev/null || true
    TREMVIK_PID=""
  fi
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
  fi
  if [ -n "$XVFB_SESSION_DIR" ]; then
    rm -rf "$XVFB_SESSION_DIR"
    XVFB_SESSION_DIR=""
  fi
}
