# A form of 2,000 rows opens, the driver scrolls its last row into view and
# ticks a radio there, the save keeps every tick of the original plus that
# one. Tab, Page Down, Home and End scroll the long form. Screenshot:
# virtual_last_row.
. "$(dirname "$0")/lib.sh"
python3 - "$W/long.csv" <<'E'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as f:
    f.write("长表" + "," * 9 + "\r\n")
    # 1,997 rows: with the title and the frame, the 2,000 rows a form holds
    for r in range(1997):
        # one tick in every even row but the last, none in the others
        f.write("项目%d:," % r + ",".join(("●" if r % 2 == 0 and r < 1996 and k == r % 9 else "○") + "选项%d_%d" % (r, k) for k in range(9)) + "\r\n")
E
wine "$B/vexto-cli.exe" convert "$(winpath "$W/long.csv")" "$(winpath "$W/long.vx")" </dev/null >/dev/null || fail "convert"
form=$(winpath "$W/long.vx")
# slot of a radio by its name, and the sorted slots of the ticked radios
slot_of() { wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r' | python3 -c "import json,sys; print([c['slot'] for c in json.load(sys.stdin)['cells'] if c['text'] == sys.argv[1]][0])" "$1"; }
ticked() { wine "$B/vexto-cli.exe" dump "$form" | tr -d '\r' | python3 -c "import json,sys; print(' '.join(str(c['slot']) for c in json.load(sys.stdin)['cells'] if c['type'] in 'RK' and c['status'] == 1))"; }
before=$(ticked)
[ "$(echo "$before" | wc -w)" -eq 998 ] || fail "the generated form has $(echo "$before" | wc -w) ticks"
target=$(slot_of "选项1996_4")

start_app "$form"
drv wait "$form" 60000 >/dev/null || fail "main window did not appear"
for k in $(seq 100); do drv text "$form" 100001 >/dev/null 2>&1 && break; sleep 0.1; done
# far from the top: the cell has no control until it is scrolled into view
drv click "$form" "$target" || fail "no control for the last row's radio"
for k in $(seq 50); do [ "$(drv check "$form" "$target")" = 1 ] && break; sleep 0.1; done
expect_eq "$(drv check "$form" "$target")" 1 "the clicked radio"
sleep 0.5
shot virtual_last_row
drv command "$form" 40001
drv answer 1 60000 >/dev/null || fail "no box after the save"
after=$(ticked)
want=$(echo $before $target | tr ' ' '\n' | sort -n | tr '\n' ' ' | sed 's/ $//')
got=$(echo $after | tr ' ' '\n' | sort -n | tr '\n' ' ' | sed 's/ $//')
[ "$got" = "$want" ] || fail "saved ticks differ: $(diff <(echo "$want" | tr ' ' '\n') <(echo "$got" | tr ' ' '\n') | head -5)"
# the keyboard on a long form: Tab to a field below the view scrolls it in,
# Page Down scrolls a page, Home and End (outside an edit) the top and end
read -r wl wt wr wb < <(drv winrect "$form")
in_view() { local l t r b; read -r l t r b < <(drv rect "$form" "$1"); [ "$t" -ge 0 ] && [ "$b" -le $((wb - wt)) ]; }
top_of() { drv rect "$form" "$1" | cut -d' ' -f2; }
drv setfocus "$form" "$target"
drv input "$form" 36 # Home
first=$(slot_of "选项0_0")
for k in $(seq 50); do in_view "$first" && break; sleep 0.1; done
in_view "$first" || fail "Home did not bring the first row into view"
below=$(slot_of "选项40_8")
drv setfocus "$form" "$below" # a control made around the view, not in it
in_view "$below" && fail "row 40 is in view at the top: the window is taller than this test assumes"
drv input "$form" 9 # Tab
next=$(slot_of "选项41_0")
expect_eq "$(drv focus "$form")" "$next" "Tab from the row below the view"
in_view "$next" || fail "Tab did not scroll the field it moved to into view"
t0=$(top_of "$next")
drv input "$form" 34 # Page Down
t1=$(top_of "$next")
[ $((t0 - t1)) -gt 300 ] || fail "Page Down scrolled by $((t0 - t1)) pixels"
drv input "$form" 35 # End
for k in $(seq 50); do in_view "$target" 2>/dev/null && break; sleep 0.1; done
in_view "$target" || fail "End did not bring the last row into view"
expect_eq "$(drv focus "$form")" "$next" "the focus after the keys that scroll"
drv close "$form"
drv nobox 1500 >/dev/null || fail "a saved form asked before closing"
wait_app >/dev/null || fail "vexto did not exit cleanly"
echo "ok"
