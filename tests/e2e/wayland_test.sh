#!/usr/bin/env bash
# End to end on a Wayland desktop: sway, headless, with Xwayland, keys typed
# by wtype through the compositor's virtual keyboard and results read back
# through the clipboard (wl-paste).
#   - Started as on a Wayland desktop (WAYLAND_DISPLAY and DISPLAY set), the
#     window takes Xwayland: sway floats it at 518 x 249, its size hints fix
#     that size, its frame offers no maximise and it carries its icon;
#   - the worked example gives 0.4000, 0.0945, 0.4945 and 593.40, and Tab
#     walks the whole cycle;
#   - 1e400 brings the overflow message under its own title, which asks for
#     neither minimise nor maximise, and Enter answers it;
#   - with QT_QPA_PLATFORM=wayland the window is a native xdg toplevel of the
#     same fixed size, floated, app id tremvik, calculates the same, keeps
#     its size and figures through a fullscreen asked by the compositor, and
#     ends with status 0 when the compositor closes it.
# sway refuses to run as root; as root the whole test runs as nobody. Every
# process started here is ended here, by process id.
#   usage: wayland_test.sh path/to/tremvik
set -euo pipefail

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)

for tool in sway swaymsg wtype wl-paste Xwayland xprop xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

# The message box's title, read here: as nobody the checkout may be closed.
overflow_title=${OVERFLOW_TITLE:-$(sed -n 's/.*overflow_title = "\(.*\)";/\1/p' \
  "$here/../../window/window_look.h")}

if [ "$(id -u)" -eq 0 ]; then
  # shellcheck source=as_nobody.sh
  . "$here/as_nobody.sh"
  as_nobody "$0" "$binary" -- OVERFLOW_TITLE="$overflow_title"
  exit
fi
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

session=$(mktemp -d)
export XDG_RUNTIME_DIR=$session
sway_pid=""
tremvik_pid=""
stop() {
  for pid in $tremvik_pid $sway_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$session"
}
trap stop EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cat >"$session/sway.conf" <<CONF
output HEADLESS-1 resolution 1280x1024
xwayland force
exec echo \$DISPLAY > $session/display
CONF
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 1 100); do
  [ -s "$session/display" ] && ls "$session"/sway-ipc.* >/dev/null 2>&1 && break
  sleep 0.1
done
[ -s "$session/display" ] || { echo "sway did not start:" >&2; cat "$session/sway.log" >&2; exit 1; }
export SWAYSOCK
SWAYSOCK=$(ls "$session"/sway-ipc.*)
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(basename "$(ls "$session"/wayland-* | grep -v lock | head -n 1)")
x_display=$(tr -d '[:space:]' <"$session/display")

# name|shell|type|width|height|app id of every window sway holds.
windows() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("shell"):
        rect = node["window_rect"]
        print("|".join(str(v) for v in (node.get("name"), node["shell"], node["type"],
                                        rect["width"], rect["height"], node.get("app_id"))))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

