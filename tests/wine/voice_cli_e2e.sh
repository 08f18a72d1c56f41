# vexto-cli values and fill: the normalised forms and values the matcher sees,
# one fill with its picks, summary and changed entries, and bad input that
# reports on stderr, exits with 1 and leaves the file as it was.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" 2>"$W/err" | tr -d '\r'; return "${PIPESTATUS[0]}"; }
cp "$S/tests/fixtures/voice.vx" "$W/voice.vx"
form=$(winpath "$W/voice.vx")
out=$(winpath "$W/out.vx")

got=$(cli values "客户 蓝鲸智联 尺寸12.8 亮度500尼特 分辨率1920乘1080") || fail "values failed"
expect_eq "$got" '{"s0":"客户蓝鲸智联尺寸12.8亮度500尼特分辨率1920乘1080","s1":"客户蓝鲸智联尺寸12.8亮度500尼特分辨率1920乘1080","s":"客户蓝鲸智联尺寸128亮度500尼特分辨率1920乘1080","values":[{"kind":6,"value":"12.8"},{"kind":2,"value":"500"},{"kind":1,"value":"1920X1080"}]}' "values"

got=$(cli fill "$form" "客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080 亮度 500 日期 明天" --today 2026-12-31 -o "$out") || fail "fill failed: $(cat "$W/err")"
expect_eq "$got" '{"picks":[{"block":0,"label":"客户","option":"北汽","source":0,"why":"句中说了这个选项"},{"block":1,"label":"尺寸","option":"7寸","source":0,"why":"句中说了这个选项"},{"block":2,"label":"分辨率","option":"1920X1080","source":0,"why":"句中说了这一行的数值"}],"summary":"北汽、7寸、1920X1080","entries":[{"i":5,"j":3,"text":"500","why":"行名后面的数"},{"i":6,"j":3,"text":"1920","why":"行名后面的数"},{"i":7,"j":3,"text":"2027-1-1","why":"句中说了哪天"}],"unsure":[]}' "fill"
cmp -s "$W/voice.vx" "$S/tests/fixtures/voice.vx" || fail "fill with -o changed the input file"
dump=$(cli dump "$out")
echo "$dump" | grep -q '"text":"北汽","raw":"●北汽"' || fail "北汽 not saved as checked"
echo "$dump" | grep -q '"text":"上汽","raw":"○上汽"' || fail "上汽 not saved as cleared"

# --clear empties what the template carried before filling
got=$(cli fill "$out" "客户 广汽" --clear) || fail "fill --clear failed"
expect_eq "$got" '{"picks":[{"block":0,"label":"客户","option":"广汽","source":0,"why":"句中说了这个选项"}],"summary":"广汽","entries":[{"i":5,"j":3,"text":"","why":"清空"},{"i":6,"j":3,"text":"","why":"清空"},{"i":7,"j":3,"text":"","why":"清空"}],"unsure":[]}' "fill --clear"

# --rules-only: the written rules alone
got=$(cli fill "$form" "客户 北汽 亮度 500" --rules-only -o "$out") || fail "fill --rules-only failed"
expect_eq "$got" '{"picks":[{"block":0,"label":"客户","option":"北汽","source":0,"why":"句中说了这个选项"}],"summary":"北汽","entries":[{"i":5,"j":3,"text":"500","why":"行名后面的数"}],"unsure":[]}' "fill --rules-only"
got=$(cli values --rules-only "尺寸七寸") || fail "values --rules-only failed"
expect_eq "$got" '{"s0":"尺寸七寸","s1":"尺寸7寸","s":"尺寸7寸","values":[{"kind":6,"value":"7"}]}' "values --rules-only"

# the wider understanding (the default) against the written rules alone
cp "$S/samples/报价单_模板.vx" "$W/quote.vx"
quote=$(winpath "$W/quote.vx")
said="亮度八百尼特 温度零下四十到八十五度 触摸无 年用量3万片 单价三块五 日期 报价 下周五"
got=$(cli fill "$quote" "$said" --today 2026-03-25 -o "$out") || fail "wide fill failed: $(cat "$W/err")"
expect_eq "$got" '{"picks":[{"block":3,"label":"亮度:","option":"800nit","source":0,"why":"数值相同，单位说法不同"},{"block":5,"label":"温度:","option":"-40~85℃","source":0,"why":"范围相同，写法不同"},{"block":7,"label":"触摸:","option":"无","source":0,"why":"行名后面紧跟这个字"}],"summary":"800nit、-40~85℃、无","entries":[{"i":10,"j":3,"text":"30000","why":"保留了说的倍数或钱数"},{"i":10,"j":6,"text":"3.5","why":"紧跟在行名后面的数"},{"i":12,"j":4,"text":"2026-4-3","why":"这一格的名字后面说了日期"}],"unsure":[]}' "wide fill"
got=$(cli fill "$quote" "$said" --today 2026-03-25 --rules-only -o "$out") || fail "rules fill failed"
expect_eq "$got" '{"picks":[],"summary":"","entries":[{"i":10,"j":3,"text":"3","why":"行名后面的数"}],"unsure":[]}' "rules-only fill"
got=$(cli values "温度零下四十到八十五度 明天下午三点钟") || fail "wide values failed"
expect_eq "$got" '{"s0":"温度零下四十到八十五度明天＿","s1":"温度-40到85度明天＿","s":"温度-40到85度明天＿","values":[{"kind":5,"value":"-40~85"}]}' "wide values"

for bad in "--today 2026-02-30" "--today tomorrow" "--frobnicate" "-o"; do
  # shellcheck disable=SC2086
  if cli fill "$form" "客户 北汽" $bad >/dev/null; then fail "fill $bad succeeded"; fi
  [ -s "$W/err" ] || fail "fill $bad gave no message"
  cmp -s "$W/voice.vx" "$S/tests/fixtures/voice.vx" || fail "fill $bad changed the file"
done
if cli fill "$form" >/dev/null; then fail "fill without a sentence succeeded"; fi
if cli fill "$(winpath "$W/missing.vx")" "客户 北汽" >/dev/null; then fail "fill of a missing file succeeded"; fi
grep -q "找不到文件：" "$W/err" || fail "missing file: $(cat "$W/err")"
[ ! -e "$W/missing.vx" ] || fail "fill created the missing file"
if cli values >/dev/null; then fail "values without a sentence succeeded"; fi
echo "ok"
