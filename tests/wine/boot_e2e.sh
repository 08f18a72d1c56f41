# Program start: one window per file, the refusals with their boxes and exit
# code 0, an imported table at (20, 20) and at least 800 x 600, the command
# line forms (quotes, "/auto " with one or two blanks), the step log lines
# and the cell dump.
. "$(dirname "$0")/lib.sh"
LOG="$B/_vexto_step.txt"
touch "$LOG"
# step-log lines written since the mark
mark() { MARK=$(wc -l <"$LOG"); }
since() { tail -n +"$((MARK + 1))" "$LOG" | tr -d '\r' | sed 's/^[0-9:.]* \[pid [0-9]*\] //'; }
spawn() { drv_run /dev/null spawn "$(winpath "$B/vexto.exe")" "$1" || fail "spawn $1"; }
ready() { drv wait "$1" 20000 >/dev/null || fail "main window of $1 did not appear"; for k in $(seq 50); do drv text "$1" 100001 >/dev/null 2>&1 && break; sleep 0.1; done; }

cp "$S/tests/fixtures/mainwnd_form.csv" "$W/table.csv"
cp "$S/tests/fixtures/basic.vx" "$W/form.vx"
cp "$S/tests/fixtures/basic.vx" "$W/my form.vx"
: >"$W/empty.vx"
table=$(winpath "$W/table.csv")
form=$(winpath "$W/form.vx")
# instances started through the driver are no children of this script
trap 'drv close "$form" >/dev/null 2>&1 || true; stop_apps' EXIT

# --- an imported table: its place and size, the start-up lines in order
mark
start_app "$table"
ready "$table"
read -r l t r b <<<"$(drv winrect "$table")"
expect_eq "$l $t" "20 20" "table window position"
[ $((r - l)) -ge 800 ] && [ $((b - t)) -ge 600 ] || fail "table window is $((r - l)) x $((b - t))"
got=$(since | tr '\n' ' ')
expect_eq "$got" "main:start boot:name boot:fileopen boot:read boot:init boot:getwin 1 boot:create_done " "step log"
shot boot_table

# --- a second start on the same file is refused; the first stays
first=$APP
start_app "$table"
second=$APP
expect_eq "$(drv answer 1 8000)" "$(printf 'Window Title\t该文件已经打开!')" "second instance box"
rc=0; wait_app "$second" >/dev/null || rc=$?; expect_eq "$rc" 0 "second instance exit code"
drv wait "$table" 2000 >/dev/null || fail "first instance went away"

# --- a modified table closes without the question
drv click "$table" 17; sleep 0.3
drv close "$table"
drv nobox 1500 >/dev/null || fail "a table asked before closing"
wait_app "$first" >/dev/null || fail "table did not close"

# --- refusals
start_app "$(winpath "$W/empty.vx")"
expect_eq "$(drv answer 1 8000)" "$(printf '错误信息\t文件是空的或读不出来!')" "empty file box"
wait_app >/dev/null || fail "empty file: exit code not 0"
start_app "$(winpath "$W/missing.vx")"
expect_eq "$(drv answer 1 8000)" "$(printf '找不到文件\t找不到文件：%s' "$(winpath "$W/missing.vx")")" "missing file box"
wait_app >/dev/null || fail "missing file: exit code not 0"
# a damaged form and files of other programs: refused, and left as they were
head -c 200 "$S/tests/fixtures/basic.vx" >"$W/damaged.vx"
printf 'PK\003\004\024\000\006\000[Content_Types].xml' >"$W/book.xlsx"
printf '%%PDF-1.7\n1 0 obj\n' >"$W/paper.pdf"
printf 'a,b\n\000c,d\n' >"$W/zeros.csv"
for f in damaged.vx book.xlsx paper.pdf zeros.csv; do cp "$W/$f" "$W/$f.orig"; done
start_app "$(winpath "$W/damaged.vx")"
expect_eq "$(drv answer 1 8000)" "$(printf '文件已损坏\t文件已损坏，无法打开：%s' "$(winpath "$W/damaged.vx")")" "damaged form box"
wait_app >/dev/null || fail "damaged form: exit code not 0"
for f in book.xlsx paper.pdf zeros.csv; do
  start_app "$(winpath "$W/$f")"
  expect_eq "$(drv answer 1 8000)" "$(printf '无法打开\t不是 vexto 表单或 CSV 表格：%s，请在表格程序里另存为 CSV' "$(winpath "$W/$f")")" "$f box"
  wait_app >/dev/null || fail "$f: exit code not 0"
done
for f in damaged.vx book.xlsx paper.pdf zeros.csv; do cmp -s "$W/$f" "$W/$f.orig" || fail "$f was changed"; done
ls "$W" | grep -q '\.tmp$' && fail "a temporary file was left"

# --- a quoted path loses its quotes and what follows the last one; the
# cell dump is written when VEXTO_DUMP is set, even to nothing
# (Wine quotes an argument with a blank: the program sees "...\my form.vx" trailing words)
rm -f "$W/cells_dump.txt"
spaced=$(winpath "$W/my form.vx")
(cd "$W" && VEXTO_DUMP= exec wine "$B/vexto.exe" "$spaced" trailing words >"$W/app.out" 2>&1) & APP=$!; _apps+=("$APP")
ready "$spaced"
[ -s "$W/cells_dump.txt" ] || fail "no cells_dump.txt"
head -c 300 "$W/cells_dump.txt" | iconv -f GBK -t UTF-8 | grep -q "^  0 i= 0 j= 0 type=" || fail "dump format: $(head -2 "$W/cells_dump.txt")"
drv close "$spaced"
wait_app >/dev/null || fail "quoted start did not close"

# --- /auto with one and with two blanks reaches the auto fill
for sep in " " "  "; do
  mark
  spawn "/auto$sep$form"
  ready "$form"
  for k in $(seq 30); do since | grep -q "auto:enter" && break; sleep 0.1; done
  got=$(since | grep -v '^auto:' | tr '\n' ' ')
  expect_eq "$got" "boot:auto_cmd main:start boot:name boot:fileopen boot:read boot:init boot:getwin 1 boot:create_done " "auto step log [$sep]"
  since | grep -q "^auto:enter" || fail "/auto did not reach WM_APP+1"
  drv answer 1 8000 | cut -f1 | grep -qx "语音找表" || fail "the /auto fill did not report"
  close_app "$form"
  drv gone "$form" 5000 || fail "auto instance did not close"
done
# "/auto" glued to the path is part of the file name: no such file
spawn "/auto$form"
expect_eq "$(drv answer 1 8000)" "$(printf '找不到文件\t找不到文件：%s' "/auto$form")" "glued /auto"
echo "ok"
