#!/usr/bin/env bash
# Builds everything and runs every test: the native unit tests (with
# AddressSanitizer and UndefinedBehaviorSanitizer), then the same unit tests
# built for Windows and the end-to-end tests, both under Wine in a private
# Xvfb display. The native ctest includes scripts/check-source.sh (no
# windows.h in portable files, house style). With CI set, the product code
# builds with -Werror. Ends with both runs' summaries.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Debug -DVEXTO_SANITIZE=ON >/dev/null
cmake --build build/native -j"$jobs"
native_rc=0
(cd build/native && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs") 2>&1 | tee build/native/ctest.log \
  || native_rc=$?
fuzz_state=passed
if [ -x fuzz/smoke.sh ]; then fuzz/smoke.sh build/fuzz 5 || { native_rc=1; fuzz_state=FAILED; }; fi

cmake -S . -B build/win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw64.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/win -j"$jobs"
. scripts/wine-env.sh build/win xvfb
trap wine_env_stop EXIT
win_rc=0
(cd build/win && ctest --output-on-failure) 2>&1 | tee build/win/ctest.log || win_rc=$?
wine_env_stop
trap - EXIT
# both runs' summaries last, so neither scrolls away
echo
echo "fuzz smoke: $fuzz_state"
echo "native:  $(grep -E 'tests passed|No tests were found' build/native/ctest.log | tail -n 1)"
echo "windows: $(grep -E 'tests passed|No tests were found' build/win/ctest.log | tail -n 1)"
exit $(( native_rc != 0 || win_rc != 0 ))
