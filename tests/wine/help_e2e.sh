# 修改成组名称 through the sentence box, the command helper running
# 「帮我保存一下」 and its voice button, the function documentation opened
# twice (one window), an unrecognised sentence, a closed helper, the About box.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

# the save's own report (its wording belongs to the save)
saved_box() { drv answer 1 5000 | grep -q '保存' || fail "no report of the save"; }
box_is() { # BUTTON EXPECTED
  local got
  got=$(drv answer "$1" 5000) || fail "no message box (expected $2)"
  expect_eq "$got" "$2" "message box"
}
size_is() { # TITLE WIDTH HEIGHT
  read -r l t r b < <(drv winrect "$1")
  expect_eq "$((r - l))x$((b - t))" "$2x$3" "size of $1"
}
helper="命令助手 —— 说一句就执行"
doc="vexto 功能说明"

# ---- 修改成组名称: a longer list adds a cell with its control ----
drv command "$form" 40115
ask="修改成组名称 —— 说：组名 + 最新的名单"
drv wait "$ask" 5000 >/dev/null || fail "sentence box did not appear"
drv settext "$ask" 101 "客户：蔚来、理想、小鹏、极氪"
sleep 0.5; shot help_rename_ask
drv click "$ask" 103
box_is 1 $'修改成组名称\t已换成：蔚来、理想、小鹏、极氪\n（名单多，补建了 1 个格子）\n例：北汽→蔚来  比亚迪→理想  长安→小鹏  '
drv ids "$form" | grep -q $'\tEdit\t极氪$' || fail "no control for the added option"
sleep 0.5; shot help_rename_done

# ---- the command helper: empty sentence, then 「帮我保存一下」 ----
drv command "$form" 40120
drv wait "$helper" 5000 >/dev/null || fail "command helper did not appear"
size_is "$helper" 500 220
drv click "$helper" 343
box_is 1 $'命令助手\t先说一句，或者直接打字。'
drv settext "$helper" 341 "帮我保存一下"
sleep 0.5; shot help_helper
drv click "$helper" 343
drv gone "$helper" 3000 || fail "helper stayed open"
saved_box
wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r' | grep -q '"text":"极氪"' || fail "the rename was not saved"

# ---- its voice button fills the sentence; 「帮助」 opens the documentation ----
drv command "$form" 40120
drv wait "$helper" 5000 >/dev/null || fail "command helper did not appear"
drv click "$helper" 345
drv wait "命令助手 —— 说一句要做什么" 5000 >/dev/null || fail "voice box did not appear"
drv settext "命令助手 —— 说一句要做什么" 101 "打开帮助"
drv click "命令助手 —— 说一句要做什么" 103
drv gone "命令助手 —— 说一句要做什么" 3000 || fail "voice box stayed open"
expect_eq "$(drv text "$helper" 341)" "打开帮助" "sentence from the voice box"
drv click "$helper" 343
drv wait "$doc" 5000 >/dev/null || fail "documentation did not appear"
size_is "$doc" 660 620
drv text "$doc" 351 | head -1 | grep -qx 'vexto v2.15 功能说明' || fail "documentation text"
expect_eq "$(drv text "$doc" 351 | grep -c .)" 36 "non-empty documentation lines"
sleep 0.5; shot help_doc
# asked again (from the menu while it is open): the same window comes up
drv command "$form" 40121
sleep 1
expect_eq "$(drv count "$doc")" 1 "documentation windows"
drv close "$doc"
drv gone "$doc" 3000 || fail "documentation stayed open"

# ---- an unrecognised sentence opens the documentation instead ----
drv command "$form" 40120
drv wait "$helper" 5000 >/dev/null || fail "command helper did not appear"
drv settext "$helper" 341 "今天天气不错"
drv click "$helper" 343
drv wait "$doc" 5000 >/dev/null || fail "documentation did not appear for an unknown sentence"
drv key "$doc" 27
drv gone "$doc" 3000 || fail "Esc did not close the documentation"
drv command "$form" 40121
drv wait "$doc" 5000 >/dev/null || fail "documentation did not appear from the menu"
drv click "$doc" 352
drv gone "$doc" 3000 || fail "关闭 did not close the documentation"

# ---- closing the helper with its close box runs nothing ----
drv command "$form" 40120
drv wait "$helper" 5000 >/dev/null || fail "command helper did not appear"
drv settext "$helper" 341 "保存"
drv close "$helper"
drv gone "$helper" 3000 || fail "helper stayed open after closing"
got=$(drv nobox 800) || fail "a box after closing the helper: $got"
expect_eq "$(drv count "$doc")" 0 "documentation after closing the helper"

# ---- About ----
drv command "$form" 40007
drv wait "关于 vexto" 5000 >/dev/null || fail "About did not appear"
size_is "关于 vexto" 400 270
expect_eq "$(drv text "关于 vexto" 371)" "vexto VX   办公表单工具" "product line"
expect_eq "$(drv text "关于 vexto" 372)" "版本 2.157    日期 2026-12-6" "version line"
drv text "关于 vexto" 373 | grep -q '^备案号：' || fail "filing line"
sleep 0.5; shot help_about
drv click "关于 vexto" 375
drv gone "关于 vexto" 3000 || fail "About stayed open"

close_app "$form"
wait_app || fail "vexto did not exit cleanly"

# ---- the start-up hook: VEXTO_VG renames without a box and writes the trace ----
cp "$S/tests/fixtures/basic.vx" "$W/hook.vx"
hook=$(winpath "$W/hook.vx")
find "$WINEPREFIX" -name vexto_vg.log -delete 2>/dev/null || true
export VEXTO_VG="客户：甲乙、丙丁"
start_app "$hook"
unset VEXTO_VG
drv wait "$hook" 20000 >/dev/null || fail "hook: main window did not appear"
sleep 1
got=$(drv nobox 800) || fail "hook: a box was shown: $got"
drv ids "$hook" | grep -q $'\tEdit\t丙丁$' || fail "hook: the group was not renamed"
log=$(find "$WINEPREFIX" -name vexto_vg.log | head -1)
[ -n "$log" ] || fail "hook: no trace file"
tr -d '\r' <"$log" | iconv -f GBK -t UTF-8 >"$W/vg.log"
grep -qx '=== REQUEST \[客户：甲乙、丙丁\]' "$W/vg.log" || fail "hook: trace has no request: $(cat "$W/vg.log")"
grep -qx 'MSG: 已换成：甲乙、丙丁' "$W/vg.log" || fail "hook: trace has no result"
grep -qx '=== END' "$W/vg.log" || fail "hook: trace has no end"
close_app "$hook"
wait_app || fail "hook: vexto did not exit cleanly"
echo "ok"
