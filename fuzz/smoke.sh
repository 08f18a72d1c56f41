#!/bin/bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds,
# starting from the sample forms and tables. Prints the runs of each.
#   fuzz/smoke.sh BUILD_DIR SECONDS
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B=${1:-build/fuzz}
SECS=${2:-10}
mkdir -p "$B"
B=$(cd "$B" && pwd)
CXX=${CXX_FUZZ:-clang++}
shopt -s nullglob
SRC=("$S"/vexto/base/*.cpp "$S"/vexto/model/*.cpp "$S"/vexto/doc/*.cpp "$S"/vexto/posix/*.cpp
     "$S"/vexto/mem/seam_mem.cpp)
FLAGS=(-std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
       -I"$S/vexto")
for t in form table; do
    "$CXX" "${FLAGS[@]}" -o "$B/fuzz_$t" "$S/fuzz/fuzz_$t.cpp" "${SRC[@]}"
done
# the sentence matcher and the auto-fill on top of the model sources
VOICE_SRC=("$S"/vexto/voice/vc_*.cpp "$S"/vexto/voice/voice_fill.cpp "$S"/vexto/stats/autofill.cpp)
"$CXX" "${FLAGS[@]}" -o "$B/fuzz_sentence" "$S/fuzz/fuzz_sentence.cpp" "${SRC[@]}" "${VOICE_SRC[@]}"
mkdir -p "$B/corpus_sentence"
cp "$S"/fuzz/seeds_sentence/* "$B/corpus_sentence/"
mkdir -p "$B/corpus_form" "$B/corpus_table"
cp "$S"/samples/*.vx "$S"/tests/fixtures/*.vx "$B/corpus_form/" 2>/dev/null || true
cp "$S"/samples/src/*.csv "$S"/tests/fixtures/src/*.csv "$B/corpus_table/" 2>/dev/null || true
rc=0
for t in form table sentence; do
    log="$B/fuzz_$t.log"
    if (cd "$B" && ./fuzz_$t -max_total_time="$SECS" -rss_limit_mb=2048 -max_len=65536 \
            "corpus_$t" >"$log" 2>&1); then
        echo "fuzz_$t: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1)"
    else
        echo "fuzz_$t: FAILED (see $log)"
        tail -30 "$log"
        rc=1
    fi
done
exit $rc
