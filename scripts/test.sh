#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with
# AddressSanitizer and UndefinedBehaviorSanitizer), then the same unit tests
# built for Windows and the end-to-end tests, both under Wine in a private
# Xvfb display. Ends with ctest's summary of the Windows run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DVEXTO_SANITIZE=ON >/dev/null
cmake --build build/native -j"$jobs"
native_rc=0
(cd build/native && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs") || native_rc=$?
if [ -x fuzz/smoke.sh ]; then fuzz/smoke.sh build/fuzz 5 || native_rc=1; fi

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$jobs"
. scripts/wine-env.sh build/win xvfb
trap wine_env_stop EXIT
win_rc=0
(cd build/win && ctest --output-on-failure) || win_rc=$?
wine_env_stop
trap - EXIT
[ "$native_rc" = 0 ] || echo "native unit tests FAILED (see above)"
exit $(( native_rc != 0 || win_rc != 0 ))
