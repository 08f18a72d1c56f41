#!/usr/bin/env bash
# Builds the Windows programs and fills the release folder, ready to zip:
#   dist/vexto.exe  dist/setup.exe  dist/sample.ico  dist/samples/*.vx
# Usage: scripts/dist.sh [BUILD_DIR [DIST_DIR]]   (relative to the repository;
#                                                  defaults: build/win, dist)
#        scripts/dist.sh --zip ...                 also writes vexto.zip beside DIST_DIR
#                                                  (the files in a folder "vexto")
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
mkdir -p "$dist"
cp "$build/vexto.exe" "$build/setup.exe" res/sample.ico "$dist/"
shopt -s nullglob
samples=(samples/*.vx)
if [ ${#samples[@]} -gt 0 ]; then
  mkdir -p "$dist/samples"
  cp "${samples[@]}" "$dist/samples/"
fi

if [ "$zip" = 1 ]; then
  # Python marks the Chinese file names as UTF-8 (flag bit 11), which
  # Explorer reads; names without the flag would be taken as code page 936
  python3 - "$dist" <<'PY'
import os, sys, zipfile
dist = sys.argv[1].rstrip('/')
out = os.path.join(os.path.dirname(os.path.abspath(dist)), 'vexto.zip')
with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
    for root, _, files in sorted(os.walk(dist)):
        for f in sorted(files):
            path = os.path.join(root, f)
            z.write(path, os.path.join('vexto', os.path.relpath(path, dist)))
print(out)
PY
fi
ls -l "$dist"
