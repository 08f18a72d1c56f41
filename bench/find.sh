#!/bin/bash
# Builds an optimised native tree in build/bench and prints the time of the
# template choice over folders of 100, 1,000 and 5,000 forms beside the time
# to read the same files, as ratios (goal: 1,000 forms within 3x), and the
# same files read by the cat command. read_ms: one process reading the files
# whole; ratio: choice / read_ms; vs_cat: choice / cat_ms; linear: the
# written duplicate search, which must make the same choice.
#   bench/find.sh [words_per_form]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target bench_find -j"$(nproc)" >/dev/null
W=$(mktemp -d)
trap 'rm -rf "$W"' EXIT
"$B/bench_find" "$S/samples/报价单_模板.vx" "$W" "$@"
