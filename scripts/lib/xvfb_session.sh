# shellcheck shell=bash
# A desktop session of its own for the real tremvik: a private virtual X
# server and, where asked for, a window manager, a private D-Bus session bus
# with an accessibility bus, and an input method; or a headless Wayland
# compositor. The end-to-end and Windows
# tests, the packaging checks, the benchmarks, the screenshot and the run
# command on a machine without a display all start theirs with it.
# Source it; it defines functions and sets no options of its own. Everything
# it starts, xvfb_session_stop ends, by process id.
#
#   xvfb_start                 starts Xvfb on a free display, exports DISPLAY;
#                              XVFB_SESSION_DIR is the session's scratch folder
#   window_manager_start       starts openbox on it, for frames, Alt+F4 and
#                              the focus a desktop gives (optional)
#   session_bus_start          starts a private D-Bus session bus (after
#                              xvfb_start), exports DBUS_SESSION_BUS_ADDRESS
#                              and a private XDG_RUNTIME_DIR (optional)
#   accessibility_bus_start    starts the accessibility bus on it, as a
#                              desktop session does (optional)
#   fcitx_start                starts fcitx5 (with pinyin, as a Chinese desktop
#                              has it) on the display and the bus, and waits
#                              until it serves (optional); FCITX_ENV holds the
#                              variables a Chinese desktop sets for it
#   tremvik_start COMMAND...   starts the program, waits for its window
#   window_activate WINDOW     gives a window the keyboard
#   tremvik_wait_for_exit      waits for the program's end, sets TREMVIK_STATUS
#   tremvik_type_example       types the worked example's two lines and price,
#                              then Enter (from TREMVIK_FACTS, see tremvik_fact)
#   tremvik_fact ARGS...       a fact of the control table or the worked
#                              example, from the JSON the build wrote
#                              (TREMVIK_FACTS): tests/facts/facts.py ARGS
#   wait_until TENTHS CONDITION...
#                              runs CONDITION every tenth of a second until it
#                              holds, at most TENTHS times; fails otherwise
#   tremvik_capture FILE       writes a PNG of the window
#   xvfb_session_stop          ends all of the above (safe to call twice)
#
# Or, for a Wayland desktop instead of the X server, in XDG_RUNTIME_DIR (a
# private folder the caller made and removes):
#   sway_start OUTPUT...       starts a headless sway, its Xwayland forced,
#                              its output HEADLESS-1 set to OUTPUT
#                              ("resolution 1280x1024"); exports
#                              WAYLAND_DISPLAY and SWAYSOCK and sets
#                              SWAY_X_DISPLAY to its Xwayland's display
#   weston_start [ARGUMENT...] starts a headless weston (its desktop shell, no
#                              configuration read), with weston's ARGUMENTs
#                              (--xwayland, --modules=...); exports
#                              WAYLAND_DISPLAY
#   compositor_stop            ends either (xvfb_session_stop does too)

XVFB_SESSION_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
XVFB_PID=""
WM_PID=""
BUS_PID=""
A11Y_PID=""
FCITX_PID=""
COMPOSITOR_PID=""
# shellcheck disable=SC2034 # for the scripts that source this
SWAY_X_DISPLAY=""
TREMVIK_PID=""
TREMVIK_WINDOW=""
XVFB_SESSION_DIR=""
# shellcheck disable=SC2034 # for the scripts that source this
FCITX_ENV=(QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx)

# Runs CONDITION... every tenth of a second until it holds, while the process
# PID runs and for at most TENTHS tries; otherwise says that WHAT did not
# start, shows its LOG and fails.
#   await_ready PID TENTHS WHAT LOG CONDITION...
await_ready() {
  local pid=$1 tenths=$2 what=$3 log=$4 waited=0
  shift 4
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$waited" -ge "$tenths" ]; then
      echo "$what did not start:" >&2
      cat "$log" >&2
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
}

wait_until() {
  local tenths=$1 waited=0
  shift
  until "$@"; do
    [ "$waited" -lt "$tenths" ] || return 1
    sleep 0.1
    waited=$((waited + 1))
  done
}

tremvik_fact() {
  python3 "$XVFB_SESSION_LIB/../../tests/facts/facts.py" "$@"
}

# The Tab cycle as `tremvik_fact cycle` lists it ("name text" a line), read
# from standard input into cycle_names and cycle_texts.
read_cycle() {
  cycle_names=()
  cycle_texts=()
  local name text
  while read -r name text; do
    cycle_names+=("$name")
    cycle_texts+=("$text")
  done
}

xvfb_start() {
  XVFB_SESSION_DIR=$(mktemp -d)
  # Xvfb picks a free display number itself and writes it to the pipe.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$XVFB_SESSION_DIR/display" >"$XVFB_SESSION_DIR/xvfb.log" 2>&1 &
  XVFB_PID=$!
  await_ready "$XVFB_PID" 100 Xvfb "$XVFB_SESSION_DIR/xvfb.log" \
    test -s "$XVFB_SESSION_DIR/display" || return 1
  export DISPLAY=":$(tr -d '[:space:]' <"$XVFB_SESSION_DIR/display")"
}

# The compositors keep their sockets, configuration and logs in the
# caller's private runtime folder, where their clients look for them.
runtime_folder_is_private() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
    echo "XDG_RUNTIME_DIR names no private folder of this user's" >&2
    return 1
  fi
}

