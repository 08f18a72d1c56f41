#!/bin/bash
# vexto-cli export and export-folder: the JSON of an export, the files in
# the chosen folder, the folder table, and bad input refused with one line on
# stderr, exit 1 and nothing written.
#   tests/cli/share_cli_test.sh path/to/vexto-cli SOURCE_DIR
set -uo pipefail
CLI=$(realpath "$1")
S=$(realpath "$2")
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
F="$S/samples/报价单_北汽_2026-12-03.vx"

mkdir "$T/out"
"$CLI" export "$F" record -C "$T/out" >"$T/r.json" || fail "record export"
"$CLI" export "$F" table -C "$T/out" >"$T/t.json" || fail "table export"
python3 - "$T" <<'PY' || fail "export JSON or files"
import json, os, sys
T = sys.argv[1]
r = json.load(open(T + '/r.json', encoding='utf-8'))
t = json.load(open(T + '/t.json', encoding='utf-8'))
assert r == {'file': '北汽-10.1寸-1280X800-800nit-12V.csv', 'result': 1, 'messages': []}, r
assert t['file'] == '北汽-10.1寸-1280X800-800nit-12V-1.csv' and t['result'] == 1, t
rec = open(T + '/out/' + r['file'], 'rb').read()
assert rec.startswith(b'\xef\xbb\xbf"\xe5\x8c\x97\xe6\xb1\xbd",'), rec[:20]  # "北汽",
assert '"LVDS\nMIPI"' in rec.decode('utf-8') and not rec.endswith(b'\n')
assert sorted(os.listdir(T + '/out')) == sorted([r['file'], t['file']])
PY
# the same export again: the name is reused (the file is replaced)
"$CLI" export "$F" record -C "$T/out" >/dev/null || fail "second export"
[ "$(ls "$T/out" | wc -l)" = 2 ] || fail "second export made another file"
# without -C: the current folder
(cd "$T" && "$CLI" export "$F" record >/dev/null) || fail "export into the current folder"
[ -f "$T/北汽-10.1寸-1280X800-800nit-12V.csv" ] || fail "no file in the current folder"

# the folder table of the samples, a broken form skipped and named
mkdir "$T/forms"
cp "$S"/samples/*.vx "$T/forms/"
printf '\023\000\000\000vextovx:40861725384' >"$T/forms/坏.vx"
"$CLI" export-folder "$T/forms" "$T/all.csv" 2>"$T/e" || fail "export-folder: $(cat "$T/e")"
grep -q '坏.vx' "$T/e" || fail "the broken form is not named: $(cat "$T/e")"
python3 - "$T/all.csv" <<'PY' || fail "folder table"
import csv, io, sys
b = open(sys.argv[1], 'rb').read()
assert b.startswith(b'\xef\xbb\xbf')
rows = list(csv.reader(io.StringIO(b[3:].decode('utf-8'), newline='')))
assert rows[0][:4] == ['文件', '客户', '客户', '尺寸'], rows[0]
names = [r[0] for r in rows[1:]]
assert names == ['报价单_北汽_2026-12-03.vx', '报价单_模板.vx', '报价单_比亚迪_2026-12-10.vx', '报价单_长安_2026-12-15.vx'], names
assert all(len(r) == len(rows[0]) for r in rows), [len(r) for r in rows]
assert rows[1][1] == '北汽' and rows[3][1] == '比亚迪' and rows[1][8] == 'LVDS\nMIPI', rows[1]
PY
"$CLI" export-folder "$T/forms" "$T/since.csv" --since 2000-01-01 2>/dev/null || fail "--since"
[ -s "$T/since.csv" ] || fail "--since wrote nothing"

# bad input: exit 1, one line on stderr, nothing written
mkdir "$T/empty"
bad() {
    local what=$1
    shift
    "$CLI" "$@" >"$T/o" 2>"$T/e"
    rc=$?
    [ $rc = 1 ] || fail "$what: exit $rc"
    [ "$(wc -l <"$T/e")" = 1 ] || fail "$what: stderr $(cat "$T/e")"
    [ ! -s "$T/o" ] || fail "$what: stdout $(cat "$T/o")"
    [ -z "$(ls "$T/empty")" ] || fail "$what: wrote $(ls "$T/empty")"
}
bad "unknown kind" export "$F" both -C "$T/empty"
bad "missing folder" export "$F" record -C "$T/none"
bad "missing form" export "$T/none.vx" record -C "$T/empty"
bad "broken form" export "$T/forms/坏.vx" table -C "$T/empty"
bad "stray option" export "$F" record -X "$T/empty"
bad "no folder" export-folder "$T/none" "$T/empty/x.csv"
bad "bad day" export-folder "$T/forms" "$T/empty/x.csv" --since 2026-2-30x
bad "no form that new" export-folder "$T/forms" "$T/empty/x.csv" --since 2999-01-01
bad "no forms" export-folder "$T/empty" "$T/empty/x.csv"
echo ok
