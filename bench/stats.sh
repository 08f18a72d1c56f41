#!/bin/bash
# Builds an optimised native tree in build/bench and times the statistics fill
# over folders of 100, 1,000 and 5,000 generated sibling forms of the sample
# form's kind beside reading the same files (cat to /dev/null), with the peak
# memory, and the mining of 20 record files of 200 lines against its bound.
#   bench/stats.sh [COUNTS...]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target bench_stats -j"$(nproc)" >/dev/null
sample="$S/samples/报价单_北汽_2026-12-03.vx"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
ms() { date +%s%N; }
for n in "${@:-100 1000 5000}"; do
  for k in $n; do
    d="$T/f$k"
    mkdir -p "$d"
    "$B/bench_stats" gen "$sample" "$d" "$k"
    cat "$d"/s*.vx >/dev/null # warm the cache for both
    "$B/bench_stats" fill "$d" >/dev/null
    t0=$(ms); cat "$d"/s*.vx >/dev/null; t1=$(ms)
    line=$("$B/bench_stats" fill "$d")
    fill=$(echo "$line" | head -1 | awk '{ print $1 }')
    cat_ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    bytes=$(du -sb "$d" | cut -f1)
    printf '%5d siblings (%s KiB): fill %s ms, cat %s ms, ratio %s\n' "$k" "$((bytes / 1024))" "$fill" "$cat_ms" \
      "$(awk -v f="$fill" -v c="$cat_ms" 'BEGIN { printf "%.2f", f / c }')"
    echo "$line" | sed 's/^/      /'
    rm -rf "$d"
  done
done
mkdir -p "$T/rec"
"$B/bench_stats" mine "$sample" "$T/rec"
