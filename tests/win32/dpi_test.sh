#!/usr/bin/env bash
# The Windows window at a desktop resolution of DPI dots per inch: its client
# area must be the layout's twips at that resolution, 150 % of 518 x 249 at
# 144 dpi and 200 % at 192 dpi, to the nearest pixel. Ends the program by the
# window manager's close and expects status 0.
#   usage: dpi_test.sh DPI PROGRAM [ARGS...]   (PROGRAM: wine-program … DPI Tremvik.exe)
# With TREMVIK_SHOT_DIR set, leaves a picture of the window there.
set -euo pipefail

dpi=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"
trap xvfb_session_stop EXIT

case $dpi in
144) expected=777x374 ;;  # 7770 and 3735 twips at 10 twips to the pixel (373.5 up)
192) expected=1036x498 ;; # at 7.5 twips to the pixel
96) expected=518x249 ;;
*) echo "no figures for $dpi dpi" >&2; exit 2 ;;
esac

xvfb_start
window_manager_start
tremvik_start "$@"

client=$(xwininfo -id "$TREMVIK_WINDOW" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
if [ -n "${TREMVIK_SHOT_DIR:-}" ]; then
  tremvik_capture "$TREMVIK_SHOT_DIR/windows-$dpi-dpi.png"
fi

xdotool key alt+F4
tremvik_wait_for_exit
status=${TREMVIK_STATUS:-still running}

if [ "$client" != "$expected" ] || [ "$status" != 0 ]; then
  echo "FAIL: at $dpi dpi the client area is $client (expected $expected); exit status: $status" >&2
  exit 1
fi
echo "PASS: at $dpi dpi the client area is $client; Alt+F4 ended the program with 0"
