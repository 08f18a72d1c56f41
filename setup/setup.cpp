// setup: installs vexto. Takes "vexto.exe" and "sample.ico" from its own
// folder; copies both (and itself, for the uninstall) into
// "C:\\Program Files\\vx", registers the Vexto.File document type, makes .vx
// files open with it and adds it to the open-with list of .csv files (the
// default program of .csv stays as it is), makes a Start-menu shortcut and
// an entry in Programs and Features.
//
// "setup.exe /uninstall" removes the files, the shortcut and every key setup
// wrote, and nothing else. Install and uninstall can each run again.
//
// No window and no questions: one message box at the end. When a step fails,
// nothing after it is attempted; the box says which step failed and why, and
// the exit code is the number of that step. Success exits with 0.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <cwchar>
#include <string>
#include <vector>
#include "version.h"

static const wchar_t INSTALL_DIR[] = L"C:\\Program Files\\vx";
static const wchar_t PROG_SRC[] = L"vexto.exe";
static const wchar_t PROG_DST[] = L"C:\\Program Files\\vx\\vexto.exe";
static const wchar_t ICON_SRC[] = L"sample.ico";
static const wchar_t ICON_DST[] = L"C:\\Program Files\\vx\\sample.ico";
static const wchar_t SETUP_DST[] = L"C:\\Program Files\\vx\\setup.exe";
static const wchar_t PROG_ID[] = L"Vexto.File";
static const wchar_t PROG_DESC[] = L"vexto文档";
static const wchar_t ICON_REF[] = L"C:\\Program Files\\vx\\sample.ico,0";
static const wchar_t UNINSTALL_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\vexto";
static const wchar_t LINK_NAME[] = L"\\vexto.lnk";
static const wchar_t CAPTION[] = L"vexto 安装";
static const wchar_t UNINSTALL_CAPTION[] = L"vexto 卸载";
// The HKEY_CLASSES_ROOT keys setup created (not merely opened), kept in the
// uninstall entry: the uninstall removes those when they are empty again,
// and no key that was there before.
static const wchar_t CREATED_VALUE[] = L"VextoCreatedKeys";

// The registry key and the error of the last failed registry write.
static wchar_t s_failKey[300];
static DWORD s_failErr;
static std::vector<std::wstring> s_created;

static int reg_failed(const wchar_t *key, LSTATUS err)
{
    lstrcpynW(s_failKey, key, 300);
    s_failErr = (DWORD)err;
    return 0;
}

static bool key_exists(HKEY root, const std::wstring &key)
{
    HKEY k;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

static void note_created(const std::wstring &key)
{
    for (const std::wstring &c : s_created)
        if (lstrcmpiW(c.c_str(), key.c_str()) == 0) return;
    s_created.push_back(key);
}

// Creates (or opens) HKEY_CLASSES_ROOT\key and sets one value: the default
// one when name is null. Text values are stored with their terminating zero.
static int write_value(const wchar_t *key, const wchar_t *name, DWORD type, const wchar_t *text)
{
    // the keys on the way that are not there yet are setup's own
    std::wstring path = key;
    for (size_t at = 0;;) {
        at = path.find(L'\\', at);
        std::wstring part = path.substr(0, at);
        if (!key_exists(HKEY_CLASSES_ROOT, part)) note_created(part);
        if (at == std::wstring::npos) break;
        at++;
    }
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
        swprintf(why, whyN, L"setup.exe 所在的文件夹里找不到 %ls", src);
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
    MessageBoxW(nullptr, text, CAPTION, MB_OK | MB_ICONERROR);
    return step;
}

static int report_reg_failure(int step)
{
    wchar_t what[400];
    swprintf(what, 400, L"写注册表 HKEY_CLASSES_ROOT\\%ls", s_failKey);
    return report_failure(step, what, nullptr, s_failErr);
}

// ---- where things are -------------------------------------------------------------

static std::wstring own_path()
{
    wchar_t buf[MAX_PATH * 2];
    DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH * 2);
    return n && n < MAX_PATH * 2 ? std::wstring(buf, n) : std::wstring();
}

static std::wstring folder_of(const std::wstring &path)
{
    size_t at = path.find_last_of(L"\\/");
    return at == std::wstring::npos ? std::wstring() : path.substr(0, at + 1);
}

