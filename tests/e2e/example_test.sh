#!/usr/bin/env bash
# End to end: the built calculator, either face, in its own Xvfb with a
# window manager, driven by synthetic key presses as a user types them and
# read back through the clipboard:
#   - the window's client area is 518 x 249 and the focus starts in Text1;
#   - the worked example gives the results the core gives for it;
#   - Tab walks the whole cycle and Shift+Tab walks it back;
#   - Escape does nothing, in a box or on a button;
#   - a factor of 1e400 brings the overflow message (found, read, answered),
#     after which the calculator goes on with every input as typed and
#     calculates again once the factor is mended;
#   - Command5 ends the program with status 0, and so does Alt+F4 (the
#     window manager's close, as the close box does it) in a second run.
# The names, captions and figures are the build's (TREMVIK_FACTS).
#   usage: example_test.sh PROGRAM [ARGS...]    (a command: wine-program for Windows)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"
trap xvfb_session_stop EXIT

for tool in Xvfb xdotool xclip xprop openbox python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps" >&2; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

clipboard() {
  timeout 2 xclip -o -selection clipboard 2>/dev/null || true
}

clipboard_holds() {
  [ "$(clipboard)" = "$1" ]
}

# Copies the focused box (Tab selects all of it) and waits until the clipboard
# holds the expected text, or fails after a few seconds with what it holds.
expect_clipboard() {
  local box=$1 expected=$2
  xdotool key ctrl+c
  # Generous: on a busy machine Wine may take a while to hand the text over.
  wait_until 150 clipboard_holds "$expected" || fail "$box holds «$(clipboard)», expected «$expected»"
}

# Each control of the cycle in Tab order with what it holds after the
# example; a dash marks a button, which has nothing to copy.
read_cycle < <(tremvik_fact cycle)
[ "${#cycle_names[@]}" -gt 0 ] || { echo "no Tab cycle in TREMVIK_FACTS" >&2; exit 1; }

# Walks the cycle once from Text1 with `key` (Tab or shift+Tab), copying each
# box on the way, and comes back to Text1.
walk_cycle() {
  local key=$1 step i n=${#cycle_names[@]}
  for ((step = 0; step < n; step++)); do
    if [ "$key" = Tab ]; then i=$(((step + 1) % n)); else i=$(((n - step - 1) % n)); fi
    xdotool key "$key"
    [ "${cycle_texts[$i]}" = - ] || expect_clipboard "${cycle_names[$i]} after $key" "${cycle_texts[$i]}"
  done
}

# The message box's title, the first line of its message and its button.
overflow_title=$(tremvik_fact value overflow.title)
overflow_line=$(tremvik_fact value overflow.message | sed -n 1p)
overflow_button=$(tremvik_fact value overflow.button)

# Another window of the program: the message box, or a second calculator.
other_window_named_tremvik() {
  local each
  for each in $(xdotool search --onlyvisible --name "^(Tremvik|$overflow_title)\$" 2>/dev/null); do
    [ "$each" = "$TREMVIK_WINDOW" ] || { echo "$each"; return 0; }
  done
}

expect_exit_status_0() {
  local how=$1
  tremvik_wait_for_exit
  if [ -z "$TREMVIK_STATUS" ]; then
    fail "the program was still running 20 s after $how"
  elif [ "$TREMVIK_STATUS" -ne 0 ]; then
    fail "the program ended with status $TREMVIK_STATUS after $how"
  fi
}

xvfb_start
window_manager_start
tremvik_start "$@"

size="$(tremvik_fact value window.width)x$(tremvik_fact value window.height)"
client=$(xwininfo -id "$TREMVIK_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
[ "$client" = "$size" ] || fail "the client area is $client, not $size"

tremvik_type_example
# Enter left the focus in the price box; Tab goes on over the three buttons
# to the results, and from the last of them back to the first box.
xdotool key Tab Tab Tab
for i in 12 13 14 15 0; do
  xdotool key Tab
  expect_clipboard "${cycle_names[$i]} after the example" "${cycle_texts[$i]}"
done

walk_cycle Tab
walk_cycle shift+Tab

# Escape in a box and on a button: nothing closes, nothing changes.
xdotool key Escape
expect_clipboard "Text1 after Escape" "${cycle_texts[0]}"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Escape
xdotool key Tab Tab Tab Tab Tab
expect_clipboard "Text1 after Escape on Command5" "${cycle_texts[0]}"
[ -z "$(other_window_named_tremvik)" ] || fail "a second window came up after Escape"

# An overflow: Text1 is selected, the typing replaces it.
xdotool type --delay 20 1e400
xdotool key Return
message_found() {
  message=$(other_window_named_tremvik)
  [ -n "$message" ]
}
message_gone() {
  [ -z "$(other_window_named_tremvik)" ]
}
message=""
if ! wait_until 300 message_found; then
  fail "no message box came after Enter with a factor of 1e400"
else
  # Qt's and Windows' message boxes copy their title, text and buttons on
  # Ctrl+C, framed by dashes; Wine's copies nothing, and there the window
  # tests read the box's text from its controls instead.
  window_activate "$message"
  xdotool key ctrl+c
  copied=""
  copied_box() {
    copied=$(clipboard)
    [[ "$copied" == *---* ]]
  }
  if wait_until 30 copied_box; then
    [[ "$copied" == *"$overflow_line"* ]] || fail "the message box does not say «$overflow_line»: «$copied»"
    [[ "$copied" == *"$overflow_button"* ]] || fail "the message box's button is not $overflow_button: «$copied»"
  else
    echo "NOTE: this message box copies nothing on Ctrl+C; its text is not read here" >&2
  fi
  xdotool key Return
  wait_until 300 message_gone || fail "the message box did not close on Enter"
fi
kill -0 "$TREMVIK_PID" 2>/dev/null || fail "the program ended after the overflow message"

# The calculator goes on where the user was, with everything as typed.
window_activate "$TREMVIK_WINDOW"
xdotool key Tab shift+Tab
expect_clipboard "Text1 after the message" 1e400
for i in 1 2 3 4 5 6 7 8; do
  xdotool key Tab
  expect_clipboard "${cycle_names[$i]} after the message" "${cycle_texts[$i]}"
done
# Mend the factor and calculate again.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
xdotool type --delay 20 "${cycle_texts[0]}"
xdotool key Return
xdotool key shift+Tab
expect_clipboard "Text13 after mending" "${cycle_texts[15]}"

# Shift+Tab from Text13 over Text11, Text10 and Text6 to Command5; Space
# presses it.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
expect_exit_status_0 "Command5"

# A second run, ended by the window manager's close (Alt+F4).
tremvik_start "$@"
xdotool type --delay 20 12
xdotool key alt+F4
expect_exit_status_0 "Alt+F4"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: example ${cycle_texts[*]:12}; Tab cycle both ways; Escape inert;" \
  "overflow message answered, inputs kept; Command5 and Alt+F4 end with 0"
