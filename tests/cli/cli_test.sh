#!/bin/bash
# vexto-cli dump and convert: JSON on stdout, the table and form layouts, and
# bad input refused with one line on stderr, exit 1 and no output touched.
#   tests/cli/cli_test.sh path/to/vexto-cli SOURCE_DIR
set -uo pipefail
CLI=$1
S=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# dump: one JSON object, UTF-8 texts, one cell per table slot
"$CLI" dump "$S/tests/fixtures/basic.vx" >"$T/basic.json" || fail "dump basic.vx"
python3 - "$T/basic.json" <<'PY' || fail "dump content"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["file_type"] == 1
assert len(d["cells"]) == d["rows"] * d["cols"]
assert len(d["col_widths"]) == d["cols"] and len(d["row_heights"]) == d["rows"]
for k in ("scroll_x", "scroll_y", "scale", "ziti", "font_name", "u_h", "x_s", "y_s", "sizeX", "sizeY", "note"):
    assert k in d, k
assert d["font_name"] == "宋体"
radios = [c for c in d["cells"] if c["type"] == "R"]
assert [c["text"] for c in radios][:3] == ["北汽", "比亚迪", "长安"], radios
assert radios[0]["status"] == 1 and radios[0]["raw"] == "●北汽"
assert len({c["fam"] for c in radios[:3]}) == 1
PY

# convert: a table becomes a form and a form becomes a table; the Chinese path survives
cp "$S/samples/src/报价单_模板.csv" "$T/模板.csv"
"$CLI" convert "$T/模板.csv" "$T/模板.vx" || fail "convert csv to vx"
head -c 23 "$T/模板.vx" | tail -c 19 | grep -q "vextovx:40861725384" || fail "no magic in the form"
"$CLI" convert "$T/模板.vx" "$T/back.csv" || fail "convert vx to csv"
[ "$(head -c 3 "$T/back.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "table without byte-order mark"
"$CLI" dump "$T/back.csv" >/dev/null || fail "dump of the written table"

# convert keeps the zoom and scroll a form was saved with, as the program does
python3 - "$S/tests/fixtures/basic.vx" "$T/zoomed.vx" <<'PY'
import struct, sys
d = bytearray(open(sys.argv[1], "rb").read())
z = d.find(struct.pack("<i", 20261119))  # the zoom mark, then zoom x 1000
s = d.find(struct.pack("<i", 20261118))  # the scroll mark, then x and y
assert z > 0 and s > 0
d[z + 4:z + 8] = struct.pack("<i", 1500)
d[s + 4:s + 12] = struct.pack("<ii", 40, 30)
open(sys.argv[2], "wb").write(d)
PY
"$CLI" convert "$T/zoomed.vx" "$T/zoomed2.vx" || fail "convert zoomed form"
"$CLI" dump "$T/zoomed2.vx" >"$T/zoomed2.json" || fail "dump zoomed form"
python3 - "$T/zoomed2.json" <<'PY' || fail "zoom or scroll lost by convert"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["scale"] == 1.5, d["scale"]
assert (d["scroll_x"], d["scroll_y"]) == (40, 30), (d["scroll_x"], d["scroll_y"])
PY

# bad input: exit 1, one line on stderr, the output file untouched
echo keep >"$T/out.vx"
: >"$T/empty.vx"
head -c 100 "$T/模板.vx" >"$T/damaged.vx"
for input in "$T/missing.vx" "$T/empty.vx" "$T/damaged.vx"; do
    "$CLI" convert "$input" "$T/out.vx" >"$T/o" 2>"$T/e"
    rc=$?
    [ $rc = 1 ] || fail "$input: exit $rc"
    [ "$(wc -l <"$T/e")" = 1 ] || fail "$input: stderr $(cat "$T/e")"
    [ ! -s "$T/o" ] || fail "$input: stdout not empty"
    [ "$(cat "$T/out.vx")" = keep ] || fail "$input: output touched"
    "$CLI" convert "$input" "$T/new.vx" 2>/dev/null && fail "$input: converted"
    [ ! -e "$T/new.vx" ] || fail "$input: output created"
done
# files of other programs: refused with the program's words, left as they were
printf 'PK\003\004\024\000\006\000[Content_Types].xml' >"$T/book.xlsx"
printf '%%PDF-1.7\n' >"$T/paper.pdf"
printf 'a,b\n\000c,d\n' >"$T/zeros.csv"
for f in book.xlsx paper.pdf zeros.csv; do
    cp "$T/$f" "$T/$f.orig"
    "$CLI" dump "$T/$f" >"$T/o" 2>"$T/e" && fail "$f: dumped"
    grep -q "不是 vexto 表单或 CSV 表格：$T/$f，请在表格程序里另存为 CSV" "$T/e" || fail "$f: $(cat "$T/e")"
    "$CLI" convert "$T/$f" "$T/$f" 2>/dev/null && fail "$f: converted over itself"
    cmp -s "$T/$f" "$T/$f.orig" || fail "$f was changed"
done
"$CLI" dump "$T/missing.vx" 2>"$T/e" && fail "missing file dumped"
grep -q "找不到文件：$T/missing.vx" "$T/e" || fail "missing: $(cat "$T/e")"
# a UTF-8 table with characters GBK lacks: each one a "?", counted
printf '\xe2\x97\x8f\xe7\xba\xa2\xe2\x80\xa2,\xe2\x9c\x93\xe8\x93\x9d\n' >"$T/bullet.csv"
"$CLI" dump "$T/bullet.csv" >"$T/b.json" || fail "dump of a table with characters outside GBK"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); assert d["replaced"] == 2, d["replaced"]' "$T/b.json" || fail "replaced count"
"$CLI" convert "$T/模板.vx" "$T/no/such/dir/x.vx" 2>"$T/e" && fail "unwritable target accepted"
[ "$(wc -l <"$T/e")" = 1 ] || fail "unwritable: stderr $(cat "$T/e")"
"$CLI" 2>/dev/null && fail "no command accepted"
echo ok
