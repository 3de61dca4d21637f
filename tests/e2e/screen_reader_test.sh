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

trap xvfb_session_stop EXIT

xvfb_start
session_bus_start
# The accessibility bus and its registry, as a desktop session starts them.
accessibility_bus_start
# What a screen reader says when it starts, and what makes Qt serve it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
  org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:ScreenReaderEnabled \
  variant:boolean:true >/dev/null

/usr/bin/python3 "$here/screen_reader_check.py" "$binary" "$XVFB_SESSION_DIR"
