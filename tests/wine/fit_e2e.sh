# A table wider and taller than the screen opens inside the work area (the
# scroll bars show the rest) of the 1280x800 test screen. (Other screen
# sizes: the fit itself is tested natively, 1024x768 among them; a second
# X server cannot be given to the shared Wine desktop mid-run.)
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
  close_app "$table"
  wait_app >/dev/null || fail "vexto did not close on the $1x$2 screen"
}
fits 1280 800
echo "ok"
