#!/usr/bin/env bash
# ctest's emulator for the Windows binaries: runs one under Wine in the
# environment prepared by scripts/wine-env.sh.
exec wine "$@"
