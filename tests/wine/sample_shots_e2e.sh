# Screenshots of a sample form as the user sees it: at zoom 1.0, at zoom
# 2.0 and with each menu open (kept in BUILD_DIR/screenshots). The form must
# show every cell's control, and close without a question when untouched.
. "$(dirname "$0")/lib.sh"
sample=$(ls "$S"/samples/*_北汽_*.vx 2>/dev/null | head -1)
[ -n "$sample" ] || { echo "no sample form: skipped"; exit 0; }
cp "$sample" "$W/sample.vx"
form=$(winpath "$W/sample.vx")
start_app "$form"
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
for k in $(seq 50); do [ "$(drv ids "$form" | wc -l)" -gt 50 ] && break; sleep 0.1; done
n=$(drv ids "$form" | wc -l)
[ "$n" -gt 50 ] || fail "only $n windows on the sample form"
sleep 0.5
shot sample_zoom1
for k in $(seq 10); do drv wheel "$form" 120 40 60 1; done; sleep 1
shot sample_zoom2
for k in $(seq 10); do drv wheel "$form" -120 40 60 1; done; sleep 0.5
m=0
for key in 0x66 0x65 0x74 0x73 0x68; do
  m=$((m + 1))
  drv post "$form" 0x0112 0xF100 "$key"; sleep 0.8
  shot "sample_menu$m"
  drv post "$form" 0x001F; sleep 0.4
done
drv close "$form"
drv nobox 1000 >/dev/null || fail "an untouched form asked before closing"
wait_app >/dev/null || fail "vexto did not exit cleanly"
echo "ok"
