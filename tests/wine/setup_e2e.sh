# setup.exe installs into "C:\Program Files\vx" from its own folder (not
# the current one), registers the Vexto.File document type, and
# double-clicking a form then opens it in vexto. A second run leaves the same
# state; a missing source file or a target it may not write is reported with
# the failed step and a non-zero exit code. "setup.exe /uninstall", as
# Programs and Features runs it, leaves the registry and the folders as they
# were before the install, and can run again.
#
# Leaves the install in place; the default program of .csv is restored.
. "$(dirname "$0")/lib.sh"

PF="$WINEPREFIX/drive_c/Program Files/vx"
OK_BOX=$'vexto 安装\t安装完成\n*.vx 默认用vexto打开\n*.csv右键打开方式可选择vexto打开\ncsv默认仍然是Excel！'
HINT='setup.exe 要和 vexto.exe、sample.ico 放在同一个文件夹里运行'
# the shortcut does not reach the Linux desktop of the machine running the tests
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-};winemenubuilder.exe=d"
LINK="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/vexto.lnk"
UNINSTALL='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\vexto'

reg_quiet() { wine reg "$@" >/dev/null 2>&1; }
# export KEY: the key and its sub-keys as UTF-8 text without the header
export_key() {
  rm -f "$W/export.reg"
  reg_quiet export "$1" "$(winpath "$W/export.reg")" /y || return 0
  iconv -f UTF-16 -t UTF-8 "$W/export.reg" | tr -d '\r' | sed 1d | sed '/./,$!d'
}
# run_setup DIR [ARGS]: runs DIR's setup.exe from another folder; BOX gets the
# message box, RC the exit code
run_setup() {
  local dir=$1
  shift
  [ -e "$dir/setup.exe" ] || cp "$B/setup.exe" "$dir/"
  (cd "$W" && exec wine "$(winpath "$dir/setup.exe")" "$@") >"$W/setup.out" 2>&1 &
  local pid=$!
  _apps+=("$pid")
  BOX=$(drv answer 1 15000) || BOX="(no message box)"
  RC=0
  wait_app "$pid" >/dev/null || RC=$?
}

# .csv keeps its default program: give it one, and put the old state back at the end
csv_section() { sed -n '/^\[HKEY_CLASSES_ROOT\\.csv\]$/,/^$/p'; }
csv_old=$(export_key 'HKCR\.csv' | csv_section | grep '^@=' || true)
restore_csv() {
  if [ -n "$csv_old" ]; then
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\.csv]\r\n%s\r\n' "$csv_old" |
      iconv -f UTF-8 -t UTF-16 >"$W/csv_old.reg"
    reg_quiet import "$(winpath "$W/csv_old.reg")" || true
  else
    reg_quiet delete 'HKCR\.csv' /ve /f || true
  fi
}
trap 'restore_csv; stop_apps' EXIT
reg_quiet add 'HKCR\.csv' /ve /d Excel.CSV.test /f || fail "cannot prepare .csv"

# a clean machine
reg_quiet delete 'HKCR\Vexto.File' /f || true
reg_quiet delete 'HKCR\.vx' /f || true
reg_quiet delete 'HKCR\.csv\OpenWithProgids' /v Vexto.File /f || true
rm -rf "$PF"

mkdir -p "$W/pkg"
cp "$B/vexto.exe" "$S/res/sample.ico" "$W/pkg/"