# sway's IPC socket is named by its user and process.
sway_serves() {
  [ -s "$XDG_RUNTIME_DIR/sway-display" ] && [ -S "$SWAYSOCK" ]
}

sway_start() {
  runtime_folder_is_private || return 1
  rm -f "$XDG_RUNTIME_DIR/sway-display"
  cat >"$XDG_RUNTIME_DIR/sway.conf" <<CONF
output HEADLESS-1 $*
xwayland force
exec echo \$DISPLAY > $XDG_RUNTIME_DIR/sway-display
CONF
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$XDG_RUNTIME_DIR/sway.conf" >"$XDG_RUNTIME_DIR/sway.log" 2>&1 &
  COMPOSITOR_PID=$!
  SWAYSOCK="$XDG_RUNTIME_DIR/sway-ipc.$(id -u).$COMPOSITOR_PID.sock"
  export SWAYSOCK
  await_ready "$COMPOSITOR_PID" 100 sway "$XDG_RUNTIME_DIR/sway.log" sway_serves || return 1
  local socket
  for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
    if [ -S "$socket" ]; then
      export WAYLAND_DISPLAY=${socket##*/}
      break
    fi
  done
  SWAY_X_DISPLAY=$(tr -d '[:space:]' <"$XDG_RUNTIME_DIR/sway-display")
}

weston_start() {
  runtime_folder_is_private || return 1
  weston --backend=headless-backend.so --use-pixman --no-config --socket=tremvik-test \
    --width=1280 --height=1024 "$@" >"$XDG_RUNTIME_DIR/weston.log" 2>&1 &
  COMPOSITOR_PID=$!
  await_ready "$COMPOSITOR_PID" 100 weston "$XDG_RUNTIME_DIR/weston.log" \
    test -S "$XDG_RUNTIME_DIR/tremvik-test" || return 1
  export WAYLAND_DISPLAY=tremvik-test
}

compositor_stop() {
  if [ -n "$COMPOSITOR_PID" ]; then
    kill "$COMPOSITOR_PID" 2>/dev/null || true
    wait "$COMPOSITOR_PID" 2>/dev/null || true
  fi
  COMPOSITOR_PID="" SWAY_X_DISPLAY=""
}

# openbox names its check window on the root once it manages the screen.
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

window_manager_start() {
  openbox --sm-disable >"$XVFB_SESSION_DIR/openbox.log" 2>&1 &
  WM_PID=$!
  await_ready "$WM_PID" 100 openbox "$XVFB_SESSION_DIR/openbox.log" window_manager_running
}

session_bus_start() {
  # The accessibility bus keeps its socket under the runtime directory, and
  # Qt wants a private one.
  export XDG_RUNTIME_DIR="$XVFB_SESSION_DIR/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  dbus-daemon --session --nofork --nopidfile --print-address=3 \
    3>"$XVFB_SESSION_DIR/bus-address" >"$XVFB_SESSION_DIR/dbus.log" 2>&1 &
  BUS_PID=$!
  await_ready "$BUS_PID" 100 "the D-Bus session bus" "$XVFB_SESSION_DIR/dbus.log" \
    test -s "$XVFB_SESSION_DIR/bus-address" || return 1
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$XVFB_SESSION_DIR/bus-address")
  export DBUS_SESSION_BUS_ADDRESS
}

# Asks the session bus whether NAME has an owner.
session_bus_has() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q true
}

accessibility_bus_answers() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1
}

accessibility_bus_start() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$XVFB_SESSION_DIR/a11y.log" 2>&1 &
  A11Y_PID=$!
  await_ready "$A11Y_PID" 100 "the accessibility bus" "$XVFB_SESSION_DIR/a11y.log" \
    accessibility_bus_answers
}

fcitx_start() {
  local home=$XVFB_SESSION_DIR/fcitx-home
  mkdir -p "$home/.config/fcitx5"
  cat >"$home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE
  HOME=$home XDG_CONFIG_HOME=$home/.config fcitx5 >"$XVFB_SESSION_DIR/fcitx5.log" 2>&1 &
  FCITX_PID=$!
  await_ready "$FCITX_PID" 100 fcitx5 "$XVFB_SESSION_DIR/fcitx5.log" \
    session_bus_has org.fcitx.Fcitx5 || return 1
  # Its add-ons (pinyin among them) finish loading just after.
  sleep 1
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

# Keys as a user presses them: the focus starts in the first box and Tab
# walks through line 1, line 2 and the price.
tremvik_type_example() {
  local value typed
  typed=$(tremvik_fact typed) || return 1
  local first=1
  while read -r value; do
    [ -n "$first" ] || xdotool key Tab
    first=""
    xdotool type --delay 20 "$value"
  done <<<"$typed"
  xdotool key Return
}

tremvik_capture() {
  sleep 0.3 # let the last repaint reach the server
  import -window "$TREMVIK_WINDOW" -strip "$1"
}

# Ends what it started, the clients before their servers, and waits for each,
# so that nothing writes into the scratch folder after it is removed.
xvfb_session_stop() {
  local pid
  for pid in "$TREMVIK_PID" "$FCITX_PID" "$A11Y_PID" "$BUS_PID" "$WM_PID" "$XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  compositor_stop
  TREMVIK_PID="" FCITX_PID="" A11Y_PID="" BUS_PID="" WM_PID="" XVFB_PID=""
  if [ -n "$XVFB_SESSION_DIR" ]; then
    rm -rf "$XVFB_SESSION_DIR"
    XVFB_SESSION_DIR=""
  fi
}
