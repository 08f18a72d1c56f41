#!/bin/bash
# vexto-cli stats and records: the fill of a form from its folder with the
# JSON it prints and the file it saves, what the records of a folder teach
# without writing anything, and bad input refused with one line on stderr,
# exit 1 and nothing written.
#   tests/cli/stats_cli_test.sh path/to/vexto-cli SOURCE_DIR
set -uo pipefail
CLI=$(realpath "$1")
S=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
F="$T/报价"
mkdir -p "$F" "$T/alone" "$T/rec"
cp "$S"/samples/*.vx "$F/"
cp "$S/samples/报价单_模板.vx" "$T/alone/"

"$CLI" stats "$F/报价单_模板.vx" -o "$T/out.vx" >"$T/stats.json" || fail "stats"
cmp -s "$S/samples/报价单_模板.vx" "$F/报价单_模板.vx" || fail "stats -o wrote FILE"
"$CLI" stats "$T/alone/报价单_模板.vx" >"$T/alone.json" || fail "stats alone"
cmp -s "$S/samples/报价单_模板.vx" "$T/alone/报价单_模板.vx" || fail "nothing filled, yet FILE was written"
"$CLI" dump "$T/out.vx" >"$T/out.dump" || fail "dump of the filled form"
mkdir -p "$T/here"
cp "$S"/samples/*.vx "$T/here/"
(cd "$T/here" && "$CLI" stats 报价单_模板.vx) >"$T/here.json" || fail "stats on a bare name"
cmp -s "$T/out.vx" "$T/here/报价单_模板.vx" || fail "the default OUT is FILE, saved like -o"
python3 - "$T" <<'PY' || fail "stats output"
import json, sys
t = sys.argv[1]
j = json.load(open(t + "/stats.json", encoding="utf-8"))
assert list(j) == ["result", "filtered_n", "n", "chosen", "fallback", "picks", "entries", "messages"], list(j)
assert (j["result"], j["filtered_n"], j["n"], j["chosen"], j["fallback"]) == (12, 3, 3, 0, 0), j
assert len(j["picks"]) == 12 and j["entries"] == []
for p in j["picks"]:
    assert list(p) == ["block", "label", "option", "source", "why"] and p["source"] == 2, p
assert {"label": "客户:", "option": "北汽"}.items() <= j["picks"][4].items(), j["picks"][4]
assert j["messages"] == [{"caption": "按统计填", "text":
    "按 3 / 3 张表统计（已选 0 项做筛选），补填了 12 处，其中最后一轮按全部 3 张表兜底 0 处。\n"
    "（选项取最多的一项；数字这类是猜的，请核对）"}], j["messages"]
d = json.load(open(t + "/out.dump", encoding="utf-8"))
on = {c["text"] for c in d["cells"] if c["used"] and c["type"] in ("R", "C") and c["status"] == 1}
assert {p["option"] for p in j["picks"]} <= on, on
a = json.load(open(t + "/alone.json", encoding="utf-8"))
assert a["result"] == 0 and a["n"] == 0 and a["picks"] == [], a
assert a["messages"][0]["text"].startswith("这个文件夹里没有别的 .vx"), a
h = json.load(open(t + "/here.json", encoding="utf-8"))
assert (h["result"], h["n"]) == (12, 3), h
PY
[ "$(ls "$F" | wc -l)" = 4 ] || fail "stats left files in the folder: $(ls "$F")"

# records: what the folder's records teach, nothing written
printf '2026-12-01 09:00:00\t客户 理想\r\n2026-12-01 09:10:00\t客户 零跑\r\n\r\n客户 理想\r\n' | iconv -f UTF-8 -t GBK \
  >"$T/rec/语音记录_2026-12-01_09-00-00.txt"
cp "$S/samples/报价单_北汽_2026-12-03.vx" "$T/rec/报价单.vx"
before=$(ls -l --time-style=+%s.%N "$T/rec")
"$CLI" records "$T/rec" --form "$T/rec/报价单.vx" >"$T/rec.json" || fail "records"
"$CLI" records "$T/rec/" >"$T/rec_bare.json" || fail "records without a form"
[ "$before" = "$(ls -l --time-style=+%s.%N "$T/rec")" ] || fail "records wrote into the folder"
python3 - "$T" <<'PY' || fail "records output"
import json, sys
t = sys.argv[1]
j = json.load(open(t + "/rec.json", encoding="utf-8"))
assert j == {"groups": [{"name": "客户:", "values": ["理想", "零跑"], "counts": [2, 1], "heard": 3}], "lines": 3}, j
assert list(j["groups"][0]) == ["name", "values", "counts", "heard"]
b = json.load(open(t + "/rec_bare.json", encoding="utf-8"))
assert b == {"groups": [], "lines": 3}, b  # no form, no dictionary: no category is known
PY

# bad input: one line on stderr, exit 1, nothing written
bad() {
  local what=$1
  shift
  if "$CLI" "$@" >"$T/bad.out" 2>"$T/bad.err"; then fail "$what: exit 0"; fi
  [ -s "$T/bad.out" ] && fail "$what: printed on stdout"
  [ "$(wc -l <"$T/bad.err")" = 1 ] || fail "$what: stderr is not one line: $(cat "$T/bad.err")"
}
bad "stats without FILE" stats
bad "stats -o without OUT" stats "$F/报价单_模板.vx" -o
bad "stats with an unknown option" stats "$F/报价单_模板.vx" --fast
bad "stats with two files" stats "$F/报价单_模板.vx" "$F/报价单_模板.vx"
bad "stats of a missing file" stats "$T/nope.vx" -o "$T/never.vx"
: >"$T/empty.vx"
bad "stats of an empty file" stats "$T/empty.vx"
bad "records without FOLDER" records
bad "records of a file" records "$T/rec/报价单.vx"
bad "records of a missing folder" records "$T/nope"
bad "records with a missing form" records "$T/rec" --form "$T/nope.vx"
bad "records --form without FILE" records "$T/rec" --form
[ -e "$T/never.vx" ] && fail "a refused stats wrote OUT"
cmp -s "$S/samples/报价单_模板.vx" "$F/报价单_模板.vx" || fail "a refused stats wrote FILE"
echo ok
