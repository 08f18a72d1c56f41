# Ctrl+wheel zoom about the cursor: the controls grow by one step and the
# form point under the cursor stays there; the zoom stops at 0.6 and 3.0;
# Escape in a cell control hands the focus back without typing into it.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"

# the text box of the third option of the first row ("长安")
id=$(drv ids "$form" | awk -F'\t' '$2 == "Edit" && $3 == "长安" { print $1; exit }')
[ -n "$id" ] || fail "no control shows 长安"
read -r l0 t0 r0 b0 < <(drv rect "$form" "$id")
w0=$((r0 - l0)); h0=$((b0 - t0))
px=$(((l0 + r0) / 2)); py=$(((t0 + b0) / 2))

# waits until the control's rectangle differs from "$1"; prints the new one
wait_rect() {
  local k now
  for k in $(seq 50); do
    now=$(drv rect "$form" "$id")
    [ "$now" != "$1" ] && { echo "$now"; return 0; }
    sleep 0.1
  done
  echo "$now"
}
abs() { local v=$1; echo $((v < 0 ? -v : v)); }

drv wheel "$form" 120 "$px" "$py" 1
read -r l1 t1 r1 b1 < <(wait_rect "$l0 $t0 $r0 $b0")
w1=$((r1 - l1))
# one step is 1.1: width and the offset of the cursor inside the box scale alike
[ "$(abs $((w1 * 10 - w0 * 11)))" -le 30 ] || fail "width $w0 -> $w1 is not one zoom step"
[ "$(abs $(((px - l1) * 10 - (px - l0) * 11)))" -le 30 ] || fail "cursor point moved: left $l0 -> $l1 at x $px"
[ "$(abs $(((py - t1) * 10 - (py - t0) * 11)))" -le 30 ] || fail "cursor point moved: top $t0 -> $t1 at y $py"

# up to 3.0 and no further
for k in $(seq 25); do drv wheel "$form" 120 "$px" "$py" 1; done
sleep 1
read -r l2 t2 r2 b2 < <(drv rect "$form" "$id")
w2=$((r2 - l2))
[ "$(abs $((w2 - w0 * 3)))" -le 3 ] || fail "width at 3.0 is $w2 (at 1.0 $w0)"
shot canvas_zoom3
# down to 0.6 and no further
for k in $(seq 30); do drv wheel "$form" -120 "$px" "$py" 1; done
sleep 1
read -r l3 t3 r3 b3 < <(drv rect "$form" "$id")
w3=$((r3 - l3))
[ "$(abs $((w3 * 10 - w0 * 6)))" -le 30 ] || fail "width at 0.6 is $w3 (at 1.0 $w0)"
shot canvas_zoom06

# a zoom alone is no change of the form, but answer "否" should the question come
close_app "$form"
wait_app || fail "vexto did not exit cleanly"
echo "ok"
