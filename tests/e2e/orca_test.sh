#!/usr/bin/env bash
# What a blind user hears from the built tremvik, through Debian's own screen
# reader: Orca in a zh_CN session, speaking through speech-dispatcher, whose
# one output module (speechd/record.conf) writes every utterance to a file
# instead of a sound card. A private Xvfb with openbox, a private D-Bus
# session and accessibility bus, and a zh_CN.UTF-8 locale compiled into the
# build tree; keys come from xdotool. orca_check.py plays the steps and says
# what was heard; Orca runs in user and PID namespaces of its own, so that
# it never sees, or ends, a screen reader of the machine. Everything is
# started here and ended here, by process id; all state (home, settings,
# locale, logs) lives in STATE_DIRECTORY. With --page, the same for the
# browser face: the built site in Debian's Chromium.
#   usage: orca_test.sh path/to/tremvik STATE_DIRECTORY
#          orca_test.sh --page path/to/site STATE_DIRECTORY
set -euo pipefail

target=("$1")
tools=()
if [ "$1" = --page ]; then
  target=(--page "$(cd "$2" && pwd)")
  tools=(chromium)
  shift
fi
state=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb openbox xdotool xprop dbus-daemon dbus-send localedef orca speech-dispatcher \
  /usr/lib/speech-dispatcher-modules/sd_generic "$launcher" /usr/bin/python3 unshare "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

mkdir -p "$state"
state=$(cd "$state" && pwd)
run="$state/run"
rm -rf "$run"
mkdir -p "$run"

SPEECHD_PID=""
stop_all() {
  [ -z "$SPEECHD_PID" ] || { kill "$SPEECHD_PID" 2>/dev/null || true; wait "$SPEECHD_PID" 2>/dev/null || true; }
  xvfb_session_stop
}
trap stop_all EXIT

# The locale, compiled once into the build tree: the system's are not touched.
export LOCPATH="$state/locale"
if ! [ -e "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ]; then
  mkdir -p "$LOCPATH"
  # localedef warns about the source's own oddities and still writes the locale.
  localedef -i zh_CN -f UTF-8 "$LOCPATH/zh_CN.UTF-8" >"$run/localedef.log" 2>&1 || true
  [ -e "$LOCPATH/zh_CN.UTF-8/LC_CTYPE" ] || { cat "$run/localedef.log" >&2; exit 1; }
fi

# A home of its own, so that Orca starts from its defaults and keeps its
# settings here.
export HOME="$run/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# Nothing of the machine's desktop may answer for this session.
unset AT_SPI_BUS_ADDRESS SESSION_MANAGER WAYLAND_DISPLAY || true

xvfb_start
window_manager_start

# The session bus (with a private XDG_RUNTIME_DIR) and the accessibility bus.
session_bus_start
accessibility_bus_start

# speech-dispatcher with the recording module only, on a socket of its own.
mkdir -p "$run/speechd/modules"
sed "s|@SPOKEN@|$run/spoken.txt|" "$here/speechd/record.conf" >"$run/speechd/modules/record.conf"
cp "$here/speechd/speechd.conf" "$run/speechd/speechd.conf"
: >"$run/spoken.txt"
speech-dispatcher --run-single --config-dir "$run/speechd" --communication-method unix_socket \
  --socket-path "$run/speechd.sock" --timeout 0 --log-dir "$run" --log-level 3 \
  >"$run/speechd.out" 2>&1 &
SPEECHD_PID=$!
await_ready "$SPEECHD_PID" 100 speech-dispatcher "$run/speechd.out" test -S "$run/speechd.sock" || exit 1
export SPEECHD_ADDRESS="unix_socket:$run/speechd.sock"

# The session's language, for Orca and the program (not for this shell).
LANG=zh_CN.UTF-8 LANGUAGE=zh_CN LC_ALL=zh_CN.UTF-8 \
  /usr/bin/python3 "$here/orca_check.py" "${target[@]}" "$run"
