#!/usr/bin/env bash
# End to end on a Wayland desktop: sway, headless, with Xwayland, keys typed
# by wtype through the compositor's virtual keyboard and results read back
# through the clipboard (wl-paste).
#   - Started as on a Wayland desktop (WAYLAND_DISPLAY and DISPLAY set), the
#     window takes Xwayland: sway floats it at the size of the table, its size hints fix
#     that size, its frame offers no maximise and it carries its icon;
#   - the worked example gives the results the core gives for it, and Tab
#     walks the whole cycle;
#   - 1e400 brings the overflow message under its own title, which asks for
#     neither minimise nor maximise, over the calculator; after a click on
#     the calculator, and after a minimise asked of either window (sway has
#     no minimised state), it is still above it, in its place, with the
#     keyboard, and Enter answers it;
#   - with QT_QPA_PLATFORM=wayland the window is a native xdg toplevel of the
#     same fixed size, floated, app id tremvik, calculates the same, keeps
#     its size and figures through a fullscreen asked by the compositor, and
#     ends with status 0 when the compositor closes it;
#   - told it runs on GNOME (XDG_CURRENT_DESKTOP), the window takes Wayland
#     though Xwayland is there.
# sway refuses to run as root; as root the whole test runs as nobody. Every
# process started here is ended here, by process id.
# The names, captions and figures are the build's (TREMVIK_FACTS).
#   usage: wayland_test.sh path/to/tremvik
set -euo pipefail

binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# The session library beside the checkout's script, or beside nobody's copy.
library=$here/../../scripts/lib/xvfb_session.sh
[ -e "$library" ] || library=$here/xvfb_session.sh
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$library"

for tool in sway swaymsg wtype wl-paste Xwayland xprop xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

# The message box's title, the window's size, and each control in Tab order
# with what it shows after the worked example ("-" for a button), read here
# from the build's facts: as nobody the checkout may be closed.
overflow_title=${OVERFLOW_TITLE:-$(tremvik_fact value overflow.title)}
size=${WINDOW_SIZE:-"$(tremvik_fact value window.width)x$(tremvik_fact value window.height)"}
cycle_facts=${EXAMPLE_CYCLE:-$(tremvik_fact cycle)}
typed_facts=${EXAMPLE_TYPED:-$(tremvik_fact typed)}

if [ "$(id -u)" -eq 0 ]; then
  # shellcheck source=as_nobody.sh
  . "$here/as_nobody.sh"
  as_nobody "$0" "$binary" "$library" -- OVERFLOW_TITLE="$overflow_title" WINDOW_SIZE="$size" \
    EXAMPLE_CYCLE="$cycle_facts" EXAMPLE_TYPED="$typed_facts"
  exit
fi
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
# The desktop the program is told it runs on, as sway's own session says.
export XDG_CURRENT_DESKTOP=sway

read_cycle <<<"$cycle_facts"
mapfile -t typed <<<"$typed_facts"

session=$(mktemp -d)
export XDG_RUNTIME_DIR=$session
tremvik_pid=""
stop() {
  if [ -n "$tremvik_pid" ]; then
    kill "$tremvik_pid" 2>/dev/null || true
    wait "$tremvik_pid" 2>/dev/null || true
  fi
  xvfb_session_stop
  rm -rf "$session"
}
trap stop EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

sway_start resolution 1280x1024 || exit 1
x_display=$SWAY_X_DISPLAY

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

window_named() {
  windows | grep "^$1|"
}

# x|y|width|height|focused|place of a window, by name: its rectangle on the
# output, whether it has the keyboard and its place among the floating
# windows of its workspace, 0 at the bottom.
placement() {
  swaymsg -t get_tree | python3 -c '
import json, sys
name = sys.argv[1]
def walk(node):
    floating = node.get("floating_nodes", [])
    for place, child in enumerate(floating):
        if child.get("name") == name:
            rect = child["rect"]
            print("|".join(str(v) for v in (rect["x"], rect["y"], rect["width"], rect["height"],
                                            child["focused"], place)))
    for child in node.get("nodes", []) + floating:
        walk(child)
walk(json.load(sys.stdin))' "$1"
}

wait_for_window() {
  wait_until 100 window_named "$1" >/dev/null && window_named "$1"
}

clipboard_holds() {
  [ "$(timeout 2 wl-paste -n 2>/dev/null || true)" = "$1" ]
}

