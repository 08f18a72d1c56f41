# A new form from one sentence under Wine: started without arguments the
# program shows the start screen on the folder it remembered; a sentence and
# "找表并填好" close the screen, a dated copy appears and the /auto instance
# opens it, fills, saves and reports; the file on disk holds the fill. 新建
# from an open form does the same. The folder is remembered across starts,
# also when the program's own folder is read-only.
. "$(dirname "$0")/lib.sh"
PROG="$W/prog"; FORMS="$W/报价"; OTHER="$W/other"
mkdir -p "$PROG" "$FORMS" "$OTHER"
cp "$B/vexto.exe" "$PROG/vexto.exe"
cp "$S/samples/报价单_模板.vx" "$FORMS/报价单.vx"
cp "$S/samples/报价单_北汽_2026-12-03.vx" "$S/samples/报价单_长安_2026-12-15.vx" "$FORMS/"
cp "$S/tests/fixtures/basic.vx" "$OTHER/basic.vx"
APPDATA_DIR=$(find "$WINEPREFIX/drive_c/users" -maxdepth 3 -type d -path '*AppData/Roaming' | head -1)
rm -rf "$APPDATA_DIR/vexto"
SENTENCE="客户北汽 尺寸12.3寸 年用量70K"
TITLE="vexto  —  说一句话打开最合适的表"
run() { wine "$PROG/vexto.exe" "$@" >"$W/app.out" 2>&1 & APP=$!; _apps+=("$APP"); }
ro_mounted=""
cleanup() { [ -n "$ro_mounted" ] && umount "$PROG" 2>/dev/null; stop_apps; }
trap cleanup EXIT

# the filled form as the program would load it: option ticks and entry texts
check_filled() {
  wine "$B/vexto-cli.exe" dump "$(winpath "$1")" | tr -d '\r' | python3 -c '
import json, sys
d = json.load(sys.stdin)
on = sorted(c["text"] for c in d["cells"] if c["status"] == 1 and c["style"] in (3, 5, 7, 8))
entries = sorted(c["text"] for c in d["cells"] if c["style"] == 4 and c["text"])
print(" ".join(on) + " | " + " ".join(entries))'
}
new_forms() { ls "$FORMS" | grep -E '^[0-9]{4}(_[0-9]{2}){5}(_[0-9]+)?\.vx$' || true; }
wait_new() { # waits for the COUNT-th dated copy, prints its name
  local k
  for k in $(seq 100); do [ "$(new_forms | wc -l)" -ge "$1" ] && break; sleep 0.1; done
  new_forms | tail -n +"$1" | head -1
}

# 1. a form opened from the folder makes it the remembered one
form="$(winpath "$FORMS/报价单.vx")"
run "$form"
drv wait "$form" 20000 >/dev/null || fail "the form did not open"
drv close "$form"
wait_app >/dev/null || fail "vexto did not exit after the form"
expect_eq "$(iconv -f GBK -t UTF-8 "$PROG/vexto_lastdir.txt")" "$(winpath "$FORMS")" "remembered folder"

# 2. no arguments: the start screen on that folder
run
drv wait "$TITLE" 20000 >/dev/null || fail "the start screen did not appear"
expect_eq "$(drv window vextoHome 2000)" "$TITLE" "start screen class and caption"
ids=$(drv ids "$TITLE")
shows_folder() { grep -qxF -- "-1"$'\t'"Static"$'\t'"$1"; }
echo "$ids" | shows_folder "$(winpath "$FORMS")" || fail "folder not shown: $ids"
for b in 1001$'\tButton\t找表并填好' 1002$'\tButton\t换文件夹…' 1003$'\tButton\t打开已有表…' 1004$'\tButton\t关闭'; do
  echo "$ids" | grep -qxF -- "$b" || fail "button missing: $b"
done
read -r l t r b < <(drv winrect "$TITLE")
shot home_screen
# an empty sentence: the screen says what to say and stays
drv click "$TITLE" 1001
expect_eq "$(drv answer 1 5000)" "vexto"$'\t'"先说一段内容，比如：「客户名称北汽，项目阶段DV，上报上级，关闭资料」" "empty sentence"
drv wait "$TITLE" 1000 >/dev/null || fail "the screen closed after the empty sentence"
# Enter in the sentence box is a new line, not a search
drv settext "$TITLE" 1000 "$SENTENCE"
drv key "$TITLE" 0x0D
sleep 0.5
drv wait "$TITLE" 1000 >/dev/null || fail "Enter in the sentence box closed the screen"
expect_eq "$(new_forms | wc -l)" 0 "copies after Enter"
drv settext "$TITLE" 1000 "$SENTENCE"
shot home_sentence
drv click "$TITLE" 1001
drv gone "$TITLE" 10000 || fail "the start screen stayed open"
wait_app || fail "the start screen process did not end with 0"
first=$(wait_new 1)
[ -n "$first" ] || fail "no dated copy appeared"
newform="$(winpath "$FORMS/$first")"
drv wait "$newform" 20000 >/dev/null || fail "the /auto instance did not open $first"
msg=$(drv answer 1 20000) || fail "no message from the /auto instance"
expect_eq "$msg" "语音找表"$'\t'"已新建 $newform 并填好，只填了这句话里说到的字段（没说的保持空白）。" "auto message"
[ -e "$FORMS/_vexto_voice.txt" ] && fail "the hand-over file was left behind"
expect_eq "$(check_filled "$FORMS/$first")" "12.3寸 北汽 | 70000" "the new form on disk"
shot home_filled

