# A form of 2,000 rows opens, the driver scrolls its last row into view and
# ticks a radio there, the save keeps every tick of the original plus that
# one. Screenshot: virtual_last_row.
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
drv close "$form"
drv nobox 1500 >/dev/null || fail "a saved form asked before closing"
wait_app >/dev/null || fail "vexto did not exit cleanly"
echo "ok"
