#!/usr/bin/env bash
# Runs a window test program natively on a headless weston of its own (its
# desktop shell, no configuration read), in a private runtime folder, and
# ends the compositor, by process id, when the program has ended.
#   usage: on_weston.sh path/to/test-program [arguments...]
set -euo pipefail

command -v weston >/dev/null || { echo "missing weston: run scripts/install-deps" >&2; exit 1; }

session=$(mktemp -d)
weston_pid=""
stop() {
  if [ -n "$weston_pid" ]; then
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
  fi
  rm -rf "$session"
}
trap stop EXIT

export XDG_RUNTIME_DIR=$session
weston --backend=headless-backend.so --use-pixman --no-config --socket=tremvik-test \
  --width=1280 --height=1024 >"$session/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do
  [ -S "$session/tremvik-test" ] && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
[ -S "$session/tremvik-test" ] || { echo "weston did not start:" >&2; cat "$session/weston.log" >&2; exit 1; }

status=0
# No input method, as the program itself starts none: Qt 6.4's Wayland input
# context reads the seat, and a headless weston has none.
env -u DISPLAY WAYLAND_DISPLAY=tremvik-test QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "weston's log:" >&2
  cat "$session/weston.log" >&2
fi
exit "$status"
