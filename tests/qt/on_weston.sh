#!/usr/bin/env bash
# Runs a window test program natively on a headless weston of its own (its
# desktop shell, no configuration read), in a private runtime folder, and
# ends the compositor, by process id, when the program has ended.
#   usage: on_weston.sh path/to/test-program [arguments...]
set -euo pipefail

command -v weston >/dev/null || { echo "missing weston: run scripts/install-deps" >&2; exit 1; }
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$(dirname "$0")/../../scripts/lib/xvfb_session.sh"

session=$(mktemp -d)
trap 'xvfb_session_stop; rm -rf "$session"' EXIT
export XDG_RUNTIME_DIR=$session
weston_start

status=0
# No input method, as the program itself starts none: Qt 6.4's Wayland input
# context reads the seat, and a headless weston has none.
env -u DISPLAY QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "weston's log:" >&2
  cat "$session/weston.log" >&2
fi
exit "$status"
