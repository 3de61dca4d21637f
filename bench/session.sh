# shellcheck shell=bash
# A desktop session of the benchmarks' own: a private Xvfb, a private D-Bus
# session bus and, on request, the fcitx5 input method in both. Source it;
# session_stop ends what it started, by process id.
#
#   session_start DIR   starts Xvfb and the bus, exports DISPLAY and
#                       DBUS_SESSION_BUS_ADDRESS; DIR holds the scratch files
#   session_fcitx       starts fcitx5 (with pinyin, as a Chinese desktop has
#                       it) and waits until it serves on the bus
#   FCITX_ENV           the variables a Chinese desktop sets for it, NAME=VALUE
#   session_stop        ends fcitx5, the bus and Xvfb

SESSION_DIR=""
SESSION_XVFB_PID=""
SESSION_BUS_PID=""
SESSION_FCITX_PID=""

session_start() {
  SESSION_DIR=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$SESSION_DIR/display" 2>/dev/null &
  SESSION_XVFB_PID=$!
  local _
  for _ in $(seq 100); do [ -s "$SESSION_DIR/display" ] && break; sleep 0.05; done
  DISPLAY=":$(tr -d '[:space:]' <"$SESSION_DIR/display")"
  export DISPLAY
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$SESSION_DIR/bus-address" 4>"$SESSION_DIR/bus-pid"
  SESSION_BUS_PID=$(tr -d '[:space:]' <"$SESSION_DIR/bus-pid")
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$SESSION_DIR/bus-address")
  export DBUS_SESSION_BUS_ADDRESS

  # Qt wants a private runtime directory; an empty one costs nothing to make.
  export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  # Qt programs draw on this server, whatever the caller's test set-up asks
  # for; whatever input method the caller's desktop runs is not part of it.
  export QT_QPA_PLATFORM=xcb
  unset QT_IM_MODULE XMODIFIERS GTK_IM_MODULE
}

session_fcitx() {
  local home=$SESSION_DIR/fcitx-home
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
  HOME=$home XDG_CONFIG_HOME=$home/.config fcitx5 >"$SESSION_DIR/fcitx5.log" 2>&1 &
  SESSION_FCITX_PID=$!
  local _
  for _ in $(seq 200); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null | grep -q true; then
      # Its add-ons (pinyin among them) finish loading just after.
      sleep 1
      return 0
    fi
    sleep 0.05
  done
  echo "fcitx5 did not come up:" >&2
  cat "$SESSION_DIR/fcitx5.log" >&2
  return 1
}

# shellcheck disable=SC2034 # for the scripts that source this
FCITX_ENV=(QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx)

session_stop() {
  local pid _
  for pid in "$SESSION_FCITX_PID" "$SESSION_BUS_PID" "$SESSION_XVFB_PID"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null || true
    # Wait until it is gone, so that it writes nothing into SESSION_DIR after:
    # a child of this shell is reaped, the forked bus daemon polled.
    wait "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.02; done
  done
  SESSION_FCITX_PID=""
  SESSION_BUS_PID=""
  SESSION_XVFB_PID=""
}
