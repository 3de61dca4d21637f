# shellcheck shell=bash
# Runs a test script again as nobody, for compositors that refuse root (sway).
# The checkout, and with it the script and the program, may sit in a folder
# only root can enter (/root on a fresh machine): nobody could read neither.
# So nobody runs copies, in a folder of its own that everyone may read, which
# goes when the run ends. Source it; it sets no options of its own.
#
#   as_nobody SCRIPT PROGRAM [FILE...] [-- NAME=VALUE...]
#     copies SCRIPT, PROGRAM and each FILE (a library the script sources from
#     its own folder) side by side, runs the copy of SCRIPT as nobody with the
#     copy of PROGRAM as its one argument and the environment NAME=VALUE...,
#     and returns its status. A sanitizer's suppressions file named in
#     ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS (as the sanitizer build's
#     tests name one in the checkout) is copied too, and the option names
#     the copy.
as_nobody() {
  local script=$1 program=$2
  shift 2
  local files=() environment=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    files+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  environment=("$@")

  local copies status=0
  copies=$(mktemp -d)
  chmod 0755 "$copies"
  install -m 0755 "$script" "$program" "$copies/"
  [ ${#files[@]} -eq 0 ] || install -m 0644 "${files[@]}" "$copies/"
  local name options suppressions
  for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    options=${!name:-}
    [[ "$options" =~ (^|:)suppressions=([^:]+) ]] || continue
    suppressions=${BASH_REMATCH[2]}
    install -m 0644 "$suppressions" "$copies/$name.supp"
    environment+=("$name=${options/suppressions=$suppressions/suppressions=$copies/$name.supp}")
  done
  # From the copies' folder: the caller's may be closed to nobody too.
  (cd "$copies" && setpriv --reuid=nobody --regid=nogroup --clear-groups env -u QT_QPA_PLATFORM \
    HOME=/nonexistent PATH="$PATH" "${environment[@]}" \
    "$copies/$(basename "$script")" "$copies/$(basename "$program")") || status=$?
  rm -rf "$copies"
  return "$status"
}
