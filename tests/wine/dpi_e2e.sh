# The window at 96 and 144 DPI: the form keeps its 96-DPI units and the
# window scales them, so at 144 DPI every control is half as large again
# (the screenshots show both); the window still fits the 1280x800 screen.
. "$(dirname "$0")/lib.sh"
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
  wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96; stop_apps' EXIT
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
# the option 长安's name box: its width in pixels
width_at() {
  set_dpi "$1"
  start_app "$form"
  drv wait "$form" 20000 >/dev/null || fail "no window at $1 DPI"
  sleep 0.5
  local id
  id=$(drv ids "$form" | awk -F'\t' '$2 == "Edit" && $3 == "长安" { print $1; exit }')
  [ -n "$id" ] || fail "no 长安 at $1 DPI"
  read -r l t r b < <(drv rect "$form" "$id")
  read -r wl wt wr wb < <(drv winrect "$form")
  [ "$wr" -le 1280 ] && [ "$wb" -le 800 ] && [ "$wl" -ge 0 ] && [ "$wt" -ge 0 ] ||
    fail "window outside the screen at $1 DPI: $wl $wt $wr $wb"
  shot "dpi_$1"
  close_app "$form"
  wait_app >/dev/null || fail "vexto did not close at $1 DPI"
  echo $((r - l))
}
w96=$(width_at 96)
w144=$(width_at 144)
# 1.5 times, give or take the rounding of the zoomed layout
[ $((w144 * 100 / w96)) -ge 140 ] && [ $((w144 * 100 / w96)) -le 160 ] ||
  fail "144 DPI width $w144 is not 1.5 x the 96 DPI width $w96"
echo "ok"
