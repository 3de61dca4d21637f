#!/usr/bin/env bash
# End to end with a screen reader's view: the built tremvik in its own Xvfb,
# on a private D-Bus session with its own accessibility bus, watched by a real
# AT-SPI listener (screen_reader_check.py) while it is driven by keyboard.
# Everything started here is ended here, by process id.
#   usage: screen_reader_test.sh path/to/tremvik
set -euo pipefail

binary=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool xclip dbus-daemon dbus-send "$launcher" /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
  { echo "missing python3-pyatspi: run scripts/install-deps" >&2; exit 1; }

scratch=$(mktemp -d)
DBUS_PID=""
LAUNCHER_PID=""
stop_all() {
  [ -z "$LAUNCHER_PID" ] || { kill "$LAUNCHER_PID" 2>/dev/null || true; wait "$LAUNCHER_PID" 2>/dev/null || true; }
  [ -z "$DBUS_PID" ] || { kill "$DBUS_PID" 2>/dev/null || true; wait "$DBUS_PID" 2>/dev/null || true; }
  xvfb_session_stop
  rm -rf "$scratch"
}
trap stop_all EXIT

xvfb_start

# The accessibility bus keeps its socket under the runtime directory.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" >/dev/null 2>&1 &
DBUS_PID=$!
for _ in $(seq 1 100); do
  [ -s "$scratch/bus" ] && break
  sleep 0.1
done
[ -s "$scratch/bus" ] || { echo "the D-Bus session did not start" >&2; exit 1; }
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")
export DBUS_SESSION_BUS_ADDRESS

# The accessibility bus and its registry, as a desktop session starts them.
"$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
LAUNCHER_PID=$!
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
# What a screen reader says when it starts, and what makes Qt serve it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
  variant:boolean:true >/dev/null

/usr/bin/python3 "$here/screen_reader_check.py" "$binary" "$scratch"
