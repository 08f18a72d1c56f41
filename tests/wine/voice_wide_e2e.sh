# 输入填表 with a sentence as people dictate it, on the sample quote form: a
# unit word, a spoken range, a one-character option, a spoken multiplier,
# money and a month-day date are understood; the message lists the ticked
# options, then the entries and dates; Ctrl+Z takes back all of it at once.
. "$(dirname "$0")/lib.sh"
cp "$S/samples/报价单_模板.vx" "$W/quote.vx"
form=$(winpath "$W/quote.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
has() { drv ids "$form" | awk -F'\t' -v t="$1" '$3 == t { found = 1 } END { exit !found }'; }

drv command "$form" 40102 # 输入填表
box=$(drv window vextoVoiceIn 5000) || fail "the input box did not appear"
drv settext "$box" 101 "亮度八百尼特 温度零下四十到八十五度 触摸无 年用量3万片 单价三块五 日期 送样 4月1号"
drv click "$box" 103
msg=$(drv answer 1 5000) || fail "no message after the fill"
year=$(date +%Y)
expect_eq "$msg" $'语音填表\t已填：800nit、-40~85℃、无；年用量 30000、单价 3.5、送样 '"$year-4-1" "fill message"
has 30000 || fail "年用量 not written"
has 3.5 || fail "单价 not written"
has "$year-4-1" || fail "送样 date not written"
shot voice_wide_filled

drv key "$form" 0x5A 1 # Ctrl+Z: one step for ticks, entries and dates
for k in $(seq 30); do has 30000 || break; sleep 0.1; done
if has 30000 || has 3.5 || has "$year-4-1"; then fail "Ctrl+Z left entries written"; fi

drv close "$form"
drv answer 7 5000 >/dev/null || true # modified: do not save
wait_app || fail "vexto did not exit cleanly"
echo "ok"
