# 输入填表 through the real input box: the worked sentence is typed into the
# box and confirmed, the three named options are checked and the others of
# their families cleared, the summary is reported, and Ctrl+Z gives back the
# state before the fill. Closing the box from its frame accepts it; 取消 does not.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/voice.vx" "$W/voice.vx"
form=$(winpath "$W/voice.vx")
dump=$(wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r')
rows=$(echo "$dump" | grep -o '"rows":[0-9]*' | cut -d: -f2)
cols=$(echo "$dump" | grep -o '"cols":[0-9]*' | cut -d: -f2)
idq=$((rows * cols))
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

# an option's button carries the cell number, its text box number + id_q
btn() { echo $(( $(drv ids "$form" | awk -F'\t' -v t="$1" '$2 == "Edit" && $3 == t { print $1; exit }') - idq )); }
names=(上汽 北汽 广汽 蓝鲸智联 7寸 10.1寸 12.3寸 12.8寸 1024X600 1920X1080 1280X720)
before=(1 0 0 0 0 0 1 0 0 0 0)
after=(0 1 0 0 1 0 0 0 0 1 0)
declare -A id
for n in "${names[@]}"; do id[$n]=$(btn "$n"); done
checks() { local n out=""; for n in "${names[@]}"; do out+="$(drv check "$form" "${id[$n]}")"; done; echo "$out"; }
join() { local IFS=; echo "$*"; }
expect_eq "$(checks)" "$(join "${before[@]}")" "check marks on load"

drv command "$form" 40102 # 输入填表
box=$(drv window vextoVoiceIn 5000) || fail "the input box did not appear"
expect_eq "$box" "语音填表 —— 说一句话，自动填" "input box caption"
expect_eq "$(drv text "$box" 103)" "确定" "OK button"
drv settext "$box" 101 "客户 北汽 尺寸 7 寸 分辨率 1920 乘 1080"
shot voice_box
drv click "$box" 103
msg=$(drv answer 1 5000) || fail "no message after the fill"
# the entries named after the options, in the same message and undo step
expect_eq "$msg" $'语音填表\t已填：北汽、7寸、1920X1080；分辨率(备用) 1920' "fill message"
drv gone "$box" 2000 || fail "the input box stayed open"
expect_eq "$(checks)" "$(join "${after[@]}")" "check marks after the fill"
entry() { drv ids "$form" | awk -F'\t' '$3 == "1920" { print $1; exit }'; }
[ -n "$(entry)" ] || fail "the 分辨率(备用) entry was not written"
shot voice_filled

drv key "$form" 0x5A 1 # Ctrl+Z
for k in $(seq 30); do [ "$(checks)" = "$(join "${before[@]}")" ] && break; sleep 0.1; done
expect_eq "$(checks)" "$(join "${before[@]}")" "check marks after Ctrl+Z"
[ -z "$(entry)" ] || fail "Ctrl+Z left the entry written"

# closing the box from its frame keeps what was typed; 取消 fills nothing
drv command "$form" 40102
box=$(drv window vextoVoiceIn 5000) || fail "the input box did not appear again"
drv settext "$box" 101 "客户 广汽"
drv close "$box"
msg=$(drv answer 1 5000) || fail "no message after closing the box with text"
expect_eq "$msg" $'语音填表\t已填：广汽' "fill message after a frame close"
drv command "$form" 40102
box=$(drv window vextoVoiceIn 5000) || fail "the input box did not appear a third time"
drv settext "$box" 101 "客户 北汽"
drv click "$box" 104
drv gone "$box" 2000 || fail "取消 left the box open"
drv nobox 1000 >/dev/null || fail "取消 still reported something"
expect_eq "$(drv check "$form" "${id[广汽]}")" 1 "广汽 after 取消"

drv close "$form"
drv answer 7 5000 >/dev/null || true # modified: do not save
wait_app || fail "vexto did not exit cleanly"
echo "ok"
