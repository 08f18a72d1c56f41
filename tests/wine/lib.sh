# Helpers for the end-to-end scripts under Wine. Each script is called by
# ctest as: bash SCRIPT BUILD_DIR SOURCE_DIR, inside the environment of
# scripts/wine-env.sh (prefix, display, wineserver).
set -eEuo pipefail
# a command that ends the script without a word still says where it was
trap '_rc=$?; echo "FAIL: line $LINENO of ${0##*/}: $BASH_COMMAND (status $_rc)" >&2' ERR
B=$(cd "$1" && pwd)
S=$(cd "$2" && pwd)
W="$B/e2e/$(basename "$0" .sh)"
rm -rf "$W"; mkdir -p "$W"
_apps=()
fail() {
  echo "FAIL: $*" >&2
  [ -s "$W/drv.err" ] && { echo "driver said:" >&2; tail -n 5 "$W/drv.err" >&2; }
  exit 1
}
# winpath /linux/path -> Z:\linux\path
winpath() { echo "Z:$(realpath -m "$1" | sed 's|/|\\|g')"; }
# The driver's errors go to a file: a Wine desktop process that a driver call
# happens to start inherits its stderr, and on ctest's pipe it would keep the
# test from ending until the time-out.
# drv_run OUT ARGS... : runs the driver with its output in the file OUT (no
# pipe: a program the driver starts would hold it open). A call that fails
# without a word of the driver's (its failures all say why) did not run: it
# is logged and run again.
drv_run() {
  local to=$1 rc try said
  shift
  said=$(mktemp "$W/drv.XXXXXX")
  for try in 1 2 3; do
    rc=0
    wine "$B/vxdriver.exe" "$@" </dev/null >"$to" 2>"$said" || rc=$?
    cat "$said" >>"$W/drv.err"
    [ "$rc" = 0 ] && break
    [ "$rc" -le 2 ] && grep -q '^vxdriver:' "$said" && break
    echo "vxdriver $1 ended with status $rc without a word (try $try)" >>"$W/drv.err"
  done
  rm -f "$said"
  return "$rc"
}
drv() {
  local rc=0 out f
  f=$(mktemp "$W/drv.XXXXXX")
  drv_run "$f" "$@" || rc=$?
  out=$(tr -d '\r' <"$f")
  rm -f "$f"
  # a reader that stops early (grep -q, head) is no failure of the call
  if [ -n "$out" ]; then (trap '' PIPE; printf '%s\n' "$out" 2>/dev/null) || true; fi
  return "$rc"
}
# start_app ARGS... : starts vexto.exe, remembers its pid in APP
start_app() { wine "$B/vexto.exe" "$@" >"$W/app.out" 2>&1 & APP=$!; _apps+=("$APP"); }
# waits for the app's exit; prints its status
wait_app() {
  local pid=${1:-$APP} k
  for k in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; echo "killed"; return 1; fi
  wait "$pid"
}
# close_app TITLE [BUTTON] : closes the window and answers the close question
# with BUTTON (7, 否) should one come, however late a busy machine shows it
close_app() {
  local k
  drv close "$1" || return 1
  for k in $(seq 60); do
    drv gone "$1" 300 >/dev/null 2>&1 && return 0
    drv answer "${2:-7}" 300 >/dev/null 2>&1 || true
  done
  return 1
}
stop_apps() { local p; for p in "${_apps[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap stop_apps EXIT
expect_eq() { [ "$1" = "$2" ] || fail "${3:-value}: expected [$2], got [$1]"; }
shot() { import -window root "$B/screenshots/$1.png" 2>/dev/null || true; }
mkdir -p "$B/screenshots"
