#!/bin/bash
# Builds an optimised native tree in build/bench and times the folder table
# (汇总到一张表, vexto-cli export-folder) over copies of the sample forms beside
# only loading the same forms. Best of three runs.
#   bench/export_folder.sh [forms]
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B="$S/build/bench"
cmake -S "$S" -B "$B" -DCMAKE_BUILD_TYPE=Release -DVEXTO_TESTS=OFF >/dev/null
cmake --build "$B" --target bench_folder -j4 >/dev/null
"$B/bench_folder" "$S/samples" "${1:-1000}"
