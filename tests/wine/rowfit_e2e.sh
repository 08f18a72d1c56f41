# A label given two line breaks grows its row to three units when its edit
# ends: the controls are re-created, the rows below move down by two units,
# checks stay, and a save keeps the height.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

ctl_id() { drv ids "$form" | awk -F'\t' -v t="$1" '$2 == "Edit" && $3 == t { print $1; exit }'; }
label=$(ctl_id "客户:")
below=$(ctl_id "7寸")
checked=$(ctl_id "10.1寸")
[ -n "$label" ] && [ -n "$below" ] && [ -n "$checked" ] || fail "sample form controls not found"
# the option's button carries the cell number, its text box number + id_q
# (the sample form has 6 x 8 cells)
button=$((checked - 48))
expect_eq "$(drv check "$form" "$button")" 1 "10.1寸 checked before"
read -r l0 t0 r0 b0 < <(drv rect "$form" "$below")

drv settext "$form" "$label" $'客户:\r\n车厂\r\n品牌'
drv post "$form" 32770 # the edit has ended
for k in $(seq 50); do
  read -r l1 t1 r1 b1 < <(drv rect "$form" "$below")
  [ "$t1" != "$t0" ] && break
  sleep 0.1
done
expect_eq "$((t1 - t0))" 44 "move of the row below (two rows of 22 pixels)"
expect_eq "$(drv text "$form" "$label" | tr -d '\n' )" "客户:车厂品牌" "label text after the rebuild"
expect_eq "$(drv check "$form" "$button")" 1 "10.1寸 checked after the rebuild"
shot rowfit_grown

drv command "$form" 40001
sleep 1
dump=$(wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r')
echo "$dump" | grep -q '"row_heights":\[1,3,1,1,1,1\]' || fail "saved heights: $(echo "$dump" | grep -o '"row_heights":[^]]*]')"

close_app "$form"
wait_app || fail "vexto did not exit cleanly"
echo "ok"