// the source files sit beside setup.exe, wherever it is started from
static std::wstring beside_me(const wchar_t *name) { return folder_of(own_path()) + name; }

static std::wstring start_menu_link()
{
    wchar_t dir[MAX_PATH];
    if (SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, dir) != S_OK) return L"";
    return std::wstring(dir) + LINK_NAME;
}

static bool same_file_name(const std::wstring &a, const std::wstring &b)
{
    return lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

// ---- the shortcut and the uninstall entry ------------------------------------------

static HRESULT make_shortcut(const std::wstring &link)
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool inited = SUCCEEDED(hr);
    IShellLinkW *sl = nullptr;
    hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, (void **)&sl);
    if (SUCCEEDED(hr)) {
        sl->SetPath(PROG_DST);
        sl->SetWorkingDirectory(INSTALL_DIR);
        sl->SetIconLocation(PROG_DST, 0);
        sl->SetDescription(L"vexto 表单");
        IPersistFile *pf = nullptr;
        hr = sl->QueryInterface(IID_IPersistFile, (void **)&pf);
        if (SUCCEEDED(hr)) {
            hr = pf->Save(link.c_str(), TRUE);
            pf->Release();
        }
        sl->Release();
    }
    if (inited) CoUninitialize();
    return hr;
}

static LSTATUS set_text(HKEY k, const wchar_t *name, const wchar_t *text)
{
    return RegSetValueExW(k, name, 0, REG_SZ, (const BYTE *)text, (DWORD)((wcslen(text) + 1) * sizeof(wchar_t)));
}

static LSTATUS set_dword(HKEY k, const wchar_t *name, DWORD v)
{
    return RegSetValueExW(k, name, 0, REG_DWORD, (const BYTE *)&v, sizeof v);
}

static DWORD file_kb(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &a)) return 0;
    unsigned long long n = ((unsigned long long)a.nFileSizeHigh << 32) | a.nFileSizeLow;
    return (DWORD)((n + 1023) / 1024);
}

// the keys an earlier install created (a second install only opens them)
static void read_created(HKEY k)
{
    DWORD type = 0, bytes = 0;
    if (RegQueryValueExW(k, CREATED_VALUE, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_MULTI_SZ)
        return;
    std::vector<wchar_t> buf(bytes / sizeof(wchar_t) + 2, L'\0');
    if (RegQueryValueExW(k, CREATED_VALUE, nullptr, &type, (BYTE *)buf.data(), &bytes) != ERROR_SUCCESS) return;
    for (const wchar_t *p = buf.data(); *p; p += wcslen(p) + 1) note_created(p);
}

static HKEY open_uninstall_key(REGSAM access)
{
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, 0, access, &k) != ERROR_SUCCESS) return nullptr;
    return k;
}

static LSTATUS write_uninstall_entry()
{
    HKEY k;
    LSTATUS r = RegCreateKeyExW(HKEY_LOCAL_MACHINE, UNINSTALL_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_WRITE | KEY_READ, nullptr, &k, nullptr);
    if (r != ERROR_SUCCESS) return r;
    wchar_t cmd[400], icon[400];
    swprintf(cmd, 400, L"\"%ls\" /uninstall", SETUP_DST);
    swprintf(icon, 400, L"%ls,0", PROG_DST);
    std::wstring created;
    for (const std::wstring &c : s_created) created += c + L'\0';
    created += L'\0';
    const struct {
        const wchar_t *name, *text;
    } texts[] = {
        {L"DisplayName", L"vexto"},
        {L"DisplayIcon", icon},
        {L"DisplayVersion", VEXTO_VERSION_WSTR},
        {L"Publisher", VEXTO_COMPANY_W},
        {L"InstallLocation", INSTALL_DIR},
        {L"UninstallString", cmd},
    };
    for (const auto &t : texts)
        if (r == ERROR_SUCCESS) r = set_text(k, t.name, t.text);
    DWORD kb = file_kb(PROG_DST) + file_kb(ICON_DST) + file_kb(SETUP_DST);
    if (r == ERROR_SUCCESS) r = set_dword(k, L"EstimatedSize", kb);
    if (r == ERROR_SUCCESS) r = set_dword(k, L"NoModify", 1);
    if (r == ERROR_SUCCESS) r = set_dword(k, L"NoRepair", 1);
    if (r == ERROR_SUCCESS)
        r = RegSetValueExW(k, CREATED_VALUE, 0, REG_MULTI_SZ, (const BYTE *)created.data(),
                           (DWORD)(created.size() * sizeof(wchar_t)));
    RegCloseKey(k);
    return r;
}

