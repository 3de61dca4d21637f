#!/usr/bin/env bash
# Runs a command on a desktop of its own: a private Xvfb with a window
# manager, ended with the command; exits with the command's status.
#   usage: on_desktop.sh COMMAND [ARGS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../../scripts/lib/xvfb_session.sh
source "$here/../../scripts/lib/xvfb_session.sh"
trap xvfb_session_stop EXIT
xvfb_start
window_manager_start
status=0
"$@" || status=$?
exit "$status"
