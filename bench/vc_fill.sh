#!/bin/bash
# Builds an optimised native tree in build/bench and prints the vc_fill table.
#   bench/vc_fill.sh
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target vc_fill_bench -j"$(nproc)" >/dev/null
"$B/vc_fill_bench"
