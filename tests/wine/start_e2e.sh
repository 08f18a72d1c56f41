# The program starts on a form, its window is titled with the form's path,
# and it exits cleanly when closed.
. "$(dirname "$0")/lib.sh"
cp "$S/tests/fixtures/basic.vx" "$W/basic.vx"
form=$(winpath "$W/basic.vx")
start_app "$form"
got=$(drv wait "$form" 20000) || fail "main window did not appear"
expect_eq "$got" "$form" "title"
drv close "$form"
wait_app || fail "vexto did not exit cleanly"
echo "ok"