check_install() {
  local run=$1
  expect_eq "$BOX" "$OK_BOX" "$run: message box"
  expect_eq "$RC" 0 "$run: exit code"
  # (once vexto has run from there, its step log sits beside it)
  [ "$run" = "final run" ] ||
    expect_eq "$(ls "$PF" | tr '\n' ' ')" "sample.ico setup.exe vexto.exe " "$run: install folder"
  [ -f "$LINK" ] || fail "$run: no Start-menu shortcut"
  expect_eq "$(drv regval "$UNINSTALL" UninstallString)" \
    $'1\t86\t"C:\\Program Files\\vx\\setup.exe" /uninstall' "$run: uninstall command"
  expect_eq "$(drv regval "$UNINSTALL" DisplayName | cut -f3)" vexto "$run: uninstall entry name"
  expect_eq "$(drv regval "$UNINSTALL" DisplayVersion | cut -f3)" "$(sed -n 's/^project(vexto VERSION \([0-9.]*\).*/\1/p' "$S/CMakeLists.txt")" "$run: version"
  drv regval "$UNINSTALL" Publisher >/dev/null || fail "$run: no publisher"
  drv regval "$UNINSTALL" EstimatedSize >/dev/null || fail "$run: no size"
  drv regval "$UNINSTALL" DisplayIcon >/dev/null || fail "$run: no icon"
  cmp -s "$PF/vexto.exe" "$B/vexto.exe" || fail "$run: vexto.exe copy differs"
  cmp -s "$PF/sample.ico" "$S/res/sample.ico" || fail "$run: sample.ico copy differs"
  # whole keys: nothing more, nothing less; REG_SZ shows as "...", REG_NONE as hex(0)
  expect_eq "$(export_key 'HKCR\Vexto.File')" '[HKEY_CLASSES_ROOT\Vexto.File]
@="vexto文档"

[HKEY_CLASSES_ROOT\Vexto.File\DefaultIcon]
@="C:\\Program Files\\vx\\sample.ico,0"

[HKEY_CLASSES_ROOT\Vexto.File\Shell]

[HKEY_CLASSES_ROOT\Vexto.File\Shell\Open]

[HKEY_CLASSES_ROOT\Vexto.File\Shell\Open\Command]
@="\"C:\\Program Files\\vx\\vexto.exe\" \"%1\""' "$run: Vexto.File"
  expect_eq "$(export_key 'HKCR\.vx')" '[HKEY_CLASSES_ROOT\.vx]
@="Vexto.File"' "$run: .vx"
  local csv
  csv=$(export_key 'HKCR\.csv')
  expect_eq "$(echo "$csv" | csv_section | grep '^@=')" \
    '@="Excel.CSV.test"' "$run: .csv default program"
  echo "$csv" | sed -n '/^\[HKEY_CLASSES_ROOT\\.csv\\OpenWithProgids\]$/,/^$/p' |
    grep -qx '"Vexto.File"=hex(0):' || fail "$run: .csv open-with list: $csv"
  # value types and stored sizes: text counts its terminating zero (UTF-16)
  expect_eq "$(drv regval 'HKCR\Vexto.File')" $'1\t16\tvexto文档' "$run: Vexto.File value"
  expect_eq "$(drv regval 'HKCR\Vexto.File\DefaultIcon')" \
    $'1\t66\tC:\\Program Files\\vx\\sample.ico,0' "$run: DefaultIcon value"
  expect_eq "$(drv regval 'HKCR\Vexto.File\Shell\Open\Command')" \
    $'1\t74\t"C:\\Program Files\\vx\\vexto.exe" "%1"' "$run: open command value"
  expect_eq "$(drv regval 'HKCR\.vx')" $'1\t22\tVexto.File' "$run: .vx value"
  expect_eq "$(drv regval 'HKCR\.csv\OpenWithProgids' Vexto.File)" $'0\t0\t' \
    "$run: OpenWithProgids value"
}

run_setup "$W/pkg"
check_install "first run"
first=$(export_key 'HKCR\Vexto.File'; export_key 'HKCR\.vx'; export_key 'HKCR\.csv')

run_setup "$W/pkg"
check_install "second run"
expect_eq "$(export_key 'HKCR\Vexto.File'; export_key 'HKCR\.vx'; export_key 'HKCR\.csv')" \
  "$first" "registry after the second run"

# double-click: the shell runs the registered open command on a form whose
# path holds blanks and Chinese
mkdir -p "$W/my forms"
cp "$S/tests/fixtures/basic.vx" "$W/my forms/客户 报价.vx"
form=$(winpath "$W/my forms/客户 报价.vx")
wine start "$form" >"$W/start.out" 2>&1 || fail "start did not run the open command"
got=$(drv wait "$form" 20000) || fail "no vexto window for the double-clicked form"
expect_eq "$got" "$form" "title after double-click"
drv close "$form"
drv gone "$form" 10000 || fail "vexto did not close"