# Copies the focused box and compares the clipboard with what it must hold.
expect_clipboard() {
  local box=$1 expected=$2
  keys -M ctrl c -m ctrl
  wait_until 30 clipboard_holds "$expected" ||
    fail "$box holds «$(timeout 2 wl-paste -n 2>/dev/null || true)», expected «$expected»"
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
  local words=() text
  for text in "${typed[@]}"; do
    [ ${#words[@]} -eq 0 ] || words+=(-k Tab)
    words+=("$text")
  done
  keys "${words[@]}" -k Return
}

program_ended() {
  ! kill -0 "$tremvik_pid" 2>/dev/null
}

expect_ended() {
  if ! wait_until 150 program_ended; then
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
[ "${width}x$height" = "$size" ] || fail "the window is ${width}x$height, not $size"
x_window=$(DISPLAY=$x_display xdotool search --name '^Tremvik$' 2>/dev/null |
  while read -r id; do
    DISPLAY=$x_display xprop -id "$id" WM_NORMAL_HINTS | grep -q 'minimum size' && echo "$id"
  done | head -n 1)
hints=$(DISPLAY=$x_display xprop -id "$x_window" WM_NORMAL_HINTS)
grep -q "minimum size: ${size/x/ by }" <<<"$hints" && grep -q "maximum size: ${size/x/ by }" <<<"$hints" ||
  fail "the size hints do not fix $size: $hints"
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
wait_until 30 has_icon || fail "the window carries no 48 px icon"

type_example
# From the price over the three buttons to the results, and on round the cycle.
keys -k Tab -k Tab -k Tab -k Tab
for i in 12 13 14 15 0 1 2 3 4 5 6 7 8; do
  expect_clipboard "${cycle_names[$i]}" "${cycle_texts[$i]}"
  [ "$i" -eq 8 ] || keys -k Tab
done
# The price over the three buttons comes back to the first result.
keys -k Tab -k Tab -k Tab -k Tab
expect_clipboard "${cycle_names[12]} after the whole cycle" "${cycle_texts[12]}"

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
  # A click on the calculator, beside its heading: the message stays over
  # the calculator, inside it, with the keyboard, and Enter answers it. (A
  # click on the title bar sway draws raises the calculator, and sway's
  # default answer to a program bringing its message back is to mark it
  # urgent: that one the program cannot mend.)
  IFS='|' read -r cx cy cw ch _ calculator_place < <(placement Tremvik)
  swaymsg seat - cursor set $((cx + 100)) $((cy + 60)) >/dev/null
  swaymsg seat - cursor press button1 >/dev/null
  swaymsg seat - cursor release button1 >/dev/null
  sleep 0.5
  IFS='|' read -r mx my mw mh focused message_place < <(placement "$overflow_title")
  [ "$focused" = True ] && [ "$message_place" -gt "$calculator_place" ] ||
    fail "after a click on the calculator its message box is below it or without the keyboard"
  [ "$mx" -ge "$cx" ] && [ "$my" -ge "$cy" ] && [ $((mx + mw)) -le $((cx + cw)) ] &&
    [ $((my + mh)) -le $((cy + ch)) ] ||
    fail "the message box (${mw}x$mh at $mx,$my) is not over the calculator (${cw}x$ch at $cx,$cy)"
  # A minimise asked of the message and of the calculator, as a frame's
  # button or a task bar asks it (WM_CHANGE_STATE): sway has no minimised
  # state, so both stay on the screen, the message over the calculator, in
  # the same place, with the keyboard.
  DISPLAY=$x_display xdotool windowminimize "$box"
  DISPLAY=$x_display xdotool windowminimize "$x_window"
  sleep 0.5
  IFS='|' read -r mx2 my2 _ _ focused message_place < <(placement "$overflow_title")
  IFS='|' read -r _ _ _ _ _ calculator_place < <(placement Tremvik) || calculator_place=""
  [ -n "$calculator_place" ] && [ "$focused" = True ] && [ "$message_place" -gt "$calculator_place" ] &&
    [ "$mx2,$my2" = "$mx,$my" ] ||
    fail "a minimise took the message box (at $mx2,$my2) or the calculator away"
  keys -k Return
  message_gone() {
    ! windows | grep -q "^$overflow_title|"
  }
  wait_until 50 message_gone || fail "Enter did not answer the message box"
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
[ "${width}x$height" = "$size" ] || fail "the native window is ${width}x$height, not $size"
[ "$app_id" = tremvik ] || fail "the native window's app id is $app_id, not tremvik"
type_example
# sway maximises nothing, but fullscreens on request: the window keeps its
# size through it and comes back floating, figures and all.
swaymsg '[app_id=tremvik] fullscreen enable' >/dev/null
swaymsg '[app_id=tremvik] fullscreen disable' >/dev/null
IFS='|' read -r _ _ type width height _ < <(wait_for_window Tremvik)
[ "$type" = floating_con ] && [ "${width}x$height" = "$size" ] ||
  fail "after a fullscreen the native window is $type, ${width}x$height"
kill -0 "$tremvik_pid" 2>/dev/null || fail "a fullscreen ended the native program"
# From the price over the buttons and three results to Text13.
keys -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab -k Tab
expect_clipboard "${cycle_names[15]} on Wayland" "${cycle_texts[15]}"
# Closed as the compositor closes a window (the keys to Command5 are played
# through Xwayland above): the program ends with status 0.
swaymsg '[app_id=tremvik] kill' >/dev/null
expect_ended "closing the native window"

# 3. As a GNOME or KDE Plasma session starts it, with Xwayland there too:
# natively, where those compositors keep it sharp at fractional scales.
start env DISPLAY="$x_display" XDG_CURRENT_DESKTOP=GNOME
IFS='|' read -r _ shell _ width height _ <"$session/window"
[ "$shell" = xdg_shell ] || fail "told it runs on GNOME the window runs on $shell"
[ "${width}x$height" = "$size" ] || fail "on GNOME's choice the window is ${width}x$height"
swaymsg '[app_id=tremvik] kill' >/dev/null
expect_ended "closing the window GNOME's choice made native"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: on sway through Xwayland and natively: $size, floated, no maximise, icon;" \
  "example ${cycle_texts[*]:12}; Tab cycle; overflow box $overflow_title answered"