static int install()
{
    if (HKEY k = open_uninstall_key(KEY_READ)) {
        read_created(k);
        RegCloseKey(k);
    }
    std::wstring prog = beside_me(PROG_SRC), icon = beside_me(ICON_SRC), self = own_path();
    if (!make_install_dir()) return report_failure(1, L"创建文件夹 C:\\Program Files\\vx", nullptr, GetLastError());
    if (!CopyFileW(prog.c_str(), PROG_DST, FALSE))
        return report_failure(2, L"复制 vexto.exe 到 C:\\Program Files\\vx", PROG_SRC, GetLastError());
    if (!CopyFileW(icon.c_str(), ICON_DST, FALSE))
        return report_failure(3, L"复制 sample.ico 到 C:\\Program Files\\vx", ICON_SRC, GetLastError());
    if (!register_prog_id(PROG_ID, PROG_DESC, ICON_REF, PROG_DST)) return report_reg_failure(4);
    if (!set_class_default(L".vx", PROG_ID)) return report_reg_failure(5);
    if (!add_open_with(L".csv", PROG_ID)) return report_reg_failure(6);
    // the uninstall runs the installed copy of setup.exe
    if (!same_file_name(self, SETUP_DST) && !CopyFileW(self.c_str(), SETUP_DST, FALSE))
        return report_failure(7, L"复制 setup.exe 到 C:\\Program Files\\vx", nullptr, GetLastError());
    std::wstring link = start_menu_link();
    HRESULT hr = link.empty() ? E_FAIL : make_shortcut(link);
    if (FAILED(hr)) return report_failure(8, L"创建开始菜单快捷方式", nullptr, (DWORD)hr);
    LSTATUS r = write_uninstall_entry();
    if (r != ERROR_SUCCESS) {
        lstrcpynW(s_failKey, UNINSTALL_KEY, 300);
        wchar_t what[400];
        swprintf(what, 400, L"写注册表 HKEY_LOCAL_MACHINE\\%ls", UNINSTALL_KEY);
        return report_failure(9, what, nullptr, (DWORD)r);
    }
    // let Explorer pick up the new icon and open command without a restart
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    MessageBoxW(nullptr, L"安装完成\n*.vx 默认用vexto打开\n*.csv右键打开方式可选择vexto打开\ncsv默认仍然是Excel！",
                CAPTION, MB_OK);
    return 0;
}

// ---- uninstall ---------------------------------------------------------------------

static bool key_is_empty(HKEY root, const std::wstring &key)
{
    HKEY k;
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    DWORD subkeys = 0, values = 0;
    LSTATUS r = RegQueryInfoKeyW(k, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                                 nullptr, nullptr);
    RegCloseKey(k);
    return r == ERROR_SUCCESS && !subkeys && !values;
}

static bool was_created(const std::wstring &key)
{
    for (const std::wstring &c : s_created)
        if (lstrcmpiW(c.c_str(), key.c_str()) == 0) return true;
    return false;
}

// a key setup created goes once nothing is left in it; the deepest first
static void drop_if_created_and_empty(const std::wstring &key)
{
    if (was_created(key) && key_is_empty(HKEY_CLASSES_ROOT, key)) RegDeleteKeyW(HKEY_CLASSES_ROOT, key.c_str());
}

static void delete_value(const wchar_t *key, const wchar_t *name, const wchar_t *only_if)
{
    HKEY k;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key, 0, KEY_READ | KEY_WRITE, &k) != ERROR_SUCCESS) return;
    bool drop = true;
    if (only_if) {
        // the default program of .vx only when it is still vexto's
        wchar_t buf[64] = L"";
        DWORD bytes = sizeof buf - sizeof(wchar_t), type = 0;
        drop = RegQueryValueExW(k, name, nullptr, &type, (BYTE *)buf, &bytes) == ERROR_SUCCESS && type == REG_SZ &&
            lstrcmpiW(buf, only_if) == 0;
    }
    if (drop) RegDeleteValueW(k, name);
    RegCloseKey(k);
}

