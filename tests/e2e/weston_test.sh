#!/usr/bin/env bash
# End to end on weston, headless, with Xwayland: the desktop whose shell
# holds a client to a maximised configure (weston ends the connection of one
# that takes it at another size). weston's headless backend has no input
# devices and weston offers clients no way to type or click, so the compositor
# loads a seat of the test's own (weston_seat/weston_seat.c), which types and
# clicks through weston's own input path and tells where each window is,
# which has the keyboard and in which order they are stacked. The boxes are
# read back through the clipboard, which weston hands to its X server for
# native windows too (xclip).
#   - Through Xwayland, as a weston desktop (WAYLAND_DISPLAY and DISPLAY
#     set) starts it: the window at the table's size; the worked example; weston's own maximise binding
#     (Super+Shift+M) leaves the program running with every box as typed;
#     1e400 brings the overflow message, which weston places over the
#     calculator, above it with the keyboard; after a click on the calculator
#     it is still above it with the keyboard, Enter answers it and every box
#     is kept; Command5 ends the program with status 0.
#   - Natively, as QT_QPA_PLATFORM=wayland asks: Qt's own title bar (its
#     double click and its maximise button) and weston's binding ask to
#     maximise, and the program goes on at its size with every box; the
#     overflow message is above the calculator with the keyboard, also after
#     a click on the calculator, and Enter answers it; the calculator
#     minimised from its title bar leaves its message on the screen with the
#     keyboard.
# Everything started here is ended here, by process id.
# The names, captions and figures are the build's (TREMVIK_FACTS).
#   usage: weston_test.sh path/to/tremvik path/to/tremvik_weston_seat.so scratch-folder
set -euo pipefail

binary=$(realpath "$1")
seat_module=$(realpath "$2")
scratch=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"

for tool in weston Xwayland xclip xwininfo xdotool python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

overflow_title=$(tremvik_fact value overflow.title)
size="$(tremvik_fact value window.width)x$(tremvik_fact value window.height)"
read_cycle < <(tremvik_fact cycle)
mapfile -t typed < <(tremvik_fact typed)
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

# The runtime folder in the build tree, short enough for a socket's path.
mkdir -p "$scratch"
session=$(mktemp -d "$(realpath "$scratch")/run.XXXXXX")
export XDG_RUNTIME_DIR=$session
export TREMVIK_WESTON_CONTROL=$session/seat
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

weston_start --xwayland --modules="$seat_module" || exit 1
seat() { python3 "$here/weston_seat/weston_seat.py" "$TREMVIK_WESTON_CONTROL" "$@"; }
seat_serves() {
  [ -S "$TREMVIK_WESTON_CONTROL" ] && [ -n "$(seat display 2>/dev/null)" ]
}
await_ready "$COMPOSITOR_PID" 100 "weston's test seat" "$session/weston.log" seat_serves || exit 1
x_display=$(seat display)

keys() {
  seat keys "$@"
  sleep 0.1
}

# x|y|width|height|keyboard|maximised|place of the window titled $1, its
# frame on the output and its place among the windows, 0 at the top.
placement() {
  seat views | awk -F'|' -v title="$1" '$1 == title { print $2 "|" $3 "|" $4 "|" $5 "|" $6 "|" $7 "|" NR - 1; exit }'
}
shown() {
  [ -n "$(placement "$1")" ]
}

clipboard() {
  DISPLAY=$x_display timeout 2 xclip -o -selection clipboard 2>/dev/null || true
}
clipboard_holds() {
  [ "$(clipboard)" = "$1" ]
}

# An empty box copies nothing: the clipboard keeps a mark put there before.
# xclip serves the mark until the program takes the clipboard back, or is
# ended here.
expect_empty() {
  local mark="(nothing copied)" xclip_pid
  printf %s "$mark" | DISPLAY=$x_display xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  xclip_pid=$!
  wait_until 30 clipboard_holds "$mark" || fail "$1: the clipboard did not take a mark"
  keys ctrl+c
  sleep 0.5
  clipboard_holds "$mark" || fail "$1 holds «$(clipboard)», expected nothing"
  kill "$xclip_pid" 2>/dev/null || true
  wait "$xclip_pid" 2>/dev/null || true
}

