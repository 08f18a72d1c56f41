#!/bin/bash
# Builds the fuzz targets with clang's libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for the given number of seconds,
# starting from the sample forms and tables. Prints the runs of each.
# The targets link the whole portable program (every layer but the Win32
# front end), so a new source file never needs naming here.
#   fuzz/smoke.sh BUILD_DIR SECONDS
set -euo pipefail
S=$(cd "$(dirname "$0")/.." && pwd)
B=${1:-build/fuzz}
SECS=${2:-10}
mkdir -p "$B/obj"
B=$(cd "$B" && pwd)
CXX=${CXX_FUZZ:-clang++}
shopt -s nullglob
SRC=("$S"/vexto/*.cpp "$S"/vexto/{base,model,doc,edit,voice,stats,home,share,ui,posix}/*.cpp
     "$S"/vexto/mem/seam_mem.cpp)
FLAGS=(-std=c++17 -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I"$S/vexto")
# one object per source, in parallel, rebuilt when the source is newer
objs=()
for s in "${SRC[@]}"; do
    rel=${s#"$S"/}
    objs+=("$B/obj/${rel//\//_}.o")
done
export CXX B S
printf '%s\n' "${SRC[@]}" | xargs -P "$(nproc)" -I{} bash -c '
    s={}; rel=${s#"$S"/}; o="$B/obj/${rel//\//_}.o"
    [ "$o" -nt "$s" ] || "$CXX" '"${FLAGS[*]}"' -c "$s" -o "$o"'
for t in form table sentence; do
    "$CXX" "${FLAGS[@]}" -fsanitize=fuzzer -o "$B/fuzz_$t" "$S/fuzz/fuzz_$t.cpp" "${objs[@]}"
done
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
