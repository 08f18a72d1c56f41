#!/bin/bash
# vexto-cli find and new: the choice by the menu's and the start screen's
# order, the whole new form headless, and bad input refused with one line on
# stderr, exit 1 and nothing written.
#   tests/cli/home_test.sh path/to/vexto-cli SOURCE_DIR
set -uo pipefail
CLI=$1
S=$2
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
F="$T/报价"
mkdir -p "$F" "$T/empty"
cp "$S/samples/报价单_模板.vx" "$F/报价单.vx"
cp "$S/samples/报价单_北汽_2026-12-03.vx" "$F/2024_03_05_14_07_09.vx"
touch -d '2026-12-20 10:00' "$F/2024_03_05_14_07_09.vx"
touch -d '2026-12-01 10:00' "$F/报价单.vx"
SENTENCE="客户北汽 尺寸12.3寸 年用量70K"

"$CLI" find "$F" "$SENTENCE" >"$T/menu.json" || fail "find"
"$CLI" find "$F" "$SENTENCE" --home >"$T/home.json" || fail "find --home"
"$CLI" find "$F" "打开报价单 客户北汽" >"$T/direct.json" || fail "find direct"
"$CLI" find "$T/empty" "$SENTENCE" >"$T/none.json" || fail "find in an empty folder"
python3 - "$T" <<'PY' || fail "find output"
import json, sys
t = sys.argv[1]
menu = json.load(open(t + "/menu.json", encoding="utf-8"))
home = json.load(open(t + "/home.json", encoding="utf-8"))
direct = json.load(open(t + "/direct.json", encoding="utf-8"))
none = json.load(open(t + "/none.json", encoding="utf-8"))
# listing order, equal scores: the menu takes the newest, the screen the plain name
assert [c["file"] for c in menu["candidates"]] == ["2024_03_05_14_07_09.vx", "报价单.vx"], menu
assert menu["template"] == "2024_03_05_14_07_09.vx", menu
assert home["template"] == "报价单.vx", home
for c in menu["candidates"]:
    assert set(c) == {"file", "score", "hits", "words", "direct", "plain"}, c
    assert c["hits"] >= 3 and "北汽" in c["words"], c
assert menu["candidates"][0]["plain"] == 19 and menu["candidates"][1]["plain"] == 0
assert menu["direct"] == 0
assert direct["template"] == "报价单.vx" and direct["direct"] == 106, direct
assert none == {"template": None, "direct": 0, "candidates": []}, none
PY

"$CLI" new "$F" "$SENTENCE" --home --today 2026-12-21 --now 09:08:07 >"$T/new.json" || fail "new"
"$CLI" new "$F" "客户长安" --home --today 2026-12-21 --now 09:08:07 >"$T/new2.json" || fail "new in the same second"
"$CLI" dump "$F/2026_12_21_09_08_07.vx" >"$T/made.json" || fail "dump of the new form"
python3 - "$T" <<'PY' || fail "new output"
import json, sys
t = sys.argv[1]
new = json.load(open(t + "/new.json", encoding="utf-8"))
new2 = json.load(open(t + "/new2.json", encoding="utf-8"))
made = json.load(open(t + "/made.json", encoding="utf-8"))
assert set(new) == {"template", "new", "picks", "entries", "messages"}, new
assert new["template"] == "报价单.vx" and new["new"] == "2026_12_21_09_08_07.vx", new
assert [p["option"] for p in new["picks"]] == ["北汽", "12.3寸"], new["picks"]
assert [e["text"] for e in new["entries"]] == ["70000"], new["entries"]
assert len(new["messages"]) == 1 and new["messages"][0]["caption"] == "语音找表", new["messages"]
assert new["messages"][0]["text"].startswith("已新建 ") and "2026_12_21_09_08_07.vx 并填好" in new["messages"][0]["text"]
assert new2["new"] == "2026_12_21_09_08_07_2.vx", new2
on = sorted(c["text"] for c in made["cells"] if c["status"] == 1 and c["style"] in (3, 5, 7, 8))
assert on == ["12.3寸", "北汽"], on
PY
[ -e "$F/_vexto_voice.txt" ] && fail "hand-over file left behind"
iconv -f GBK -t UTF-8 "$F/语音记录_2026-12-21_09-08-07.txt" | grep -q "$SENTENCE" || fail "no voice record"

# bad input: one line on stderr, exit 1, no file made
before=$(ls "$F" | sort)
bad() {
  "$CLI" "$@" >"$T/out" 2>"$T/err" && fail "accepted: $*"
  [ "$(wc -l <"$T/err")" = 1 ] || fail "not one error line for: $* ($(cat "$T/err"))"
  [ -s "$T/out" ] && fail "output for: $*"
  [ "$(ls "$F" | sort)" = "$before" ] || fail "files changed by: $*"
}
bad find "$T/missing" "$SENTENCE"
bad find "$F" ""
bad find "$F"
bad find "$F" "$SENTENCE" --bogus
bad new "$F" "$SENTENCE" --now 25:00:00
bad new "$F" "$SENTENCE" --today 2026-02-30
bad new "$F" "$SENTENCE" --today
bad new "$T/empty" "$SENTENCE"
cp "$S/tests/fixtures/mainwnd_form.csv" "$T/empty/broken.vx"
: >"$T/empty/broken.vx"
"$CLI" new "$T/empty" "$SENTENCE" >/dev/null 2>&1 && fail "new from an empty template"
[ "$(ls "$T/empty")" = broken.vx ] || fail "a failed new left files: $(ls "$T/empty")"
echo "ok"
