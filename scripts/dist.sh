#!/usr/bin/env bash
# Builds the Windows programs and fills the release folder, ready to zip:
#   dist/vexto.exe  dist/setup.exe  dist/sample.ico  dist/samples/*.vx
# Usage: scripts/dist.sh [BUILD_DIR [DIST_DIR]]   (defaults: build/win, dist)
#        scripts/dist.sh --zip ...                 also writes DIST_DIR.zip
set -euo pipefail
cd "$(dirname "$0")/.."
zip=0
if [ "${1:-}" = --zip ]; then zip=1; shift; fi
build=${1:-build/win}
dist=${2:-dist}

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake >/dev/null
cmake --build "$build" --target vexto setup -j"$(nproc)"

case "$dist" in ""|.|/|..) echo "dist.sh: refusing to empty '$dist'" >&2; exit 2 ;; esac
rm -rf "$dist"
mkdir -p "$dist/samples"
cp "$build/vexto.exe" "$build/setup.exe" res/sample.ico "$dist/"
shopt -s nullglob
samples=(samples/*.vx)
[ ${#samples[@]} -gt 0 ] && cp "${samples[@]}" "$dist/samples/"
[ ${#samples[@]} -gt 0 ] || rmdir "$dist/samples"

if [ "$zip" = 1 ]; then
  rm -f "$dist.zip"
  (cd "$(dirname "$dist")" && zip -qr "$(basename "$dist").zip" "$(basename "$dist")")
  echo "$dist.zip"
fi
ls -l "$dist"
