#!/usr/bin/env bash
# Source checks run by scripts/test.sh and CI (they need no build):
# - portable files never include windows.h: only vexto/w32/, setup/,
#   bench/*_w32.cpp, tests/wine/ and tests/unit/w32/ may;
# - every tracked C++ file is in the house style of .clang-format.
# Prints each offence and exits 1 when there is one.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
rc=0

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.c' '*.cc')

for f in "${sources[@]}"; do
  case "$f" in
    vexto/w32/* | setup/* | bench/*_w32.cpp | tests/wine/* | tests/unit/w32/*) continue ;;
  esac
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]windows\.h[>"]' "$f" >/dev/null; then
    echo "$f: a portable file includes windows.h (Win32 code belongs in vexto/w32/*_w32.cpp)"
    rc=1
  fi
done

if command -v clang-format >/dev/null; then
  bad=$(clang-format --dry-run -Werror "${sources[@]}" 2>&1 | grep -oE '^[^: ]+:[0-9]+:[0-9]+: (warning|error):' | cut -d: -f1 | sort -u)
  if [ -n "$bad" ]; then
    for f in $bad; do echo "$f: not in the house style (clang-format -i $f)"; done
    rc=1
  fi
else
  echo "clang-format not found: the style check was skipped" >&2
fi

exit $rc
