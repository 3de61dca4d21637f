#!/usr/bin/env bash
# as_nobody from a checkout only root can enter: a script there that sources
# a library of its own folder and runs a program given to it is run as
# nobody, and must read both, see its program run as nobody, hand back its
# status and leave no copy behind. Needs root (skipped, status 77, without).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root to become nobody"; exit 77; }
# shellcheck source=as_nobody.sh
. "$here/as_nobody.sh"

closed=$(mktemp -d)
scratch=$(mktemp -d)
trap 'rm -rf "$closed" "$scratch"' EXIT
chmod 0700 "$closed"
chmod 0755 "$scratch"
export TMPDIR=$scratch

cat >"$closed/probe_lib.sh" <<'LIB'
probe_greeting() { echo "library read"; }
LIB
cat >"$closed/probe.sh" <<'SCRIPT'
#!/usr/bin/env bash
set -euo pipefail
. "$(dirname "$0")/probe_lib.sh"
probe_greeting
echo "probe sees ${PROBE_WORD:-nothing}"
suppressions=${LSAN_OPTIONS#*suppressions=}
suppressions=${suppressions%%:*}
echo "leaks: ${LSAN_OPTIONS/$suppressions/FILE}, which says $(cat "$suppressions")"
"$1"
exit 3
SCRIPT
cat >"$closed/program" <<'PROGRAM'
#!/bin/sh
echo "program runs as $(id -un)"
PROGRAM
chmod 0700 "$closed/probe.sh" "$closed/program"
# As the sanitizer build's tests name the checkout's suppressions.
echo "leak:read" >"$closed/lsan.supp"
export LSAN_OPTIONS="verbosity=0:suppressions=$closed/lsan.supp:report_objects=1"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The fault itself: nobody cannot run the script where it is.
if setpriv --reuid=nobody --regid=nogroup --clear-groups "$closed/probe.sh" "$closed/program" \
  >/dev/null 2>&1; then
  fail "nobody could run the script in a 0700 folder: the fixture shows nothing"
fi

status=0
output=$(as_nobody "$closed/probe.sh" "$closed/program" "$closed/probe_lib.sh" \
  -- PROBE_WORD=passed 2>&1) || status=$?
expected="library read
probe sees passed
leaks: verbosity=0:suppressions=FILE:report_objects=1, which says leak:read
program runs as nobody"
[ "$output" = "$expected" ] || fail "as nobody the probe said «$output», expected «$expected»"
[ "$status" -eq 3 ] || fail "the probe's status 3 came back as $status"
leftover=$(ls -A "$scratch")
[ -z "$leftover" ] || fail "copies left behind: $leftover"

if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "PASS: a script in a 0700 folder ran as nobody from copies, with its library," \
  "program, environment and sanitizer suppressions, its status kept, nothing left"