# 3. 新建 from the open form: the same, a second instance, the first stays
drv command "$newform" 40112
box=$(drv window vextoVoiceIn 5000) || fail "新建 showed no input box"
drv settext "$box" 101 "客户长安 尺寸12.3寸"
drv click "$box" 103
second=$(wait_new 2)
[ -n "$second" ] || fail "新建 made no copy"
second_form="$(winpath "$FORMS/$second")"
seen=""
for k in 1 2; do seen+="$(drv answer 1 20000 | cut -f2 | head -c 12)|"; done
case "$seen" in *"模板："*) ;; *) fail "新建 did not report the template: $seen" ;; esac
case "$seen" in *"已新建 "*) ;; *) fail "the second /auto instance did not report: $seen" ;; esac
drv wait "$second_form" 5000 >/dev/null || fail "the second /auto instance has no window"
expect_eq "$(check_filled "$FORMS/$second")" "12.3寸 长安 | " "the form made by 新建"
drv close "$second_form"; drv close "$newform"
for p in "${_apps[@]}"; do wait_app "$p" >/dev/null 2>&1 || true; done
drv gone "$newform" 5000 || fail "the first new form did not close"

# 4. 打开已有表…: cancelled the screen stays, confirmed the form opens in this process
run
drv wait "$TITLE" 20000 >/dev/null || fail "the start screen did not appear again"
home_pid=$APP
drv click "$TITLE" 1003
drv wait "打开" 5000 >/dev/null || fail "no open dialog"
expect_eq "$(drv ids "打开" | awk -F'\t' '$1 == 1137 { print $3; exit }')" "报价" "open dialog folder"
drv command "打开" 2
drv gone "打开" 3000 || fail "the open dialog stayed"
drv wait "$TITLE" 1000 >/dev/null || fail "cancelling the open dialog closed the screen"
drv click "$TITLE" 1003
drv wait "打开" 5000 >/dev/null || fail "no open dialog the second time"
drv settext "打开" 1148 "$(winpath "$FORMS/报价单.vx")"
drv command "打开" 1
drv wait "$form" 20000 >/dev/null || fail "the chosen form did not open"
drv gone "$TITLE" 2000 || fail "the screen stayed after choosing a form"
kill -0 "$home_pid" 2>/dev/null || fail "the chosen form is not in the screen's process"
drv close "$form"
wait_app "$home_pid" >/dev/null || fail "vexto did not exit after the chosen form"

# 5. a read-only program folder: the folder is remembered in %APPDATA%\vexto
rm -f "$PROG/vexto_lastdir.txt" "$PROG/_vexto_step.txt"
if mount --bind "$PROG" "$PROG" 2>/dev/null && mount -o remount,bind,ro "$PROG" 2>/dev/null; then
  ro_mounted=1
  touch "$PROG/probe" 2>/dev/null && fail "the program folder is still writable"
  run "$(winpath "$OTHER/basic.vx")"
  drv wait "$(winpath "$OTHER/basic.vx")" 20000 >/dev/null || fail "the form did not open from a read-only install"
  drv close "$(winpath "$OTHER/basic.vx")"
  wait_app >/dev/null || fail "vexto did not exit"
  expect_eq "$(iconv -f GBK -t UTF-8 "$APPDATA_DIR/vexto/vexto_lastdir.txt")" "$(winpath "$OTHER")" "folder in AppData"
  [ -s "$APPDATA_DIR/vexto/_vexto_step.txt" ] || fail "no step log in AppData"
  run
  drv wait "$TITLE" 20000 >/dev/null || fail "the start screen did not appear from a read-only install"
  drv ids "$TITLE" | shows_folder "$(winpath "$OTHER")" || fail "the read-only install forgot the folder"
  drv click "$TITLE" 1004
  wait_app || fail "关闭 did not end the process with 0"
  umount "$PROG"; ro_mounted=""
else
  echo "note: no read-only mount here; the read-only install was not tried"
fi
echo "ok"
