# Runs the real tremvik in a private virtual X server, for the end-to-end test,
# the screenshot and the run command on a machine without a display.
# Source it; it defines functions and sets no options of its own.
#
#   xvfb_start                 starts Xvfb on a free display, exports DISPLAY
#   window_manager_start       starts openbox on it, for frames, Alt+F4 and
#                              the focus a desktop gives (optional)
#   tremvik_start COMMAND...   starts the program, waits for its window
#   window_activate WINDOW     gives a window the keyboard
#   tremvik_wait_for_exit      waits for the program's end, sets TREMVIK_STATUS
#   tremvik_type_example       types the two lines and the price, then Enter
#   tremvik_capture FILE       writes a PNG of the window
#   xvfb_session_stop          ends the program and Xvfb (safe to call twice)

XVFB_PID=""
WM_PID=""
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

window_manager_start() {
  openbox --sm-disable >"$XVFB_SESSION_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  # openbox takes the root window's substructure once it manages the screen.
  local waited=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$WM_PID" 2>/dev/null || [ "$waited" -ge 100 ]; then
      echo "openbox did not start:" >&2
      cat "$XVFB_SESSION_DIR/openbox.log" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

# The program is a command: the Linux binary, or a Windows one behind Wine.
tremvik_start() {
  QT_QPA_PLATFORM=xcb "$@" >"$XVFB_SESSION_DIR/tremvik.log" 2>&1 &
  TREMVIK_PID=$!
  # Asked again and again rather than with --sync: a search that meets a
  # window vanishing under it (Wine setting up a prefix opens and closes a
  # few) fails, and the next one goes on.
  TREMVIK_WINDOW=""
  local waited=0
  while [ -z "$TREMVIK_WINDOW" ] && [ "$waited" -lt 600 ]; do
    TREMVIK_WINDOW=$(xdotool search --onlyvisible --name '^Tremvik$' 2>/dev/null | head -n 1 || true)
    [ -n "$TREMVIK_WINDOW" ] || sleep 0.1
    waited=$((waited + 1))
  done
  if [ -z "$TREMVIK_WINDOW" ]; then
    echo "The Tremvik window did not appear within 60 s:" >&2
    cat "$XVFB_SESSION_DIR/tremvik.log" >&2
    return 1
  fi
  window_activate "$TREMVIK_WINDOW"
}

# Gives a window the keyboard and waits until it has it: through the window
# manager where one runs (asked again until it obliges: a window it has not
# managed yet is not activated), directly otherwise.
window_activate() {
  local window=$1 tries=0
  if [ -z "$WM_PID" ]; then
    xdotool windowfocus --sync "$window"
    return
  fi
  while [ "$tries" -lt 100 ]; do
    xdotool windowactivate "$window" 2>/dev/null || true
    sleep 0.1
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$window" ] && return 0
    tries=$((tries + 1))
  done
  echo "window $window did not become active" >&2
  return 1
}

# Waits up to 20 s for the program to end by itself and sets TREMVIK_STATUS
# to its exit status, or leaves it empty when it still runs.
tremvik_wait_for_exit() {
  TREMVIK_STATUS=""
  local waited=0
  while [ "$waited" -lt 200 ]; do
    if ! kill -0 "$TREMVIK_PID" 2>/dev/null; then
      set +e
      wait "$TREMVIK_PID"
      TREMVIK_STATUS=$?
      set -e
      TREMVIK_PID=""
      return 0
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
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
  if [ -n "$WM_PID" ]; then
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=""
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
