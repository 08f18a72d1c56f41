# Exports and sharing from the menu: both exports write their files in the
# form's working folder (the same bytes vexto-cli writes), the folder table
# lands beside the forms, and every 分享 mode shows its message: the unsaved
# question, the clipboard's wide file-drop list, WeChat found through the
# registry, the mail fallback, the Bluetooth wizard missing and present, and
# the mail handed to Wine's own Simple MAPI.
. "$(dirname "$0")/lib.sh"
cli() { wine "$B/vexto-cli.exe" "$@" | tr -d '\r'; }
box_is() { # box_is BUTTON CAPTION TEXT-START
  local got
  got=$(drv answer "$1" 8000) || fail "no box (wanted $2: $3)"
  case "$got" in "$2"$'\t'"$3"*) ;; *) fail "box: expected [$2 / $3...], got [$got]" ;; esac
}

work="$W/客户表"
mkdir -p "$work" "$W/cli"
cp "$S/samples/报价单_北汽_2026-12-03.vx" "$work/北汽.vx"
cp "$S/samples/报价单_长安_2026-12-15.vx" "$work/长安.vx"
form=$(winpath "$work/北汽.vx")
# started from another folder (as from a Start-menu shortcut): the form's
# folder becomes the working folder all the same; mail has no Simple MAPI
# client here, so the fallback runs
cd "$W"
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;mapi32=d" start_app "$form"
cd - >/dev/null
drv wait "$form" 20000 >/dev/null || fail "main window did not appear"
for k in $(seq 50); do drv text "$form" 31 >/dev/null 2>&1 && break; sleep 0.1; done

# --- both exports, from the menu, into the working folder
rec="北汽-10.1寸-1280X800-800nit-12V.csv"
tab="北汽-10.1寸-1280X800-800nit-12V-1.csv"
drv command "$form" 40003
drv command "$form" 40005
for k in $(seq 50); do [ -f "$work/$tab" ] && break; sleep 0.1; done
drv nobox 1000 >/dev/null || fail "an export showed a box: $(drv box 100)"
cli export "$form" record -C "$(winpath "$W/cli")" >/dev/null || fail "cli record export"
cli export "$form" table -C "$(winpath "$W/cli")" >/dev/null || fail "cli table export"
for f in "$rec" "$tab"; do
  [ -f "$work/$f" ] || fail "no $f in the working folder: $(ls "$work")"
  cmp -s "$work/$f" "$W/cli/$f" || fail "$f differs from vexto-cli's export"
done
expect_eq "$(head -c 3 "$work/$rec" | od -An -tx1 | tr -d ' ')" "efbbbf" "record export byte-order mark"

# --- the folder table beside the forms
drv command "$form" 40123
box_is 1 "汇总到一张表" "已把 2 张表汇总到："
[ -f "$work/汇总表.csv" ] || fail "no folder table: $(ls "$work")"
python3 - "$work/汇总表.csv" <<'PY' || fail "folder table content"
import csv, io, sys
b = open(sys.argv[1], 'rb').read()
rows = list(csv.reader(io.StringIO(b[3:].decode('utf-8'), newline='')))
assert b.startswith(b'\xef\xbb\xbf') and [r[0] for r in rows] == ['文件', '北汽.vx', '长安.vx'], rows
PY

# --- copy the file: the clipboard holds it as a wide file-drop list
drv command "$form" 40010
box_is 1 "分享" "文件已复制到剪贴板。"
files=$(drv clipfiles) || fail "no file-drop list on the clipboard"
expect_eq "$files" "$(printf 'wide\n%s' "$form")" "file-drop list"
shot share_copy

# --- WeChat found through the registry (install path without a backslash)
wx="$WINEPREFIX/drive_c/wxtest"
mkdir -p "$wx"
cp "$B/vxdriver.exe" "$wx/WeChat.exe"
wine reg add 'HKCU\Software\Tencent\WeChat' /v InstallPath /d 'C:\wxtest' /f >/dev/null 2>&1
drv command "$form" 40010
box_is 7 "分享到微信" "文件已复制到剪贴板，现在打开微信吗？"
wine reg delete 'HKCU\Software\Tencent\WeChat' /f >/dev/null 2>&1
rm -rf "$wx"

# --- mail: no MAPI client, so the mailto: fallback and its message
drv command "$form" 40011
box_is 1 "分享" "没有检测到可用的邮件客户端（Outlook / Foxmail 等）。"

# --- Bluetooth: the wizard missing, then present
fsq="$WINEPREFIX/drive_c/windows/system32/fsquirt.exe"
rm -f "$fsq"
drv command "$form" 40012
box_is 1 "蓝牙发送" "本机找不到蓝牙文件传送组件（fsquirt.exe）"
cp "$B/vxdriver.exe" "$fsq"
drv command "$form" 40012
box_is 1 "蓝牙发送" "已打开 Windows 蓝牙文件传送向导"
expect_eq "$(drv cliptext)" "$form" "path as text for the wizard"
rm -f "$fsq"

# --- show in folder: no message
drv command "$form" 40013
drv nobox 1500 >/dev/null || fail "showing the folder showed a box: $(drv box 100)"

# --- an unsaved change asks first; No leaves the file as it was
before=$(md5sum <"$work/北汽.vx")
drv click "$form" 32; sleep 0.3
drv command "$form" 40010
box_is 7 "分享" "分享前需要先保存当前表单。"
drv nobox 800 >/dev/null || fail "No went on: $(drv box 100)"
expect_eq "$(md5sum <"$work/北汽.vx")" "$before" "form file after No"
drv command "$form" 40010
box_is 6 "分享" "分享前需要先保存当前表单。"
box_is 1 "分享" "文件已复制到剪贴板。"
[ "$(md5sum <"$work/北汽.vx")" != "$before" ] || fail "Yes did not save the form"

drv close "$form"
box=$(drv box 1500 2>/dev/null) && fail "close asked after the share saved: $box"
wait_app >/dev/null || true

# --- with Wine's own Simple MAPI the mail is handed over: no fallback message
cd "$work"
start_app "$form"
cd - >/dev/null
drv wait "$form" 20000 >/dev/null || fail "main window did not come back"
drv command "$form" 40011
drv nobox 2000 >/dev/null || fail "MAPI send showed a box: $(drv box 100)"
drv close "$form"
wait_app >/dev/null || true
echo ok
