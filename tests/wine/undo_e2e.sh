# Undo and redo from the Edit menu: a radio click is undone and redone, and
# both ends of the history only inform the user.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

# the sample form has 6 x 8 cells: an option's button is its text box id - 48
btn() { echo $(( $(drv ids "$form" | awk -F'\t' -v t="$1" '$2 == "Edit" && $3 == t { print $1; exit }') - 48 )); }
beiqi=$(btn "北汽")
byd=$(btn "比亚迪")
# waits until the button's check state is "$2"
wait_check() {
  local k
  for k in $(seq 30); do
    [ "$(drv check "$form" "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

expect_eq "$(drv check "$form" "$beiqi")" 1 "北汽 checked on load"
drv click "$form" "$byd"
wait_check "$byd" 1 || fail "click did not check 比亚迪"
wait_check "$beiqi" 0 || fail "click left 北汽 checked"

drv command "$form" 40100 # 撤销
wait_check "$beiqi" 1 || fail "undo did not bring 北汽 back"
expect_eq "$(drv check "$form" "$byd")" 0 "比亚迪 after undo"
drv command "$form" 40100
box=$(drv answer 1 5000) || fail "no box at the oldest step"
expect_eq "$box" $'撤销\t已经是最早的一步了。' "box at the oldest step"
expect_eq "$(drv check "$form" "$beiqi")" 1 "北汽 after the refused undo"

drv command "$form" 40101 # 重做
wait_check "$byd" 1 || fail "redo did not check 比亚迪 again"
expect_eq "$(drv check "$form" "$beiqi")" 0 "北汽 after redo"
drv command "$form" 40101
box=$(drv answer 1 5000) || fail "no box at the newest step"
expect_eq "$box" $'重做\t没有可以重做的下一步了。' "box at the newest step"

close_app "$form" # the undo left the form modified: keep the file
wait_app || fail "vexto did not exit cleanly"
echo "ok"
