#!/usr/bin/env bash
# End to end: the built tremvik in its own Xvfb, driven by synthetic key
# presses. Types the two lines and the price, presses Enter, copies each result
# box out through the clipboard, then presses Command5 and checks that the
# program ends with status 0.
#   usage: example_test.sh path/to/tremvik
set -euo pipefail

binary=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"
trap xvfb_session_stop EXIT

for tool in Xvfb xdotool xclip; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

xvfb_start
tremvik_start "$binary"

geometry=$(xdotool getwindowgeometry "$TREMVIK_WINDOW" | sed -n 's/.*Geometry: //p')
[ "$geometry" = 518x249 ] || fail "window is $geometry, not 518x249"

tremvik_type_example

# Copies the focused box (Tab selects all of it) and waits until the clipboard
# holds the expected text, or fails after a few seconds with what it holds.
expect_clipboard() {
  local box=$1 expected=$2 held="" tries=0
  xdotool key ctrl+c
  while [ "$tries" -lt 50 ]; do
    held=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$held" = "$expected" ] && return 0
    sleep 0.1
    tries=$((tries + 1))
  done
  fail "$box holds «$held», expected «$expected»"
}

# After Enter in Text12 the focus is still there; Tab goes on to the three
# buttons, then to Text6, Text10, Text11 and Text13.
xdotool key Tab Tab Tab Tab
expect_clipboard Text6 0.4000
xdotool key Tab
expect_clipboard Text10 0.0945
xdotool key Tab
expect_clipboard Text11 0.4945
xdotool key Tab
expect_clipboard Text13 593.40

# Back from Text13 over Text11, Text10 and Text6 to Command5, and press it.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
status=""
for _ in $(seq 1 100); do
  if ! kill -0 "$TREMVIK_PID" 2>/dev/null; then
    set +e
    wait "$TREMVIK_PID"
    status=$?
    set -e
    TREMVIK_PID=""
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  fail "tremvik was still running 10 s after Command5"
elif [ "$status" -ne 0 ]; then
  fail "tremvik ended with status $status after Command5"
fi

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: the example gave 0.4000, 0.0945, 0.4945 and 593.40; Command5 ended tremvik with 0"
