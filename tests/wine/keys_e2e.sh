# The form from the keyboard, with real key presses: Tab and Shift+Tab in
# reading order, Space ticks, Enter in an entry moves on and stores no line
# break, Ctrl+S saves, Ctrl+Z right after clicking a radio restores it, and
# Ctrl+Enter in a label grows its row.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" | tr -d '\r'; }
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
sleep 0.5
wait_check() {
  local k
  for k in $(seq 30); do
    [ "$(drv check "$form" "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# basic.vx: radios 11 12 13 (客户), 19 20 (尺寸), the entry 27 (年用量), the
# dated tick 35 (日期), the note box 48; labels 10 18 26 34
order=""
for k in $(seq 8); do
  drv input "$form" 9 || fail "Tab could not be sent"
  order="$order $(drv focus "$form")"
done
expect_eq "$order" " 11 12 13 19 20 27 35 48" "Tab order"
# screen readers name each option by its button's text (the button draws none)
expect_eq "$(drv text "$form" 11)" 北汽 "the name an option's button carries"
expect_eq "$(drv text "$form" 20)" 10.1寸 "the name an option's button carries"
drv input "$form" 9 2
expect_eq "$(drv focus "$form")" 35 "Shift+Tab from the note"
drv input "$form" 9 2
expect_eq "$(drv focus "$form")" 27 "Shift+Tab again"
shot keys_tab_focus

drv setfocus "$form" 12
drv input "$form" 32 # Space
wait_check 12 1 || fail "Space did not tick 比亚迪"
expect_eq "$(drv check "$form" 11)" 0 "北汽 after Space on 比亚迪"

drv settext "$form" 27 ""
drv setfocus "$form" 27
drv type "$form" 5000
drv input "$form" 13 # Enter
expect_eq "$(drv focus "$form")" 35 "Enter in the entry moves on"
drv type "$form" 12
expect_eq "$(drv text "$form" 27)" 5000 "entry after Enter"

drv input "$form" 83 1 # Ctrl+S
box=$(drv answer 1 5000) || fail "Ctrl+S showed no box"
expect_eq "$box" $'\t保存成功.' "Ctrl+S box"
cli dump "$form" >"$W/saved.json" || fail "dump of the saved form"
python3 - "$W/saved.json" <<'PY' || fail "saved entry"
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
cells = {c["slot"]: c for c in d["cells"]}
assert cells[27]["text"] == "5000", repr(cells[27]["text"])
assert cells[12]["status"] == 1 and cells[11]["status"] == 0
PY

drv click "$form" 13
wait_check 13 1 || fail "click did not tick 长安"
drv input "$form" 90 1 # Ctrl+Z with the focus on the radio
wait_check 12 1 || fail "Ctrl+Z after a radio click did not restore 比亚迪"
expect_eq "$(drv check "$form" 13)" 0 "长安 after Ctrl+Z"
drv input "$form" 89 1 # Ctrl+Y
wait_check 13 1 || fail "Ctrl+Y did not tick 长安 again"

h0=$(drv rect "$form" 10 | awk '{print $4 - $2}')
drv setfocus "$form" 10
drv input "$form" 35 # End
drv input "$form" 13 1 # Ctrl+Enter in the label 客户:
drv type "$form" X
sleep 0.3
h1=$(drv rect "$form" 10 | awk '{print $4 - $2}')
[ "$h1" -gt "$h0" ] || fail "Ctrl+Enter in a label did not grow its row ($h0 -> $h1)"
text=$(drv text "$form" 10)
expect_eq "$text" $'客户:\nX' "label after Ctrl+Enter"
shot keys_label_two_lines

close_app "$form"
wait_app || fail "vexto did not exit cleanly"
echo "ok"
