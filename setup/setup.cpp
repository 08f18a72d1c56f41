// setup: installs vexto. Run from the folder that holds "vexto.exe" and
// "sample.ico"; copies both into "C:\Program Files\vx", registers the
// Vexto.File document type, makes .vx files open with it and adds it to the
// open-with list of .csv files (the default program of .csv stays as it is).
//
// No window and no questions: one message box at the end. When a step fails,
// nothing after it is attempted; the box says which step failed and why, and
// the exit code is the number of that step (1..6). Success exits with 0.
#include <windows.h>
#include <shlobj.h>
#include <cwchar>

static const wchar_t INSTALL_DIR[] = L"C:\\Program Files\\vx";
static const wchar_t PROG_SRC[] = L"vexto.exe";
static const wchar_t PROG_DST[] = L"C:\\Program Files\\vx\\vexto.exe";
static const wchar_t ICON_SRC[] = L"sample.ico";
static const wchar_t ICON_DST[] = L"C:\\Program Files\\vx\\sample.ico";
static const wchar_t PROG_ID[] = L"Vexto.File";
static const wchar_t PROG_DESC[] = L"vexto文档";
static const wchar_t ICON_REF[] = L"C:\\Program Files\\vx\\sample.ico,0";

// The registry key and the error of the last failed registry write.
static wchar_t s_failKey[300];
static DWORD s_failErr;

static int reg_failed(const wchar_t *key, LSTATUS err)
{
    lstrcpynW(s_failKey, key, 300);
    s_failErr = (DWORD)err;
    return 0;
}

// Creates (or opens) HKEY_CLASSES_ROOT\key and sets one value: the default
// one when name is null. Text values are stored with their terminating zero.
static int write_value(const wchar_t *key, const wchar_t *name, DWORD type, const wchar_t *text)
{
    HKEY k;
    LSTATUS r =
        RegCreateKeyExW(HKEY_CLASSES_ROOT, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &k, nullptr);
    if (r != ERROR_SUCCESS) return reg_failed(key, r);
    if (text)
        r = RegSetValueExW(k, name, 0, type, (const BYTE *)text, (DWORD)((wcslen(text) + 1) * sizeof(wchar_t)));
    else
        r = RegSetValueExW(k, name, 0, type, nullptr, 0);
    RegCloseKey(k);
    if (r != ERROR_SUCCESS) return reg_failed(key, r);
    return 1;
}

static int register_prog_id(const wchar_t *id, const wchar_t *desc, const wchar_t *icon, const wchar_t *prog)
{
    wchar_t key[300], cmd[600];
    if (!write_value(id, nullptr, REG_SZ, desc)) return 0;
    swprintf(key, 300, L"%ls\\DefaultIcon", id);
    if (!write_value(key, nullptr, REG_SZ, icon)) return 0;
    // program and document both quoted: either path may hold blanks
    swprintf(key, 300, L"%ls\\Shell\\Open\\Command", id);
    swprintf(cmd, 600, L"\"%ls\" \"%%1\"", prog);
    if (!write_value(key, nullptr, REG_SZ, cmd)) return 0;
    return 1;
}

static int set_class_default(const wchar_t *key, const wchar_t *text)
{
    return write_value(key, nullptr, REG_SZ, text);
}

static int add_open_with(const wchar_t *ext, const wchar_t *id)
{
    wchar_t key[300];
    swprintf(key, 300, L"%ls\\OpenWithProgids", ext);
    return write_value(key, id, REG_NONE, nullptr);
}

static int make_install_dir()
{
    if (CreateDirectoryW(INSTALL_DIR, nullptr)) return 1;
    DWORD err = GetLastError();
    DWORD attr = GetFileAttributesW(INSTALL_DIR);
    if (err == ERROR_ALREADY_EXISTS && attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY)) return 1;
    SetLastError(err);
    return 0;
}

// Why a step failed, in the user's words, and what to do about it.
static void reason_of(DWORD err, const wchar_t *src, wchar_t *why, int whyN, const wchar_t **hint)
{
    *hint = nullptr;
    if ((err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) && src) {
        swprintf(why, whyN, L"当前文件夹里找不到 %ls", src);
        *hint = L"setup.exe 要和 vexto.exe、sample.ico 放在同一个文件夹里运行";
        return;
    }
    switch (err) {
    case ERROR_ACCESS_DENIED:
        lstrcpynW(why, L"没有权限", whyN);
        *hint = L"请右键 setup.exe，选“以管理员身份运行”";
        return;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        lstrcpynW(why, L"文件正被占用", whyN);
        *hint = L"先关掉正在运行的 vexto 再装";
        return;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: lstrcpynW(why, L"磁盘空间不够", whyN); return;
    case ERROR_ALREADY_EXISTS: lstrcpynW(why, L"那里已经有一个同名的文件，不是文件夹", whyN); return;
    }
    why[0] = 0;
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, err, 0, why, (DWORD)whyN,
                   nullptr);
    int n = lstrlenW(why);
    while (
        n > 0 &&
        (why[n - 1] == L'\r' || why[n - 1] == L'\n' || why[n - 1] == L' ' || why[n - 1] == L'.' || why[n - 1] == L'。'))
        why[--n] = 0;
    if (!n) lstrcpynW(why, L"未知错误", whyN);
}

static int report_failure(int step, const wchar_t *what, const wchar_t *src, DWORD err)
{
    wchar_t why[300], text[1200];
    const wchar_t *hint;
    reason_of(err, src, why, 300, &hint);
    swprintf(text, 1200, L"安装失败\n%ls 没成功\n原因：%ls（错误码 %lu）%ls%ls", what, why, (unsigned long)err,
             hint ? L"\n" : L"", hint ? hint : L"");
    MessageBoxW(nullptr, text, L"Setup failed", MB_OK | MB_ICONERROR);
    return step;
}

static int report_reg_failure(int step)
{
    wchar_t what[400];
    swprintf(what, 400, L"写注册表 HKEY_CLASSES_ROOT\\%ls", s_failKey);
    return report_failure(step, what, nullptr, s_failErr);
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    if (!make_install_dir()) return report_failure(1, L"创建文件夹 C:\\Program Files\\vx", nullptr, GetLastError());
    if (!CopyFileW(PROG_SRC, PROG_DST, FALSE))
        return report_failure(2, L"复制 vexto.exe 到 C:\\Program Files\\vx", PROG_SRC, GetLastError());
    if (!CopyFileW(ICON_SRC, ICON_DST, FALSE))
        return report_failure(3, L"复制 sample.ico 到 C:\\Program Files\\vx", ICON_SRC, GetLastError());
    if (!register_prog_id(PROG_ID, PROG_DESC, ICON_REF, PROG_DST)) return report_reg_failure(4);
    if (!set_class_default(L".vx", PROG_ID)) return report_reg_failure(5);
    if (!add_open_with(L".csv", PROG_ID)) return report_reg_failure(6);
    // let Explorer pick up the new icon and open command without a restart
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    MessageBoxW(nullptr, L"安装完成\n*.vx 默认用vexto打开\n*.csv右键打开方式可选择vexto打开\ncsv默认仍然是Excel！",
                L"Setup OK", MB_OK);
    return 0;
}
