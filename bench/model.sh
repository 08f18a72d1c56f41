#!/bin/bash
# Builds an optimised native tree in build/bench and prints the load and save
# times of growing forms beside raw file input and output of the same size,
# then the time of `vexto-cli convert` (load, in-memory controls, save) of
# growing tables, with the time per cell: flat when it grows linearly.
#   bench/model.sh [max_rows]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target bench_model vexto-cli -j"$(nproc)" >/dev/null
"$B/bench_model" "$@"

max=${1:-2000}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
echo
printf '%-11s %9s %9s %11s\n' "rows x cols" "cells" "convert" "us per cell"
for size in 100x20 400x20 800x20 500x50 1000x50 2000x50; do
  rows=${size%x*} cols=${size#*x}
  [ "$rows" -le "$max" ] || break
  # a quotation-like table: a label, radio and check options and an entry per row
  python3 - "$rows" "$cols" "$T/t.csv" <<'PY'
import sys
rows, cols, out = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
lines = ["1" + ",7" * (cols - 1) + ","]
for r in range(1, rows - 1):
    cells = ["1"]
    for c in range(1, cols):
        k = c % 6
        if c == 1: cells.append("项目%d:" % r)
        elif k == 2: cells.append("○选项%d" % c)
        elif k in (3, 4): cells.append("选项%d" % c)
        elif k == 5: cells.append("※%d" % (r * c))
        else: cells.append("□复选")
    lines.append(",".join(cells) + ",")
lines.append("," * cols)
open(out, "wb").write(("\n".join(lines) + "\n").encode("gbk"))
PY
  best=
  for run in 1 2 3; do
    t0=$(date +%s%N)
    "$B/vexto-cli" convert "$T/t.csv" "$T/t.vx" >/dev/null
    t1=$(date +%s%N)
    ms=$(( (t1 - t0) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  cells=$(( rows * cols ))
  printf '%-11s %9d %7dms %11.2f\n' "$size" "$cells" "$best" "$(echo "$best * 1000 / $cells" | bc -l)"
done
