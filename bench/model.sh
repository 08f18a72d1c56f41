#!/bin/bash
# Builds an optimised native tree in build/bench and prints the load and save
# times of growing forms beside raw file input and output of the same size.
#   bench/model.sh [max_rows]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target bench_model -j"$(nproc)" >/dev/null
"$B/bench_model" "$@"
