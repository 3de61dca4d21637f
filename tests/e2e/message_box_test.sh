#!/usr/bin/env bash
# End to end under a real window manager (openbox) in its own Xvfb: the
# overflow message asks the window manager for a close box only, and if the
# window manager minimises it all the same (openbox offers that on every
# dialog), the message and the calculator behind it are back on the screen at
# once. The message sits over the calculator, and when the calculator is
# minimised and activated again it comes back above it with the keyboard.
# After the message the calculator goes on. Everything started here is
# ended here, by process id.
#   usage: message_box_test.sh path/to/tremvik [screenshot.png]
set -euo pipefail

binary=$1
shot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"

for tool in Xvfb xdotool xprop xwininfo openbox python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

trap xvfb_session_stop EXIT

# The message box's title, as the build gives it (TREMVIK_FACTS).
overflow_title=$(tremvik_fact value overflow.title)

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

xvfb_start
window_manager_start
tremvik_start "$binary"
main_window=$TREMVIK_WINDOW

viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# The window a modal message box opens beside the calculator.
message_window() {
  local id
  for id in $(xdotool search --onlyvisible --name "^$overflow_title\$" 2>/dev/null); do
    [ "$id" = "$main_window" ] && continue
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG && {
      echo "$id"
      return 0
    }
  done
  return 1
}

xdotool type --delay 20 1e400
xdotool key Return
message=""
message_found() {
  message=$(message_window)
}
message_gone() {
  ! message_window >/dev/null
}
wait_until 100 message_found || { fail "no message box came for 1e400"; exit 1; }

# _MOTIF_WM_HINTS: flags, functions, decorations. Functions 8 and 16 are
# minimise and maximise, decorations 32 and 64 their buttons.
read -r _ functions decorations _ < <(xprop -id "$message" _MOTIF_WM_HINTS |
  sed -n 's/.*= //p' | tr -d ',')
[ $((functions & 0x18)) -eq 0 ] || fail "the message box asks for minimise or maximise ($functions)"
[ $((decorations & 0x60)) -eq 0 ] || fail "the message box asks for their buttons ($decorations)"
[ $((functions & 0x20)) -ne 0 ] || fail "the message box has no close function ($functions)"

[ -z "$shot" ] || { sleep 0.3; import -window root "$shot"; }

xdotool windowminimize "$message"
sleep 1
viewable "$message" || fail "the message box stayed minimised"
viewable "$main_window" || fail "the calculator stayed hidden behind the minimised message box"

# The message sits over the calculator, inside its frame.
read -r mx my mw mh < <(xwininfo -id "$message" |
  awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF}
       END{print x, y, w, h}')
read -r cx cy cw ch < <(xwininfo -id "$main_window" |
  awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF} /Width/{w=$NF} /Height/{h=$NF}
       END{print x, y, w, h}')
[ "$mx" -ge "$cx" ] && [ "$my" -ge "$cy" ] && [ $((mx + mw)) -le $((cx + cw)) ] &&
  [ $((my + mh)) -le $((cy + ch)) ] ||
  fail "the message box (${mw}x$mh at $mx,$my) is not over the calculator (${cw}x$ch at $cx,$cy)"

# The calculator minimised and activated again, as a taskbar or Alt+Tab
# brings it back: the message comes back above it with the keyboard, so that
# Enter answers it, and the calculator goes on with what was typed.
xdotool windowminimize "$main_window"
sleep 0.5
xdotool windowactivate --sync "$main_window" 2>/dev/null || true
sleep 0.5
# Bottom to top; the ids in hex, as bash arithmetic reads them.
above=no
calculator_seen=""
for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
  if ((id == main_window)); then
    calculator_seen=yes
    above=no
  elif ((id == message)) && [ -n "$calculator_seen" ]; then
    above=yes
  fi
done
[ "$above" = yes ] || fail "activating the calculator left its message box below it"
xdotool key Return
wait_until 50 message_gone || fail "the message box did not close on Enter"
kill -0 "$TREMVIK_PID" 2>/dev/null || fail "tremvik ended after the message"
viewable "$main_window" || fail "the calculator is gone after the message"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: the message box asks for a close box only, comes back when minimised, and Enter closes it"