# a missing source file: the icon copy fails after the program copy
mkdir -p "$W/noicon"
cp "$B/vexto.exe" "$W/noicon/"
run_setup "$W/noicon"
expect_eq "$BOX" $'vexto 安装\t安装失败\n复制 sample.ico 到 C:\\Program Files\\vx 没成功\n原因：setup.exe 所在的文件夹里找不到 sample.ico（错误码 2）\n'"$HINT" \
  "missing sample.ico: message box"
expect_eq "$RC" 3 "missing sample.ico: exit code"

# the installed vexto is running: its file cannot be replaced
cp "$S/tests/fixtures/basic.vx" "$W/running.vx"
running=$(winpath "$W/running.vx")
wine 'C:\Program Files\vx\vexto.exe' "$running" >"$W/app.out" 2>&1 &
APP=$!; _apps+=("$APP")
drv wait "$running" 20000 >/dev/null || fail "installed vexto did not start"
run_setup "$W/pkg"
expect_eq "$BOX" $'vexto 安装\t安装失败\n复制 vexto.exe 到 C:\\Program Files\\vx 没成功\n原因：文件正被占用（错误码 32）\n先关掉正在运行的 vexto 再装' \
  "vexto running: message box"
expect_eq "$RC" 2 "vexto running: exit code"
drv close "$running"
wait_app >/dev/null || fail "installed vexto did not exit"

# a target it may not write (a folder in the way stands in for missing rights)
rm "$PF/sample.ico"; mkdir "$PF/sample.ico"
run_setup "$W/pkg"
rmdir "$PF/sample.ico"
expect_eq "$BOX" $'vexto 安装\t安装失败\n复制 sample.ico 到 C:\\Program Files\\vx 没成功\n原因：没有权限（错误码 5）\n请右键 setup.exe，选“以管理员身份运行”' \
  "no rights: message box"
expect_eq "$RC" 3 "no rights: exit code"

# --- uninstall, as Programs and Features runs it: everything as before
# the state of the machine without vexto: keys exported, folders listed
uninstall_installed() {
  wine 'C:\Program Files\vx\setup.exe' /uninstall >"$W/uninstall.out" 2>&1 || fail "uninstall command failed"
  BOX=$(drv answer 1 15000) || BOX="(no message box)"
  for k in $(seq 50); do [ -e "$PF/setup.exe" ] || break; sleep 0.1; done
}
state() {
  export_key 'HKCR\Vexto.File'; export_key 'HKCR\.vx'; export_key 'HKCR\.csv'; export_key "$UNINSTALL"
  ls -a "$PF" 2>&1 | sed "s|$WINEPREFIX||"
  ls "$(dirname "$LINK")" 2>&1 | sed "s|$WINEPREFIX||"
}
uninstall_installed
expect_eq "$BOX" $'vexto 卸载\tvexto 已卸载' "uninstall box"
rm -rf "$PF" # what vexto itself left there (its step log) is no part of this test
before=$(state)
reg_quiet query "$UNINSTALL" && fail "the uninstall entry outlived the uninstall"
[ ! -e "$LINK" ] || fail "the shortcut outlived the uninstall"
run_setup "$W/pkg"
check_install "install before the uninstall"
uninstall_installed
expect_eq "$BOX" $'vexto 卸载\tvexto 已卸载' "uninstall box"
expect_eq "$(state)" "$before" "registry and folders after setup and /uninstall"
# a second uninstall finds nothing and changes nothing
run_setup "$W/pkg" /uninstall
expect_eq "$BOX" $'vexto 卸载\tvexto 已卸载' "second uninstall box"
expect_eq "$RC" 0 "second uninstall: exit code"
expect_eq "$(state)" "$before" "state after a second uninstall"

# the install is complete again for whoever runs next
run_setup "$W/pkg"
check_install "final run"
echo "ok"
