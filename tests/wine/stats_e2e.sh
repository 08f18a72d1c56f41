# 统计填 (40113) on the sample folder: the summary message, the ticks equal
# what vexto-cli stats decides headless for the same folder, and one Ctrl+Z
# gives back every tick. The voice record check (40114) on a folder with
# records: No adds nothing and a second check says nothing; after a new
# record file, Yes and 单选 add a row of the heard values and save the form.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" | tr -d '\r'; }
# "slot status" of every option cell of a dumped form
ticks_of() {
  cli dump "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
for c in d["cells"]:
    if c["used"] and c["type"] in ("R", "C", "K") and c["i"] > 0 and c["j"] > 0:
        print(c["slot"], c["status"])'
}
# the same read from the window's buttons
window_ticks() {
  local slot st
  while read -r slot st; do echo "$slot $(drv check "$form" "$slot")"; done <<<"$1"
}
wait_ticks() {
  local k
  for k in $(seq 30); do [ "$(window_ticks "$1")" = "$1" ] && return 0; sleep 0.1; done
  return 1
}

mkdir -p "$W/f" "$W/g"
cp "$S"/samples/*.vx "$W/f/"
cp "$S"/samples/*.vx "$W/g/"
summary=$'按 3 / 3 张表统计（已选 0 项做筛选），补填了 12 处，其中最后一轮按全部 3 张表兜底 0 处。\n（选项取最多的一项；数字这类是猜的，请核对）'

# headless: what the fill decides for this folder
json=$(cli stats "$(winpath "$W/g/报价单_模板.vx")" -o "$(winpath "$W/expect.vx")")
expect_eq "$(echo "$json" | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["result"], d["filtered_n"], d["n"], d["chosen"], d["fallback"])')" \
  "12 3 3 0 0" "vexto-cli stats figures"
expect_eq "$(echo "$json" | python3 -c 'import json,sys; print(json.load(sys.stdin)["messages"][0]["text"])')" "$summary" \
  "vexto-cli stats message"
expected=$(ticks_of "$(winpath "$W/expect.vx")")
before=$(ticks_of "$(winpath "$W/f/报价单_模板.vx")")
[ "$expected" != "$before" ] || fail "the headless fill ticked nothing"

form=$(winpath "$W/f/报价单_模板.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
wait_ticks "$before" || fail "ticks on load differ from the file"
drv command "$form" 40113 # 统计填
msg=$(drv answer 1 10000) || fail "no message after 统计填"
expect_eq "$msg" "按统计填"$'\t'"$summary" "统计填 message"
wait_ticks "$expected" || fail "window ticks differ from the headless fill: $(diff <(echo "$expected") <(window_ticks "$expected") | tr '\n' ' ')"
shot stats_filled
drv key "$form" 0x5A 1 # Ctrl+Z: the whole fill is one step
wait_ticks "$before" || fail "Ctrl+Z did not give back every tick"
drv close "$form"
drv answer 7 5000 >/dev/null || true # modified: keep the file as it was
wait_app || fail "vexto did not exit cleanly"
cmp -s "$S/samples/报价单_模板.vx" "$W/f/报价单_模板.vx" || fail "the form file changed without a save"

# ---- the voice record check ---------------------------------------------------------
mkdir -p "$W/r"
cp "$S/samples/报价单_北汽_2026-12-03.vx" "$W/r/报价单.vx"
gbk() { iconv -f UTF-8 -t GBK; }
printf '2026-12-01 09:00:00\t客户 理想\r\n2026-12-01 09:10:00\t客户 小鹏\r\n2026-12-01 09:20:00\t客户 零跑\r\n' | gbk \
  >"$W/r/语音记录_2026-12-01_09-00-00.txt"
form=$(winpath "$W/r/报价单.vx")
rows0=$(cli dump "$form" | grep -o '"rows":[0-9]*' | cut -d: -f2)
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear for the record check"
ids0=$(drv ids "$form" | wc -l)

drv command "$form" 40114
msg=$(drv answer 7 10000) || fail "no question from the record check"
expect_eq "$msg" "语音记录"$'\t'"语音记录里「客户:」这一类，说过 3 次，出现了这些新值（表里没有）："$'\n'"理想、小鹏、零跑"$'\n\n'"要不要在表尾加一行「单选」放这些？" \
  "record check question"
drv nobox 1500 >/dev/null || fail "No was followed by another box"
expect_eq "$(drv ids "$form" | wc -l)" "$ids0" "controls after No"
cmp -s "$S/samples/报价单_北汽_2026-12-03.vx" "$W/r/报价单.vx" || fail "No changed the form file"
head -c 22 "$W/r/统计数据.txt" | iconv -f GBK -t UTF-8 | grep -q '^#vexto 统计数据 v1' || fail "no statistics file"

drv command "$form" 40114 # the records did not change: not a word
drv nobox 2000 >/dev/null || fail "a second check without new records asked again"

printf '2026-12-02 10:00:00\t客户 哪吒\r\n' | gbk >"$W/r/语音记录_2026-12-02_10-00-00.txt"
drv command "$form" 40114
msg=$(drv answer 6 10000) || fail "no question after a new record"
expect_eq "$msg" "语音记录"$'\t'"语音记录里「客户:」这一类，说过 4 次，出现了这些新值（表里没有）："$'\n'"哪吒、理想、小鹏、零跑"$'\n\n'"要不要在表尾加一行「单选」放这些？" \
  "record check question after a new record"
msg=$(drv answer 7 5000) || fail "no question about the kind of row"
expect_eq "$msg" $'加一行\t用「复选框」而不是单选吗？\n（确定=复选，取消=单选）' "row kind question"
msg=$(drv answer 1 5000) || fail "no message after the row was added"
expect_eq "$msg" $'语音记录\t已加了一行（记得核对后保存）。' "row added message"
for v in 理想 小鹏 零跑 哪吒; do
  drv ids "$form" | awk -F'\t' -v t="$v" '$3 == t { f = 1 } END { exit !f }' || fail "no control shows $v"
done
shot stats_record_row
dump=$(cli dump "$form")
expect_eq "$(echo "$dump" | grep -o '"rows":[0-9]*' | cut -d: -f2)" "$((rows0 + 1))" "rows of the saved form"
echo "$dump" | grep -q '"text":"哪吒"' || fail "the saved form lacks the new row"
close_app "$form"
wait_app || fail "vexto did not exit cleanly after the record check"
echo "ok"
