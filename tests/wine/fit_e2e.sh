# A table wider and taller than the screen opens inside the work area (the
# scroll bars show the rest), on the 1280x800 test screen and on a second
# 1024x768 screen.
. "$(dirname "$0")/lib.sh"
# 30 columns of width 7 and 60 rows: far beyond either screen
python3 - "$W/wide.csv" <<'PY'
import sys
rows = ["1," + ",".join("7" for _ in range(30)) + ","]
for r in range(60):
    rows.append("1," + ",".join("c%d_%d" % (r, c) for c in range(30)) + ",")
rows.append("," * 31)
open(sys.argv[1], "w").write("\n".join(rows) + "\n")
PY
table=$(winpath "$W/wide.csv")
fits() {
  start_app "$table"
  drv wait "$table" 30000 >/dev/null || fail "no window on the $1x$2 screen"
  read -r l t r b < <(drv winrect "$table")
  [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le "$1" ] && [ "$b" -le "$2" ] ||
    fail "window $l $t $r $b outside the $1x$2 screen"
  # shrunk, not only moved: it fills the width it was given
  [ $((r - l)) -ge $(($1 - 40)) ] || fail "window narrower than the screen allows: $l $t $r $b"
  shot "fit_$1x$2"
  drv close "$table"
  drv nobox 1000 >/dev/null 2>&1 || drv answer 7 2000 >/dev/null 2>&1 || true
  wait_app >/dev/null || fail "vexto did not close on the $1x$2 screen"
}
fits 1280 800
# a second X server with the smaller screen, for the same Wine prefix
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$W/display" 2>/dev/null &
xpid=$!
trap 'kill $xpid 2>/dev/null; stop_apps' EXIT
for k in $(seq 50); do [ -s "$W/display" ] && break; sleep 0.1; done
[ -s "$W/display" ] || fail "no second X server"
# the Wine desktop takes its size from the display of the first program
# that starts it: a fresh wineserver for the second screen, and again after
restart_wine() { wineserver -k 2>/dev/null || true; wineserver -w 2>/dev/null || true; }
restart_wine
DISPLAY=":$(cat "$W/display")" fits 1024 768
restart_wine
wineserver -p </dev/null >/dev/null 2>&1 || true
echo "ok"
