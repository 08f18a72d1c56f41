# The structure edit dialogs in the real window: 加一行 (cancelled, then a
# radio row), 删除最后一行, 插入一组 (its refusal of an empty label, then a
# check-box group), 更改控件类型, 减少一组 (No, then Yes); each result is
# read back from the saved form with vexto-cli.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

# the saved form's rows as "row: type:text|..." lines (used cells from column 1)
rows() {
  wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r' | python3 -c '
import json, sys
d = json.load(sys.stdin)
rows = {}
for c in d["cells"]:
    if c["j"] > 0 and c["used"]:
        rows.setdefault(c["i"], []).append("%s:%s" % (c["type"], c["text"]))
print("rows=%d" % d["rows"])
for r in sorted(rows):
    print("%d: %s" % (r, "|".join(rows[r])))'
}
# opens a dialog by its command and waits for it; checks its outer size
open_dialog() { # CMD TITLE WIDTH HEIGHT
  drv command "$form" "$1"
  drv wait "$2" 5000 >/dev/null || fail "dialog $2 did not appear"
  read -r l t r b < <(drv winrect "$2")
  expect_eq "$((r - l))x$((b - t))" "$3x$4" "size of $2"
}
# the save's own report (its wording belongs to the save)
saved_box() { drv answer 1 5000 | grep -q '保存' || fail "no report of the save"; }
box_is() { # BUTTON EXPECTED
  local got
  got=$(drv answer "$1" 5000) || fail "no message box (expected $2)"
  expect_eq "$got" "$2" "message box"
}

# the save, then the file it wrote (the report and the new file are both
# awaited: a busy machine once read the form before the save's version)
save() {
  local before k
  before=$(stat -c %y "$W/basic.vx")
  drv command "$form" 40001
  saved_box
  for k in $(seq 50); do [ "$(stat -c %y "$W/basic.vx")" != "$before" ] && return 0; sleep 0.1; done
  fail "the save reported success but the file is unchanged"
}

# ---- 加一行: the counts in the choices, cancel changes nothing ----
open_dialog 40110 "加一行" 500 300
expect_eq "$(drv text 加一行 302)" "单选行 ●○　按上面最多那一行来排：最多 3 个" "radio choice"
expect_eq "$(drv text 加一行 304)" "输入行 ※　按上面最多那一行来排：最多 1 个" "entry choice"
expect_eq "$(drv check 加一行 301)" 1 "copy is the default"
sleep 0.5; shot edit_row_add
drv click 加一行 306
drv gone 加一行 3000 || fail "加一行 stayed open after 取消"
drv nobox 500 >/dev/null || fail "a box after cancelling 加一行"
open_dialog 40110 "加一行" 500 300
drv key 加一行 27 # Esc cancels as 取消 does
drv gone 加一行 3000 || fail "加一行 stayed open after Esc"
open_dialog 40117 "加一行" 500 300
drv click 加一行 302
drv click 加一行 305
drv gone 加一行 3000 || fail "加一行 stayed open after 确定"
save
out=$(rows)
echo "$out" | grep -qx 'rows=7' || fail "row not added: $out"
echo "$out" | grep -qx '6: S:新行|R:|R:|R:' || fail "new radio row: $out"

# ---- 删除最后一行: the question, then the row is gone ----
drv command "$form" 40111
box_is 6 $'删除行\t最后一行里有内容：\n  新行\n\n确定删除这一行吗？'
save
out=$(rows)
echo "$out" | grep -qx 'rows=6' || fail "last row not deleted: $out"

# ---- 插入一组 ----
open_dialog 40118 "插入一组" 500 300
expect_eq "$(drv text 插入一组 322)" "4" "default count"
expect_eq "$(drv text 插入一组 329)" "（这张表这一行最多放得下 5 个）" "room"
drv click 插入一组 325
box_is 1 $'插入一组\t先写这一组叫什么。'
drv wait 插入一组 2000 >/dev/null || fail "插入一组 closed on an empty label"
drv settext 插入一组 321 "应急反应"
drv settext 插入一组 322 "2"
drv click 插入一组 324
sleep 0.5; shot edit_group_insert
drv click 插入一组 325
box_is 1 $'插入一组\t已在表尾插入一组「应急反应」，2 个空白复选。\n用「编辑 → 修改成组名称」把它们填上名字。'
save
out=$(rows)
echo "$out" | grep -qx '6: S:应急反应|C:|C:' || fail "inserted group: $out"

# ---- 更改控件类型 ----
open_dialog 40119 "更改控件类型" 500 280
drv click 更改控件类型 335
box_is 1 $'更改控件类型\t先写要改哪一组。'
drv settext 更改控件类型 331 "客户"
drv click 更改控件类型 334
sleep 0.5; shot edit_group_kind
drv click 更改控件类型 335
box_is 1 $'更改控件类型\t「客户」这一组的 3 个控件已改成复选。'
save
out=$(rows)
echo "$out" | grep -qx '1: S:客户:|C:北汽|C:比亚迪|C:长安' || fail "re-typed group: $out"

# ---- 减少一组: No changes nothing, Yes deletes the empty group's row ----
open_dialog 40122 "减少一组" 500 220
drv settext 减少一组 361 "应急反应"
sleep 0.5; shot edit_group_del
drv click 减少一组 362
box_is 7 $'减少一组\t要删掉「应急反应」这一组（表里第 6 行）。\n这一组现在有：\n  [    ] \n  [    ] \n\n这一行只剩这一组，确定把整行删掉吗？'
got=$(drv nobox 800) || fail "a message after answering No: $got"
open_dialog 40122 "减少一组" 500 220
drv settext 减少一组 361 "应急反应"
drv click 减少一组 362
drv answer 6 5000 >/dev/null || fail "no delete question"
box_is 1 $'减少一组\t已删掉「应急反应」整行，下面的行已经上移。'
save
out=$(rows)
echo "$out" | grep -qx 'rows=6' || fail "group row not deleted: $out"
echo "$out" | grep -q '应急反应' && fail "group still there: $out"

close_app "$form"
wait_app || fail "vexto did not exit cleanly"
echo "ok"
