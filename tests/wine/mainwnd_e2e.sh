# The main window with a small form: radio families across rows, a check
# box, a dated tick, an entry saved to the file, Ctrl+wheel zoom about the
# cursor, undo and redo at their ends, and the close question.
# Slots of tests/fixtures/mainwnd_form.csv (id_q 70): family 客户 on two
# rows 17 18 19 / 24 25, family 尺寸 31 32, checks 38 39, date 46 (its box
# 116), entry 52, check 59.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" | tr -d '\r'; }
# field of one slot in the saved file: cellv FILE SLOT FIELD
cellv() {
  cli dump "$1" | python3 -c '
import json, sys
d = json.load(sys.stdin)
c = [c for c in d["cells"] if c["slot"] == int(sys.argv[1])][0]
print(c[sys.argv[2]])' "$2" "$3"
}
checks() { local id out=""; for id in "$@"; do out="$out$(drv check "$form" "$id")"; done; echo "$out"; }

cli convert "$(winpath "$S/tests/fixtures/mainwnd_form.csv")" "$(winpath "$W/form.vx")" || fail "fixture conversion"
form=$(winpath "$W/form.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
for k in $(seq 50); do drv text "$form" 52 >/dev/null 2>&1 && break; sleep 0.1; done
shot mainwnd_zoom1

# --- radios: one per family, across its two rows; the other family keeps its pick
drv click "$form" 31; sleep 0.3
for step in "17 10000" "24 00010" "25 00001" "18 01000"; do
  set -- $step
  drv click "$form" "$1"; sleep 0.3
  expect_eq "$(checks 17 18 19 24 25)" "$2" "family 客户 after clicking $1"
  expect_eq "$(drv check "$form" 31)" 1 "family 尺寸 keeps 7寸 after clicking $1"
done
expect_eq "$(checks 31 32)" "10" "family 尺寸"

# --- a check box toggles
drv click "$form" 38; sleep 0.3
expect_eq "$(checks 38 39)" "10" "LVDS ticked"
drv click "$form" 38; sleep 0.3
expect_eq "$(checks 38 39)" "00" "LVDS unticked"
drv click "$form" 39; sleep 0.3

# --- a dated tick writes today's date and clears again
today=$(date +%Y-%-m-%-d)
drv click "$form" 46; sleep 0.3
expect_eq "$(drv check "$form" 46)" 1 "date ticked"
expect_eq "$(drv text "$form" 116)" "$today" "date box"
drv click "$form" 46; sleep 0.3
expect_eq "$(drv text "$form" 116)" "" "date box cleared"
drv click "$form" 46; sleep 0.3

# --- typing into the entry and saving writes it
drv settext "$form" 52 "1234"
drv command "$form" 40001
box=$(drv answer 1 5000) || fail "no box after saving"
expect_eq "$box" "$(printf '\t保存成功.')" "save box"
expect_eq "$(cellv "$form" 52 text)" "1234" "saved entry"
expect_eq "$(cellv "$form" 18 status)$(cellv "$form" 17 status)" "10" "saved radio"
expect_eq "$(cellv "$form" 31 status)" "1" "saved other family"
expect_eq "$(cellv "$form" 39 status)" "1" "saved check"
expect_eq "$(cellv "$form" 46 status)" "1" "saved date tick"
expect_eq "$(cellv "$form" 46 text)" "$today" "saved date"

# --- Ctrl+wheel zooms about the cursor: the point under it stays put
read -r l0 t0 r0 b0 <<<"$(drv rect "$form" 25)"
px=300; py=120
drv wheel "$form" 120 $px $py 1; sleep 0.5
read -r l1 t1 r1 b1 <<<"$(drv rect "$form" 25)"
python3 - "$l0" "$t0" "$l1" "$t1" "$px" "$py" <<'E' || fail "zoom did not keep the point under the cursor ($l0,$t0 -> $l1,$t1)"
import sys
l0, t0, l1, t1, px, py = map(int, sys.argv[1:])
# at zoom 1.1 every distance from the cursor grows by 1.1
ok = abs((l1 - px) - 1.1 * (l0 - px)) <= 3 and abs((t1 - py) - 1.1 * (t0 - py)) <= 3
sys.exit(0 if ok and (l1, t1) != (l0, t0) else 1)
E
for k in $(seq 9); do drv wheel "$form" 120 $px $py 1; done; sleep 0.8
shot mainwnd_zoom2
read -r l2 t2 r2 b2 <<<"$(drv rect "$form" 25)"
python3 -c "import sys; sys.exit(0 if abs(($r2-$l2) - 2*($r0-$l0)) <= 4 else 1)" || fail "zoom 2.0 width ($l0 $r0 -> $l2 $r2)"
for k in $(seq 10); do drv wheel "$form" -120 $px $py 1; done; sleep 0.8
read -r l3 t3 r3 b3 <<<"$(drv rect "$form" 25)"
expect_eq "$((r3 - l3))" "$((r0 - l0))" "width back at zoom 1.0"

# --- the wheel alone scrolls by 60 pixels a notch
read -r l4 t4 r4 b4 <<<"$(drv rect "$form" 25)"
drv wheel "$form" -120 300 120; sleep 0.4
read -r l5 t5 r5 b5 <<<"$(drv rect "$form" 25)"
expect_eq "$((t4 - t5)) $((l4 - l5))" "60 0" "wheel scroll"
drv wheel "$form" 120 300 120; sleep 0.4
read -r l5 t5 r5 b5 <<<"$(drv rect "$form" 25)"
expect_eq "$t5" "$t4" "wheel back"

# --- middle-button pan drags the canvas with the mouse (X-level input)
if command -v xdotool >/dev/null; then
  read -r wl wt wr wb <<<"$(drv winrect "$form")"
  # a point right of the form, over the bare canvas
  xdotool mousemove $((wl + 700)) $((wt + 200)) mousedown 2; sleep 0.3
  xdotool mousemove $((wl + 650)) $((wt + 160)); sleep 0.3
  xdotool mousemove $((wl + 600)) $((wt + 120)); sleep 0.3
  xdotool mouseup 2; sleep 0.4
  read -r l6 t6 r6 b6 <<<"$(drv rect "$form" 25)"
  expect_eq "$((l4 - l6)) $((t4 - t6))" "100 80" "pan moves the controls with the mouse"
  xdotool mousemove $((wl + 600)) $((wt + 120)) mousedown 2; sleep 0.3
  xdotool mousemove $((wl + 700)) $((wt + 200)); sleep 0.3
  xdotool mouseup 2; sleep 0.4
  read -r l6 t6 r6 b6 <<<"$(drv rect "$form" 25)"
  expect_eq "$l6 $t6" "$l4 $t4" "pan back"
fi

# --- menus (another process cannot read them: the unit test checks the
# tables; here one is opened for the screenshot)
drv post "$form" 0x0112 0xF100 0x66; sleep 0.8
shot mainwnd_menu_file
drv post "$form" 0x001F; sleep 0.5   # WM_CANCELMODE ends the menu
drv post "$form" 0x0112 0xF100 0x65; sleep 0.8
shot mainwnd_menu_edit
drv post "$form" 0x001F; sleep 0.5

# --- undo and redo: restore states, then report their ends
drv click "$form" 32; sleep 0.3
expect_eq "$(checks 31 32)" "01" "10寸 picked"
drv command "$form" 40100; sleep 0.3
expect_eq "$(checks 31 32)" "10" "undo gives 7寸 back"
drv command "$form" 40101; sleep 0.3
expect_eq "$(checks 31 32)" "01" "redo picks 10寸 again"
# the keys reach the window after a click on the bare canvas
if command -v xdotool >/dev/null; then
  read -r wl wt wr wb <<<"$(drv winrect "$form")"
  xdotool mousemove $((wl + 700)) $((wt + 200)) click 1; sleep 0.4
  drv key "$form" 0x5A 1; sleep 0.3
  expect_eq "$(checks 31 32)" "10" "Ctrl+Z undoes"
  drv key "$form" 0x59 1; sleep 0.3
  expect_eq "$(checks 31 32)" "01" "Ctrl+Y redoes"
fi
drv command "$form" 40101
expect_eq "$(drv answer 1 5000)" "$(printf '重做\t没有可以重做的下一步了。')" "redo at the end"
for k in $(seq 40); do
  drv command "$form" 40100
  if box=$(drv box 400 2>/dev/null); then break; fi
done
expect_eq "$box" "$(printf '撤销\t已经是最早的一步了。')" "undo at the start"
drv answer 1 2000 >/dev/null

# --- clear-all empties every value, and one undo brings them all back
# (a multi-line edit reports no change for a set text, as typing would:
# the last click commits the undo step that holds the entry)
[ "$(drv check "$form" 39)" = 0 ] || { drv click "$form" 39; sleep 0.2; }
for id in 18 31 46 59; do [ "$(drv check "$form" $id)" = 1 ] || drv click "$form" $id; sleep 0.2; done
drv settext "$form" 52 "1234"; sleep 0.2
drv click "$form" 39; sleep 0.3
before="$(checks 18 31 39 46 59)$(drv text "$form" 52)"
expect_eq "$before" "111111234" "values before clearing"
drv command "$form" 40006; sleep 0.5
expect_eq "$(checks 18 31 39 46 59)[$(drv text "$form" 52)][$(drv text "$form" 116)]" "00000[][]" "cleared"
expect_eq "$(drv text "$form" 87)" "北汽" "option names stay"
drv command "$form" 40100; sleep 0.5
expect_eq "$(checks 18 31 39 46 59)$(drv text "$form" 52)" "$before" "one undo after clearing"

# --- the close question: No keeps the file as saved
drv click "$form" 17; drv click "$form" 19; sleep 0.3
drv close "$form"
expect_eq "$(drv answer 7 5000)" "$(printf '关闭前确认\t是否保存当前修改？')" "close question"
wait_app >/dev/null || fail "vexto did not exit after No"
expect_eq "$(cellv "$form" 19 status)" "0" "No saved nothing"
expect_eq "$(cellv "$form" 18 status)" "1" "No kept the saved pick"

# --- ... and Yes saves
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear again"
for k in $(seq 50); do drv text "$form" 52 >/dev/null 2>&1 && break; sleep 0.1; done
expect_eq "$(checks 17 18 19 24 25)" "01000" "reopened with the saved pick"
expect_eq "$(drv text "$form" 52)" "1234" "reopened entry"
drv click "$form" 19; sleep 0.3
drv command "$form" 40116
drv answer 6 5000 >/dev/null || fail "no close question on 退出"
wait_app >/dev/null || fail "vexto did not exit after Yes"
expect_eq "$(cellv "$form" 19 status)$(cellv "$form" 18 status)" "10" "Yes saved the new pick"
echo "ok"
