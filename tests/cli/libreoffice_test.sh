#!/bin/bash
# A real spreadsheet program reads the exports: LibreOffice converts the
# record and table exports of the sample forms (and of a form with quotes,
# line feeds and Chinese text) headless to .xlsx; every cell must arrive
# whole in its column. A table LibreOffice saves back as CSV (UTF-8, with
# and without byte-order mark) must import into the same cells.
#   tests/cli/libreoffice_test.sh path/to/vexto-cli SOURCE_DIR
set -uo pipefail
CLI=$(realpath "$1")
S=$(realpath "$2")
SOFFICE=$(command -v soffice || command -v libreoffice || true)
if [ -z "$SOFFICE" ]; then
    echo "SKIPPED: LibreOffice is not installed (scripts/deps.sh installs libreoffice-calc-nogui)"
    exit 0
fi
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
lo() { "$SOFFICE" -env:UserInstallation=file://$T/profile --headless "$@" >>"$T/lo.log" 2>&1; }

mkdir -p "$T/forms" "$T/out" "$T/xlsx" "$T/back"
cp "$S"/samples/*.vx "$T/forms/"
# a form whose values hold quotes, a line feed join and commas
python3 - "$T/forms/引号.csv" <<'PY'
import sys
rows = ['1,7,7,7,7,',
        '1,"客户:","●北汽 ""新能源""","○长安",,',
        '1,"接口:","■LVDS","■MIPI, 双路","□RGB",',
        '1,"备注:","※宽温 -40~85℃，外壳 ""黑色""",,,',
        ',,,,,']
open(sys.argv[1], 'wb').write('\n'.join(rows).encode('gbk') + b'\n')
PY
"$CLI" convert "$T/forms/引号.csv" "$T/forms/引号.vx" || fail "convert the quote form"
rm "$T/forms/引号.csv"
for f in "$T"/forms/*.vx; do
    for kind in record table; do
        "$CLI" export "$f" $kind -C "$T/out" >"$T/json" || fail "export $kind $f: $(cat "$T/json")"
        python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["file"])' "$T/json" >>"$T/$kind.list"
    done
done
# quoted fields are text; one LibreOffice start converts every file
lo --infilter="CSV:44,34,76,1,,0,true,false" --convert-to xlsx --outdir "$T/xlsx" "$T"/out/*.csv
python3 - "$T" <<'PY' || fail "cells differ"
import csv, io, os, re, sys, zipfile
import xml.etree.ElementTree as ET
T = sys.argv[1]
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}

def col_index(ref):
    n = 0
    for ch in re.match(r'[A-Z]+', ref).group(0):
        n = n * 26 + ord(ch) - 64
    return n - 1

def text_of(si):
    return ''.join(t.text or '' for t in si.iter('{%s}t' % ns['m']))

def sheet(path):
    z = zipfile.ZipFile(path)
    shared = []
    if 'xl/sharedStrings.xml' in z.namelist():
        shared = [text_of(si) for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns)]
    rows = {}
    for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
        r = int(row.get('r')) - 1
        for c in row.findall('m:c', ns):
            v = c.find('m:v', ns)
            if c.get('t') == 's':
                val = shared[int(v.text)]
            elif c.get('t') == 'inlineStr':
                val = text_of(c.find('m:is', ns))
            elif v is not None:
                f = float(v.text)
                val = str(int(f)) if f == int(f) else v.text
            else:
                val = ''
            rows.setdefault(r, {})[col_index(c.get('r'))] = val
    return rows

checked = 0
for kind in ('record', 'table'):
    for name in open(os.path.join(T, kind + '.list'), encoding='utf-8').read().split('\n'):
        if not name:
            continue
        raw = open(os.path.join(T, 'out', name), 'rb').read()
        assert raw.startswith(b'\xef\xbb\xbf'), name + ': no byte-order mark'
        want = list(csv.reader(io.StringIO(raw[3:].decode('utf-8'), newline='')))
        got = sheet(os.path.join(T, 'xlsx', name[:-4] + '.xlsx'))
        for r, fields in enumerate(want):
            for c, field in enumerate(fields):
                have = got.get(r, {}).get(c, '')
                assert have == field, '%s row %d col %d: %r != %r' % (name, r, c, have, field)
                checked += 1
        extra = [(r, c) for r in got for c in got[r] if got[r][c] and (r >= len(want) or c >= len(want[r]))]
        assert not extra, '%s: cells beyond the file %r' % (name, extra)

# what the quote form must show, field by field
# its record export is named after the values, the quotes made "-"
name = [n for n in os.listdir(os.path.join(T, 'xlsx')) if n.startswith('北汽 -新能源-') and not n.endswith('-1.xlsx')]
assert len(name) == 1, name
rec = sheet(os.path.join(T, 'xlsx', name[0]))
assert rec[0][0] == '北汽 "新能源"', rec[0]
assert rec[0][1] == 'LVDS\nMIPI, 双路', rec[0]
assert rec[0][2] == '宽温 -40~85℃，外壳 "黑色"', rec[0]
print('cells checked:', checked)
PY

# table exports saved back by LibreOffice as UTF-8 CSV, with and without BOM
lo --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,true,true' --outdir "$T/back" "$T"/xlsx/*-1.xlsx
n=0
for f in "$T"/back/*.csv; do
    base=$(basename "$f" .csv)
    python3 - "$f" "$T/bom.csv" "$T/nobom.csv" <<'PY'
import sys
b = open(sys.argv[1], 'rb').read()
b = b[3:] if b.startswith(b'\xef\xbb\xbf') else b
open(sys.argv[2], 'wb').write(b'\xef\xbb\xbf' + b)
open(sys.argv[3], 'wb').write(b)
PY
    "$CLI" dump "$T/out/$base.csv" >"$T/want.json" || fail "dump $base"
    for v in bom nobom; do
        "$CLI" dump "$T/$v.csv" >"$T/got.json" || fail "dump $base ($v)"
        python3 - "$T/want.json" "$T/got.json" "$base $v" <<'PY' || fail "$base: LibreOffice's CSV imports differently"
import json, sys
def cells(p):
    d = json.load(open(p, encoding='utf-8'))
    return d['rows'], d['cols'], d['col_widths'], d['row_heights'], \
        {(c['i'], c['j']): (c['type'], c['text'], c['status']) for c in d['cells'] if c['used'] and c['i'] > 0 and c['j'] > 0}
a, b = cells(sys.argv[1]), cells(sys.argv[2])
# LibreOffice leaves out trailing empty rows and columns; the rest must match
assert abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1, (sys.argv[3], a[:2], b[:2])
n, m = min(a[1], b[1]), min(a[0], b[0])
assert a[2][:n] == b[2][:n] and a[3][:m] == b[3][:m], (sys.argv[3], a[2:4], b[2:4])
diff = [(k, a[4].get(k), b[4].get(k)) for k in sorted(set(a[4]) | set(b[4])) if a[4].get(k) != b[4].get(k)]
assert not diff, (sys.argv[3], diff[:5])
PY
    done
    n=$((n + 1))
done
[ "$n" -ge 4 ] || fail "only $n tables came back from LibreOffice"
echo ok
