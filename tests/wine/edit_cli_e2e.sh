# vexto-cli edit and command: each operation's JSON (result, changed, the
# boxes it showed), the saved form read back, nothing written when nothing
# changed, and bad arguments that exit with 1 and write nothing.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" 2>"$W/err" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
out=$(winpath "$W/out.vx")
# the used cells of one row of a saved form: type:text|...
row_of() {
  cli dump "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print("|".join("%s:%s" % (c["type"], c["text"]) for c in d["cells"] if c["i"] == int(sys.argv[1]) and c["j"] > 0 and c["used"]))' "$2"
}
rows_of() { cli dump "$1" | python3 -c 'import json, sys; print(json.load(sys.stdin)["rows"])'; }
edit() { # EXPECTED_JSON ARGS...
  local want=$1 got
  shift
  rm -f "$W/out.vx"
  got=$(cli edit "$form" "$@" -o "$out") || fail "edit $* failed: $(cat "$W/err")"
  expect_eq "$got" "$want" "edit $*"
  cmp -s "$W/basic.vx" "$S/tests/fixtures/basic.vx" || fail "edit $* -o changed the input file"
  case "$want" in
    *'"changed":false'*) [ ! -e "$W/out.vx" ] || fail "edit $* wrote a file without a change" ;;
    *) [ -e "$W/out.vx" ] || fail "edit $* did not save" ;;
  esac
}

edit '{"result":1,"changed":true,"messages":[]}' addrow 1
expect_eq "$(rows_of "$out")" 7 "rows after addrow"
expect_eq "$(row_of "$out" 6)" "S:新行|R:|R:|R:" "radio row"
edit '{"result":0,"changed":false,"messages":[{"caption":"删除行","text":"确定删除最后一行吗？"}]}' delrow --no
edit '{"result":1,"changed":true,"messages":[{"caption":"删除行","text":"确定删除最后一行吗？"}]}' delrow
expect_eq "$(rows_of "$out")" 5 "rows after delrow"
edit '{"result":1,"changed":true,"messages":[]}' addwords 车型 轿车 SUV
expect_eq "$(row_of "$out" 6)" "S:车型|R:轿车|R:SUV" "named row"
edit '{"result":0,"changed":false,"messages":[]}' addwords 车型 --check 轿车 # no check boxes to copy
edit '{"result":1,"changed":true,"messages":[]}' addgroup 应急 99 --check
expect_eq "$(row_of "$out" 6)" "S:应急|C:|C:|C:|C:|C:" "group clamped to the row's room"
edit '{"result":0,"changed":false,"messages":[{"caption":"插入一组","text":"先写这一组叫什么。"}]}' addgroup " " 3
edit '{"result":2,"changed":true,"messages":[]}' retype 尺寸 check
expect_eq "$(row_of "$out" 2)" "S:尺寸:|C:7寸|C:10.1寸" "re-typed row"
edit '{"result":0,"changed":false,"messages":[]}' retype 财务 radio
edit '{"result":0,"changed":false,"messages":[{"caption":"减少一组","text":"要删掉「客户:」这一组（表里第 1 行）。\n这一组现在有：\n  [已选] 北汽\n  [    ] 比亚迪\n  [    ] 长安\n\n这一行还有别的内容，只把这一组清空，行和别的东西保留。\n确定吗？"}]}' delgroup 客户 --no
edit '{"result":2,"changed":true,"messages":[{"caption":"减少一组","text":"要删掉「客户:」这一组（表里第 1 行）。\n这一组现在有：\n  [已选] 北汽\n  [    ] 比亚迪\n  [    ] 长安\n\n这一行还有别的内容，只把这一组清空，行和别的东西保留。\n确定吗？"}]}' delgroup 客户
expect_eq "$(row_of "$out" 1)" "S:客户:" "cleared group"
edit '{"result":0,"changed":false,"messages":[]}' delgroup 年用量 # entries are no group
edit '{"result":1,"changed":true,"messages":[{"caption":"修改成组名称","text":"已换成：蔚来、理想、小鹏、极氪\n（名单多，补建了 1 个格子）\n例：北汽→蔚来  比亚迪→理想  长安→小鹏  "}]}' rename "客户：蔚来、理想、小鹏、极氪"
expect_eq "$(row_of "$out" 1)" "S:客户:|R:蔚来|R:理想|R:小鹏|R:极氪" "renamed row"
edit '{"result":0,"changed":false,"messages":[{"caption":"修改成组名称","text":"表里没有叫「财务」的这一组。\n\n你输入的是：财务：张三\n\n表里读到的行标签：\n客户:、尺寸:、年用量:、日期:"}]}' rename "财务：张三"

# without -o the form itself is saved
cp "$W/basic.vx" "$W/inplace.vx"
got=$(cli edit "$(winpath "$W/inplace.vx")" addrow 0) || fail "edit in place failed"
expect_eq "$(rows_of "$(winpath "$W/inplace.vx")")" 7 "rows after an in-place addrow"

# command: the helper's matching
expect_eq "$(cli command 帮我保存一下)" '{"row":16,"id":40001,"length":4}' "command 保存"
expect_eq "$(cli command 删除一组再插入一组)" '{"row":2,"id":40118,"length":8}' "command tie"
expect_eq "$(cli command 随便说说)" '{"row":-1,"id":-1,"length":0}' "command none"

# bad arguments: one line on stderr, status 1, nothing written
for bad in "addrow 5" "addrow" "addrow 1 2" "addgroup 应急 x" "retype 客户 both" "delgroup" "frobnicate" "addrow 1 --frob" "addrow 1 -o"; do
  rm -f "$W/out.vx"
  # shellcheck disable=SC2086
  if cli edit "$form" $bad -o "$out" >/dev/null; then fail "edit $bad succeeded"; fi
  [ "$(wc -l <"$W/err")" = 1 ] || fail "edit $bad: not one line on stderr: $(cat "$W/err")"
  [ ! -e "$W/out.vx" ] || fail "edit $bad wrote a file"
done
if cli edit "$(winpath "$W/missing.vx")" addrow 1 >/dev/null; then fail "edit of a missing file succeeded"; fi
grep -q "找不到文件：" "$W/err" || fail "missing file: $(cat "$W/err")"
[ ! -e "$W/missing.vx" ] || fail "edit created the missing file"
if cli command >/dev/null; then fail "command without a sentence succeeded"; fi
cmp -s "$W/basic.vx" "$S/tests/fixtures/basic.vx" || fail "the form changed"
echo "ok"
