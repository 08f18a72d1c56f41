#!/usr/bin/env bash
# Builds vexto for Windows and starts it under Wine on a bundled sample form.
# With a display the window opens there; without one it runs in a private
# Xvfb, a screenshot is saved to build/win/run-screenshot.png and it exits.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/deps.sh
cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$(nproc)" --target vexto vxdriver
form="${1:-$top/samples/报价单_模板.vx}"
[ -f "$form" ] || form=$(ls "$top"/samples/*.vx | head -n 1)
winform="Z:$(realpath "$form" | sed 's|/|\\|g')"
if [ -n "${DISPLAY:-}" ]; then
  . scripts/wine-env.sh build/win
  trap wine_env_stop EXIT
  wine build/win/vexto.exe "$winform"
else
  . scripts/wine-env.sh build/win xvfb
  trap wine_env_stop EXIT
  wine build/win/vexto.exe "$winform" &
  app=$!
  wine build/win/vxdriver.exe wait "$winform" 20000 >/dev/null || true
  sleep 1
  import -window root build/win/run-screenshot.png
  echo "screenshot: build/win/run-screenshot.png"
  wine build/win/vxdriver.exe close "$winform" >/dev/null 2>&1 || true
  for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill "$app" 2>/dev/null || true
fi
