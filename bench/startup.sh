#!/usr/bin/env bash
# Start-up time under Wine: from process start to the "boot:create_done"
# line of the step log, for the sample forms and for generated forms of 20,
# 100, 500 and 2,000 rows x 10 columns, with the peak memory of each, beside two
# yardsticks started the same way: a minimal Win32 window (ratio "win") and
# a minimal program that makes as many controls as the form has (ratio
# "ctl": what the program spends beyond creating its controls). Then a form that needs
# more windows than Windows allows one process (10,000): does it start,
# answer and close?
# usage: bench/startup.sh [WINDOWS_BUILD_DIR] [RUNS]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B=$(cd "${1:-$S/build/win}" && pwd)
RUNS=${2:-5}
W="$B/bench-startup"
rm -rf "$W"; mkdir -p "$W"
. "$S/scripts/wine-env.sh" "$B" xvfb
trap wine_env_stop EXIT
winpath() { echo "Z:$(realpath -m "$1" | sed 's|/|\\|g')"; }
drv() { wine "$B/vxdriver.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

x86_64-w64-mingw32-g++-posix -O2 -static -municode -mwindows "$S/bench/minwin_w32.cpp" -o "$W/minwin.exe"

# a form of R rows: a label and 9 radio options per row (2 controls each)
gen_form() {
  python3 - "$1" "$2" <<'E'
import sys
rows, out = int(sys.argv[1]), sys.argv[2]
with open(out, "w", encoding="utf-8") as f:
    f.write("生成表" + "," * 9 + "\r\n")
    for r in range(rows):
        f.write("项目%d:," % r + ",".join(("○" if k == 0 else "") + "选项%d_%d" % (r, k) for k in range(9)) + "\r\n")
E
  wine "$B/vexto-cli.exe" convert "$(winpath "$2")" "$(winpath "${2%.csv}.vx")" </dev/null >/dev/null
}

# one start: prints "ms peak_kB"; $1 exe, $2 log file, $3 title, $4... args
one_start() {
  local exe=$1 log=$2 title=$3; shift 3
  touch "$log"
  local before t0 pid t1 peak
  before=$(grep -c "boot:create_done" "$log" || true)
  t0=$(now_ms)
  (cd "$W" && exec wine "$exe" "$@" </dev/null >/dev/null 2>&1) & pid=$!
  for _ in $(seq 120000); do
    [ "$(grep -c "boot:create_done" "$log" || true)" -gt "$before" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  t1=$(now_ms)
  drv wait "$title" 600000 >/dev/null || true
  if [ -n "${COUNT:-}" ]; then drv ids "$title" | wc -l >"$W/count"; fi
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  drv close "$title" >/dev/null || true
  drv gone "$title" 60000 >/dev/null || kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$((t1 - t0)) ${peak:-0}"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# runs RUNS starts; prints "median_ms max_peak_MB"
measure() {
  local k r ms=() peaks=()
  for k in $(seq "$RUNS"); do
    r=$(COUNT=$([ "$k" = 1 ] && echo 1) one_start "$@")
    ms+=("${r% *}"); peaks+=("${r#* }")
  done
  printf '%s\n' "${ms[@]}" | median | tr '\n' ' '
  printf '%s\n' "${peaks[@]}" | sort -n | tail -1 | awk '{printf "%.1f\n", $1 / 1024}'
}

MINLOG="$W/_minwin_step.txt"
STEPLOG="$B/_vexto_step.txt"
# a first start warms Wine's caches; it is not counted
one_start "$W/minwin.exe" "$MINLOG" "warmup" "warmup" >/dev/null
read -r base_ms base_mb <<<"$(measure "$W/minwin.exe" "$MINLOG" "minimal" "minimal")"
printf '%-34s %8s %8s %9s %6s %8s %6s\n' "form" "controls" "ms" "peak MB" "win" "ctl ms" "ctl"
printf '%-34s %8s %8s %9s %6s %8s %6s\n' "minimal Win32 window" "-" "$base_ms" "$base_mb" "1.0" "-" "-"

forms=()
for f in "$S"/samples/*.vx; do [ -f "$f" ] && cp "$f" "$W/" && forms+=("$W/$(basename "$f")"); done
for r in 20 100 500 1997; do gen_form "$r" "$W/gen_${r}x10.csv"; forms+=("$W/gen_${r}x10.vx"); done
for f in "${forms[@]}"; do
  title=$(winpath "$f")
  read -r ms mb <<<"$(measure "$B/vexto.exe" "$STEPLOG" "$title" "$title")"
  n=$(cat "$W/count")
  # the same number of controls (less the canvas) in the minimal program
  k=$((n > 1 ? n - 1 : 0))
  read -r cms _ <<<"$(measure "$W/minwin.exe" "$MINLOG" "minimal $k" "minimal $k")"
  ratio=$(awk -v a="$ms" -v b="$base_ms" 'BEGIN {printf "%.1f", (b > 0 ? a / b : 0)}')
  cratio=$(awk -v a="$ms" -v b="$cms" 'BEGIN {printf "%.2f", (b > 0 ? a / b : 0)}')
  printf '%-34s %8s %8s %9s %6s %8s %6s\n' "$(basename "$f")" "$n" "$ms" "$mb" "$ratio" "$cms" "$cratio"
done

# A wheel notch and a zoom step on the form of 2,000 rows (1,997 and the
# title and frame rows: the most a form holds). At a user's pace (a pause
# before each, in which the program makes the margin's controls), timed by
# the program itself from the message to the drawn window (the step log's
# "view:" lines; a driver in another process forcing the drawing would time
# Wine's messages between processes instead). Then in a burst, back to back,
# timed by the driver: the mean of the messages and one drawing at the end.
title=$(winpath "$W/gen_1997x10.vx")
(cd "$W" && VEXTO_VIEW_TIMING=1 exec wine "$B/vexto.exe" "$title" </dev/null >/dev/null 2>&1) & pid=$!
# mean of the "view:KIND ms" lines logged since line $2
view_mean() { tail -n +"$(($2 + 1))" "$STEPLOG" | awk -v k="view:$1" '$4 == k {s += $5; n++} END {printf "%.1f", n ? s / n : -1}'; }
paced() { # KIND DELTA CTRL N GAP
  local from; from=$(wc -l <"$STEPLOG")
  drv timewheel "$title" "$2" 300 200 "$3" "$4" "$5" >/dev/null
  view_mean "$1" "$from"
}
if drv wait "$title" 600000 >/dev/null; then
  drv text "$title" 100001 >/dev/null || true
  sleep 5
  echo
  down=$(paced wheel -120 0 10 400); up=$(paced wheel 120 0 10 400)
  zin=$(paced zoom 120 1 5 1500); zout=$(paced zoom -120 1 5 1500)
  echo "1997 x 10 form at a user's pace: wheel notch down $down ms, up $up ms; zoom step in $zin ms, out $zout ms"
  sleep 3
  echo "1997 x 10 form in a burst: wheel notch $(drv timewheel "$title" -120 300 200 0 10) ms, zoom step in $(drv timewheel "$title" 120 300 200 1 10) ms, zoom step out $(drv timewheel "$title" -120 300 200 1 10) ms"
fi
drv close "$title" >/dev/null || true
drv answer 7 10000 >/dev/null || true
drv gone "$title" 60000 >/dev/null || kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

# A form whose cells would need more windows than a process may have
# (Windows stops one process at 10,000 window handles, Wine at about 32,700;
# 1800 rows would need about 34,000): only the cells in view get them.
echo
gen_form 1800 "$W/gen_1800x10.csv"
big="$W/gen_1800x10.vx"; title=$(winpath "$big")
before=$(grep -c "boot:create_done" "$STEPLOG" || true)
t0=$(now_ms)
(cd "$W" && exec wine "$B/vexto.exe" "$title" </dev/null >"$W/big.out" 2>&1) & pid=$!
state="no window after 600 s"
if drv wait "$title" 600000 >/dev/null; then
  t1=$(now_ms)
  # the notice that only the first rows are shown
  notice=$(drv answer 1 20000 2>/dev/null | cut -f2 || true)
  n=$(drv ids "$title" | wc -l)
  drv command "$title" 40006; sleep 1
  if drv text "$title" 100001 >/dev/null; then state="started in $((t1 - t0)) ms with $n windows, answers messages"; else state="window does not answer"; fi
fi
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
drv close "$title" >/dev/null || true
drv answer 7 10000 >/dev/null || true
if drv gone "$title" 60000; then closed="closed normally"; else closed="did not close: killed"; kill "$pid" 2>/dev/null || true; fi
wait "$pid" 2>/dev/null; rc=$?
echo "1800 x 10 form (over the window limit): $state; peak $((peak / 1024)) MB; $closed (exit $rc)"
echo "notice at open: ${notice:-none}"
grep -a "EXCEPTION" "$STEPLOG" | tail -1 || true