static bool remove_file(const wchar_t *path)
{
    if (DeleteFileW(path)) return true;
    DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
}

static int report_uninstall_failure(const wchar_t *what, DWORD err)
{
    wchar_t why[300], text[1200];
    const wchar_t *hint;
    reason_of(err, nullptr, why, 300, &hint);
    swprintf(text, 1200, L"卸载失败\n%ls 没成功\n原因：%ls（错误码 %lu）%ls%ls", what, why, (unsigned long)err,
             hint ? L"\n" : L"", hint ? hint : L"");
    MessageBoxW(nullptr, text, UNINSTALL_CAPTION, MB_OK | MB_ICONERROR);
    return 1;
}

static int uninstall(DWORD wait_for)
{
    std::wstring self = own_path();
    if (!wait_for && same_file_name(folder_of(self), std::wstring(INSTALL_DIR) + L"\\")) {
        // A running program cannot remove its own file: a copy in the
        // temporary folder does the work once this one has ended.
        wchar_t tmp[MAX_PATH];
        DWORD n = GetTempPathW(MAX_PATH, tmp);
        std::wstring copy = std::wstring(tmp, n ? n : 0) + L"vexto_uninstall.exe";
        if (n && CopyFileW(self.c_str(), copy.c_str(), FALSE)) {
            wchar_t cmd[MAX_PATH + 64];
            swprintf(cmd, MAX_PATH + 64, L"\"%ls\" /uninstall %lu", copy.c_str(), (unsigned long)GetCurrentProcessId());
            STARTUPINFOW si = {};
            si.cb = sizeof si;
            PROCESS_INFORMATION pi = {};
            if (CreateProcessW(copy.c_str(), cmd, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
                CloseHandle(pi.hThread);
                CloseHandle(pi.hProcess);
                return 0;
            }
        }
        // no copy could run: remove what can be removed from here
    }
    if (wait_for) {
        if (HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, wait_for)) {
            WaitForSingleObject(h, 10000);
            CloseHandle(h);
        }
    }
    if (HKEY k = open_uninstall_key(KEY_READ)) {
        read_created(k);
        RegCloseKey(k);
    }
    // the program first: when it is running, nothing else is touched
    if (!remove_file(PROG_DST))
        return report_uninstall_failure(L"删除 C:\\Program Files\\vx\\vexto.exe", GetLastError());
    remove_file(ICON_DST);
    if (!same_file_name(self, SETUP_DST)) remove_file(SETUP_DST);
    RemoveDirectoryW(INSTALL_DIR); // only when nothing else is left in it
    std::wstring link = start_menu_link();
    if (!link.empty()) remove_file(link.c_str());

    RegDeleteTreeW(HKEY_CLASSES_ROOT, PROG_ID);
    RegDeleteKeyW(HKEY_CLASSES_ROOT, PROG_ID);
    delete_value(L".vx", nullptr, PROG_ID);
    drop_if_created_and_empty(L".vx");
    delete_value(L".csv\\OpenWithProgids", PROG_ID, nullptr);
    drop_if_created_and_empty(L".csv\\OpenWithProgids");
    drop_if_created_and_empty(L".csv");
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, UNINSTALL_KEY);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, UNINSTALL_KEY);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
    // the temporary copy goes at the next start of Windows
    if (wait_for) MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MessageBoxW(nullptr, L"vexto 已卸载", UNINSTALL_CAPTION, MB_OK | MB_ICONINFORMATION);
    return 0;
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR cmd, int)
{
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    (void)cmd;
    bool remove = false;
    DWORD wait_for = 0;
    for (int k = 1; argv && k < argc; k++) {
        if (lstrcmpiW(argv[k], L"/uninstall") == 0 || lstrcmpiW(argv[k], L"-uninstall") == 0) {
            remove = true;
            if (k + 1 < argc) wait_for = (DWORD)wcstoul(argv[k + 1], nullptr, 10);
        }
    }
    if (argv) LocalFree(argv);
    return remove ? uninstall(wait_for) : install();
}