# From the control at place $1 of the Tab cycle, once round it: every box
# copied and compared with what it must hold, "expected" (the worked
# example's figures unless changed), and back at the control it started at.
expect_every_box() {
  local start=$1 when=$2 count=${#cycle_names[@]} step i
  # Tab and Shift+Tab select the whole of the box the focus is in.
  keys tab shift+tab
  for ((step = 0; step < count; step++)); do
    i=$(((start + step) % count))
    if [ "${expected[$i]}" = "" ]; then
      expect_empty "$when ${cycle_names[$i]}"
    elif [ "${expected[$i]}" != - ]; then
      keys ctrl+c
      wait_until 30 clipboard_holds "${expected[$i]}" ||
        fail "$when ${cycle_names[$i]} holds «$(clipboard)», expected «${expected[$i]}»"
    fi
    keys tab
  done
}

type_example() {
  local words=() text
  for text in "${typed[@]}"; do
    [ ${#words[@]} -eq 0 ] || words+=(tab)
    words+=("text:$text")
  done
  keys "${words[@]}" return
}

start() {
  "$@" "$binary" >"$session/tremvik.log" 2>&1 &
  tremvik_pid=$!
  wait_until 100 shown Tremvik ||
    { echo "no Tremvik window:" >&2; cat "$session/tremvik.log" "$session/weston.log" >&2; exit 1; }
  sleep 0.5
}

running() {
  kill -0 "$tremvik_pid" 2>/dev/null
}

expect_ended() {
  program_ended() { ! running; }
  if ! wait_until 150 program_ended; then
    fail "$1 did not end the program"
  else
    local status=0
    wait "$tremvik_pid" || status=$?
    [ "$status" -eq 0 ] || fail "$1 ended the program with status $status"
  fi
  tremvik_pid=""
}

# Reads where the calculator and its message are; fails with `what` unless
# the message is above the calculator with the keyboard. Sets cx cy cw ch
# and mx my mw mh.
message_on_top() {
  local what=$1 focused place calculator_place
  IFS='|' read -r cx cy cw ch _ _ calculator_place < <(placement Tremvik) || true
  IFS='|' read -r mx my mw mh focused _ place < <(placement "$overflow_title") || true
  [ "$focused" = 1 ] && [ "$place" -lt "$calculator_place" ] ||
    fail "$what below the calculator or without the keyboard"
}

# The overflow message for 1e400 typed in the price (the focus there):
# above the calculator with the keyboard, before and after a click on the
# calculator, inside the calculator where $1 says the compositor puts it
# there. The click lands in the calculator's lower corner the message leaves
# free. Sets cx cy cw ch (the calculator) and mx my mw mh (the message).
overflow_message() {
  local inside=$1 where=$2
  keys text:1e400 return
  if ! wait_until 50 shown "$overflow_title"; then
    fail "$where: no message box titled $overflow_title came for 1e400"
    return 1
  fi
  sleep 0.3
  message_on_top "$where: the message box is"
  message_inside() {
    [ "$mx" -ge "$cx" ] && [ "$my" -ge "$cy" ] && [ $((mx + mw)) -le $((cx + cw)) ] &&
      [ $((my + mh)) -le $((cy + ch)) ]
  }
  if [ "$inside" = inside ]; then
    message_inside ||
      fail "$where: the message box (${mw}x$mh at $mx,$my) is not over the calculator (${cw}x$ch at $cx,$cy)"
  fi
  local x=$((cx + cw - 20)) y=$((cy + ch - 20))
  if [ "$x" -ge "$mx" ] && [ "$x" -lt $((mx + mw)) ] && [ "$y" -ge "$my" ] && [ "$y" -lt $((my + mh)) ]; then
    x=$((cx + 20))
  fi
  seat click "$x" "$y"
  sleep 0.5
  message_on_top "$where: after a click on the calculator its message box is"
}

answer_message() {
  keys return
  message_gone() { ! shown "$overflow_title"; }
  wait_until 50 message_gone || fail "$1: Enter did not answer the message box"
  running || fail "$1: the program ended after the message"
  calculator_has_keyboard() {
    local focused
    IFS='|' read -r _ _ _ _ focused _ _ < <(placement Tremvik) || true
    [ "$focused" = 1 ]
  }
  if shown Tremvik; then
    wait_until 30 calculator_has_keyboard || fail "$1: the keyboard is not back in the calculator"
  fi
}

# 1. Through Xwayland.
start env DISPLAY="$x_display" XDG_CURRENT_DESKTOP=weston
x_window=$(DISPLAY=$x_display xdotool search --name '^Tremvik$' 2>/dev/null |
  while read -r id; do
    DISPLAY=$x_display xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
  done | head -n 1)
[ -n "$x_window" ] || fail "on a weston desktop the window does not run on Xwayland"
client_size() {
  DISPLAY=$x_display xwininfo -id "$x_window" | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h}'
}
[ "$(client_size)" = "$size" ] || fail "through Xwayland the window is $(client_size), not $size"
type_example
# weston's own maximise binding, on the window with the keyboard. weston
# maximises the X window whatever its size hints say, and its shell does
# not see the state it gave, so a second press maximises again.
keys super+shift+m
sleep 1
running || fail "weston's maximise binding ended the program on Xwayland"
xwayland_maximised=$(client_size)
expected=("${cycle_texts[@]}")
expect_every_box 8 "through Xwayland after weston's maximise"
overflow_message inside "through Xwayland" || true
xwayland_message="${mw}x$mh at $((mx - cx)),$((my - cy)) in ${cw}x$ch"
answer_message "through Xwayland"
# The results as the interrupted calculation left them: the amount empty.
expected[8]=1e400
expected[15]=""
expect_every_box 8 "through Xwayland after the message"
# From the price to Command5, and press it.
keys tab tab tab space
expect_ended "Command5 on Xwayland"
calculator_gone() { ! shown Tremvik; }
wait_until 50 calculator_gone || fail "the window stayed on the screen after the program ended"

# 2. Natively.
start env DISPLAY="$x_display" QT_QPA_PLATFORM=wayland
IFS='|' read -r nx ny nw nh _ _ _ < <(placement Tremvik) || true
native_frame="${nw}x$nh"
type_example
# Qt's title bar is the frame's top 28 pixels; its maximise button is the
# second from the right, 40 pixels from the frame's edge.
seat click $((nx + nw / 2)) $((ny + 14)) 2
sleep 1
seat click $((nx + nw - 40)) $((ny + 14))
sleep 1
running || fail "a maximise from Qt's title bar ended the native program"
# weston's own maximise binding, twice: weston configures the maximise
# itself, and ends the connection if it is taken at the fixed size.
keys super+shift+m
sleep 1
keys super+shift+m
sleep 1
running || fail "weston's maximise binding ended the native program"
IFS='|' read -r _ _ w h _ maximised _ < <(placement Tremvik) || true
[ "${w}x$h" = "$native_frame" ] && [ "$maximised" = 0 ] ||
  fail "after a maximise from the title bar and weston's the native window is ${w}x$h, maximised $maximised"
# The click on the title bar left the keyboard in the price.
expected=("${cycle_texts[@]}")
expect_every_box 8 "natively after a maximise from the title bar and weston's"
overflow_message beside natively || true
native_message="${mw}x$mh at $((mx - cx)),$((my - cy)) from ${cw}x$ch"
answer_message natively
expected[8]=1e400
expected[15]=""
expect_every_box 8 "natively after the message"
# The calculator minimised from its title bar (its first button from the
# right but two) while its message is open.
overflow_message beside "natively, before a minimise" || true
IFS='|' read -r nx ny nw _ _ _ _ < <(placement Tremvik) || true
seat click $((nx + nw - 64)) $((ny + 14))
sleep 1
if shown Tremvik; then
  fail "the minimise button left the native calculator on the screen"
fi
IFS='|' read -r _ _ _ _ focused _ _ < <(placement "$overflow_title") || true
[ "$focused" = 1 ] || fail "the native calculator minimised took its message box or its keyboard away"
running || fail "a minimise ended the native program"
# weston's shell has no way to bring a minimised window back (no task bar,
# and its Super+Tab passes minimised windows by): the message is answered
# and the program, still running, is ended here.
answer_message "natively, minimised"
kill "$tremvik_pid"
wait "$tremvik_pid" 2>/dev/null || true
tremvik_pid=""

if [ "$failures" -ne 0 ]; then
  echo "weston's log:" >&2
  tail -n 20 "$session/weston.log" >&2
  echo "the program's last log:" >&2
  cat "$session/tremvik.log" >&2
  exit 1
fi
echo "PASS: on weston through Xwayland ($size, $xwayland_maximised after weston's maximise;" \
  "message $xwayland_message) and natively (frame $native_frame after Qt's maximise;" \
  "message $native_message): every box kept, the message on top with the keyboard"