wait_for_window() {
  local name=$1 found=""
  for _ in $(seq 1 100); do
    found=$(windows | grep "^$name|" || true)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# Copies the focused box and compares the clipboard with what it must hold.
expect_clipboard() {
  local box=$1 expected=$2 held=""
  keys -M ctrl c -m ctrl
  for _ in $(seq 1 30); do
    held=$(timeout 2 wl-paste -n 2>/dev/null || true)
    [ "$held" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "$box holds «$held», expected «$expected»"
}

# wtype makes a new virtual keyboard each time; the first key waits for the
# client to take its keymap.
keys() { wtype -s 300 -d 20 "$@"; }

start() {
  "$@" "$binary" >"$session/tremvik.log" 2>&1 &
  tremvik_pid=$!
  wait_for_window Tremvik >"$session/window" ||
    { echo "no Tremvik window:" >&2; cat "$session/tremvik.log" >&2; exit 1; }
}

type_example() {
  keys 4 -k Tab 20 -k Tab 5 -k Tab 10 -k Tab 3 -k Tab 15 -k Tab 3 -k Tab 7 -k Tab 1200 -k Return
}

expect_ended() {
  for _ in $(seq 1 150); do
    kill -0 "$tremvik_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$tremvik_pid" 2>/dev/null; then
    fail "$1 did not end the program"
    cat "$session/tremvik.log" >&2
  else
    local status=0
    wait "$tremvik_pid" || status=$?
    if [ "$status" -ne 0 ]; then
      fail "$1 ended the program with status $status"
      cat "$session/tremvik.log" >&2
    fi
  fi
  tremvik_pid=""
}

# 1. As a Wayland desktop starts it: through Xwayland.
start env DISPLAY="$x_display"
IFS='|' read -r _ shell type width height _ <"$session/window"
[ "$shell" = xwayland ] || fail "the window runs on $shell, not Xwayland"
[ "$type" = floating_con ] || fail "sway tiles the window ($type)"
[ "${width}x$height" = 518x249 ] || fail "the window is ${width}x$height, not 518x249"
x_window=$(DISPLAY=$x_display xdotool search --name '^Tremvik$' 2>/dev/null |
  while read -r id; do
    DISPLAY=$x_display xprop -id "$id" WM_NORMAL_HINTS | grep -q 'minimum size' && echo "$id"
  done | head -n 1)
hints=$(DISPLAY=$x_display xprop -id "$x_window" WM_NORMAL_HINTS)
grep -q 'minimum size: 518 by 249' <<<"$hints" && grep -q 'maximum size: 518 by 249' <<<"$hints" ||
  fail "the size hints do not fix 518 x 249: $hints"
read -r _ functions decorations _ < <(DISPLAY=$x_display xprop -id "$x_window" _MOTIF_WM_HINTS |
  sed -n 's/.*= //p' | tr -d ',')
[ $((functions & 0x10)) -eq 0 ] && [ $((decorations & 0x40)) -eq 0 ] ||
  fail "the frame offers maximise ($functions, $decorations)"
# The icon may be set just after the window is mapped. xprop's drawing of the
# icons is longer than a pipe holds: read whole before it is searched, or
# grep -q leaves xprop to die of a closed pipe and pipefail says no.
has_icon() {
  local icons
  icons=$(DISPLAY=$x_display xprop -id "$x_window" _NET_WM_ICON)
  grep -q 'Icon (48 x 48)' <<<"$icons"
}
for _ in $(seq 1 30); do
  has_icon && break
  sleep 0.1
done
has_icon || fail "the window carries no 48 px icon"

type_example
# From the price over the three buttons to the results, and on round the cycle.
keys -k Tab -k Tab -k Tab -k Tab
cycle=(Text6:0.4000 Text10:0.0945 Text11:0.4945 Text13:593.40 Text1:4 Text2:20 Text3:5 Text5:10
  Text4:3 Text7:15 Text8:3 Text9:7 Text12:1200)
for each in "${cycle[@]}"; do
  expect_clipboard "${each%%:*}" "${each#*:}"
  [ "${each%%:*}" = Text12 ] || keys -k Tab
done
# Text12 over Command1, Command3 and Command5 comes back to Text6.
keys -k Tab -k Tab -k Tab -k Tab
expect_clipboard "Text6 after the whole cycle" 0.4000

# Shift+Tab back over the buttons to the price; an overflow there.
keys -M shift -k Tab -k Tab -k Tab -k Tab -m shift 1e400 -k Return
if message=$(wait_for_window "$overflow_title"); then
  IFS='|' read -r _ shell type _ <<<"$message"
  [ "$type" = floating_con ] || fail "the message box is not floated ($type)"
  box=$(DISPLAY=$x_display xdotool search --name "^$overflow_title\$" 2>/dev/null | head -n 1)
  read -r _ functions decorations _ < <(DISPLAY=$x_display xprop -id "$box" _MOTIF_WM_HINTS |
    sed -n 's/.*= //p' | tr -d ',')
  [ $((functions & 0x18)) -eq 0 ] && [ $((decorations & 0x60)) -eq 0 ] ||
    fail "the message box offers minimise or maximise ($functions, $decorations)"
  keys -k Return
  for _ in $(seq 1 50); do
    windows | grep -q "^$overflow_title|" || break
    sleep 0.1
  done
  windows | grep -q "^$overflow_title|" && fail "Enter did not answer the message box"
else
  fail "no message box titled $overflow_title came for 1e400"
fi
kill -0 "$tremvik_pid" 2>/dev/null || fail "the program ended after the message"
# The focus is back in the price, as typed; Tab and Shift+Tab select it.
keys -k Tab -M shift -k Tab -m shift
expect_clipboard "Text12 after the message" 1e400
# Text12 to Command5 and press it.
keys -k Tab -k Tab -k Tab -k space
expect_ended "Command5 on Xwayland"

# 2. Natively, as QT_QPA_PLATFORM=wayland asks.
start env QT_QPA_PLATFORM=wayland
IFS='|' read -r _ shell type width height app_id <"$session/window"
[ "$shell" = xdg_shell ] || fail "with QT_QPA_PLATFORM=wayland the window runs on $shell"
[ "$type" = floating_con ] || fail "sway tiles the native window ($type)"
[ "${width}x$height" = 518x249 ] || fail "the native window is ${width}x$height, not 518x249"
[ "$app_id" = tremvik ] || fail "the native window's app id is $app_id, not tremvik"
type_example
# sway maximises nothing, but fullscreens on request: the window keeps its
# size through it and comes back floating, figures and all.
swaymsg '[app_id=tremvik] fullscreen enable' >/dev/null
swaymsg '[app_id=tremvik] fullscreen disable' >/dev/null
IFS='|' read -r _ _ type width height _ < <(wait_for_window Tremvik)
[ "$type" = floating_con ] && [ "${width}x$height" = 518x249 ] ||
  fail "after a fullscreen the native window is $type, ${width}x$height"
kill -0 "$tremvik_pid" 2>/dev/null || fail "a fullscreen ended the native program"
# From the price over the buttons and three results to Text13.
keys -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab
expect_clipboard "Text13 on Wayland" 593.40
# Closed as the compositor closes a window (the keys to Command5 are played
# through Xwayland above): the program ends with status 0.
swaymsg '[app_id=tremvik] kill' >/dev/null
expect_ended "closing the native window"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: on sway through Xwayland and natively: 518x249, floated, no maximise, icon;" \
  "example 0.4000 0.0945 0.4945 593.40; Tab cycle; overflow box $overflow_title answered"
