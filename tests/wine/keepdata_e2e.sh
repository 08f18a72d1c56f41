# An emptied entry stays empty through a save and a new start; a row of two
# units keeps its option buttons at one unit, at the top beside their names;
# at zoom 0.6 buttons keep the check glyph and the text fits the rows.
# A table held open by a spreadsheet program: its save says so, and the
# window then asks before closing.
# Screenshots: keepdata_two_unit_row, keepdata_zoom06.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
# basic.vx has 6 x 8 cells: the entry 年用量 is cell 27, the label 尺寸: cell
# 18, the radio 7寸 cell 19 with its name box 19 + 48
entry=27 label=18 button=19 box=$((19 + 48))
ready() { drv wait "$form" 20000 >/dev/null || fail "main window did not appear"; for k in $(seq 50); do drv text "$form" "$entry" >/dev/null 2>&1 && break; sleep 0.1; done; }

start_app "$form"
ready
expect_eq "$(drv text "$form" "$entry")" "3000" "entry before"
drv settext "$form" "$entry" ""
drv post "$form" 32770 # the edit has ended
sleep 0.3
drv command "$form" 40001
drv answer 1 5000 >/dev/null || fail "no box after the save"
dump=$(wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r')
echo "$dump" | grep -q '"slot":27,[^}]*"text":"",' || fail "saved entry: $(echo "$dump" | grep -o '"slot":27,[^}]*')"
drv close "$form"
drv nobox 1500 >/dev/null || fail "a saved form asked before closing"
wait_app >/dev/null || fail "vexto did not exit cleanly"

start_app "$form"
ready
expect_eq "$(drv text "$form" "$entry")" "" "entry after a new start"

# one line break in the label of row 2 grows the row to two units
drv settext "$form" "$label" $'尺寸:\r\n屏幕'
drv post "$form" 32770
for k in $(seq 50); do
  read -r bl bt br bb < <(drv rect "$form" "$box")
  [ $((bb - bt)) -eq 44 ] && break
  sleep 0.1
done
expect_eq "$((bb - bt))" 44 "name box height in a two-unit row"
read -r l t r b < <(drv rect "$form" "$button")
expect_eq "$((r - l)) $((b - t))" "19 19" "button size in a two-unit row"
expect_eq "$t" "$bt" "button top beside the first line of its name"
[ "$r" -le "$bl" ] || fail "the button reaches into its name box ($r > $bl)"
sleep 0.5
shot keepdata_two_unit_row

# four steps of Ctrl+wheel down: zoom 0.6 (rows of 13 pixels)
for k in $(seq 4); do drv wheel "$form" -120 40 60 1; sleep 0.2; done
sleep 0.5
read -r l t r b < <(drv rect "$form" "$button")
[ $((r - l)) -ge 13 ] && [ $((b - t)) -ge 13 ] || fail "button at zoom 0.6 is $((r - l)) x $((b - t))"
read -r l2 t2 r2 b2 < <(drv rect "$form" $((11 + 48)))
expect_eq "$((b2 - t2))" 13 "one-unit name box at zoom 0.6"
shot keepdata_zoom06

close_app "$form"
wait_app >/dev/null || fail "vexto did not exit cleanly"

cp "$S/tests/fixtures/mainwnd_form.csv" "$W/table.csv"
table=$(winpath "$W/table.csv")
start_app "$table"
drv wait "$table" 20000 >/dev/null || fail "table window did not appear"
for k in $(seq 50); do drv text "$table" 17 >/dev/null 2>&1 && break; sleep 0.1; done
drv click "$table" 17; sleep 0.3
before=$(md5sum <"$W/table.csv")
wine "$B/vxdriver.exe" hold "$table" 15000 >"$W/hold.out" 2>&1 & holder=$!
for k in $(seq 100); do grep -q held "$W/hold.out" 2>/dev/null && break; sleep 0.1; done
grep -q held "$W/hold.out" || fail "could not hold the table open"
drv command "$table" 40001
got=$(drv answer 1 8000) || fail "a failed table save showed nothing"
case "$got" in
  $'错误\t保存失败：'*'（文件可能正被 Excel 打开，或目录没有写权限）') ;;
  *) fail "failed table save box: [$got]" ;;
esac
expect_eq "$(md5sum <"$W/table.csv")" "$before" "the held table is unchanged"
[ ! -e "$W/table.csv.tmp" ] || fail "the temporary file of the failed save is left"
drv close "$table"
expect_eq "$(drv answer 7 5000)" "$(printf '关闭前确认\t是否保存当前修改？')" "question after a failed table save"
wait_app >/dev/null || fail "table did not close"
kill "$holder" 2>/dev/null || true
wait "$holder" 2>/dev/null || true
echo "ok"
