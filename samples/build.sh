#!/usr/bin/env bash
# Turns the tables in samples/src/ into the .vx forms beside this script with
# vexto-cli convert (the same load and save as the program).
# usage: samples/build.sh [path/to/vexto-cli]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/native/vexto-cli}
for csv in "$here"/src/*.csv; do
    name=$(basename "$csv" .csv)
    "$cli" convert "$csv" "$here/$name.vx"
done
ls "$here"/*.vx
