// 分享: the open form file handed on through the clipboard, mail, Bluetooth or
// the file manager. Outside programs are started with their path and
// arguments as data (process start or the shell's open), never through a
// command interpreter.
#include "sharing.h"
#include "share.h"
#include "../base/gbk.h"
#include "../base/limits.h"
#include "../doc/formsave.h"
#include "../model/model.h"
#include <cstring>
#include <string>
#include <vector>

// ShareDo drives the whole sharing command: it makes sure a form is open and its file on disk is
// up to date, copies the path and base name into local buffers, and hands them to the branch
// chosen by mode. The branches show their own messages and reach the clipboard, registry, mail
// client and process start through the vxs_ calls. Only ShareDo touches the shared state, filename
// and g_modified, so the other functions work from the path they are given. Mail falls back to the
// clipboard, and copying looks up WeChat so it can offer to open it.
enum {
    SHARE_PATH_MAX = 520, // of the form path, at most 519 bytes are used
    SHARE_REG_MAX = 261, // a registry install path: at most 260 bytes
};

static const char CAP_SHARE[] = "分享";

void ShareTip(vx_hwnd main, const char *text, const char *caption)
{
    vxs_msgbox(main, text, caption, VX_MB_OK | VX_MB_ICONINFORMATION);
}

static void share_warn(vx_hwnd main, const char *text, const char *caption)
{
    vxs_msgbox(main, text, caption, VX_MB_OK | VX_MB_ICONWARNING);
}

// A null path gives an empty name, while a null out or a size below 1 leaves everything untouched.
void ShareBaseName(const char *path, char *out, int size)
{
    if (!out || size <= 0) return;
    gbk_copy(out, (size_t)size, gbk_base_name(path ? path : ""));
}

// A null or empty path is turned away before the clipboard call, so the earlier clipboard content
// stays. Otherwise the drop list holds this one file.
int ShareClipCopy(vx_hwnd main, const char *path)
{
    (void)main;
    if (!path || !*path) return 0;
    return vxs_clipboard_set_files(std::vector<std::string>{path});
}

// The GBK path becomes wide text, which can be pasted into a file name box. ShareToBluetooth
// relies on this form of the path.
int ShareClipCopyText(vx_hwnd main, const char *path)
{
    (void)main;
    if (!path || !*path) return 0;
    return vxs_clipboard_set_text(gbk_to_wide(path, strlen(path)));
}

int ShareRegStr(int root, const char *key, const char *value, char *out, int size)
{
    if (!out || size <= 0) return 0;
    // Cleared first, so a failed read leaves an empty string rather than old bytes. A value that
    // exists but is empty also counts as not found.
    out[0] = 0;
    char buf[SHARE_REG_MAX];
    if (!vxs_reg_read(root, key, value, buf, sizeof buf) || !buf[0]) return 0;
    gbk_copy(out, (size_t)size, buf);
    return out[0] != 0;
}

// ---- WeChat ------------------------------------------------------------------------

struct RegPlace {
    int root;
    const char *key;
};
// The order is the order of the search. WOW6432Node is where 64-bit Windows keeps the machine-wide
// keys of 32-bit programs.
static const RegPlace s_wechat_keys[] = {
    {VX_HKCU, "Software\\Tencent\\WeChat"},
    {VX_HKLM, "SOFTWARE\\WOW6432Node\\Tencent\\WeChat"},
    {VX_HKLM, "SOFTWARE\\Tencent\\WeChat"},
    {VX_HKCU, "Software\\Tencent\\Weixin"},
    {VX_HKLM, "SOFTWARE\\WOW6432Node\\Tencent\\Weixin"},
};
static const char *const cand[] = {
    "C:\\Program Files\\Tencent\\WeChat\\WeChat.exe", "C:\\Program Files (x86)\\Tencent\\WeChat\\WeChat.exe",
    "C:\\Program Files\\Tencent\\Weixin\\Weixin.exe", "C:\\Program Files (x86)\\Tencent\\Weixin\\Weixin.exe",
    "D:\\Program Files\\Tencent\\WeChat\\WeChat.exe", "D:\\Program Files (x86)\\Tencent\\WeChat\\WeChat.exe",
};

// Copies the path only if its terminator fits too: a size of 260 takes at most 259 bytes. A longer
// path is refused instead of cut, since a cut path would name a different file.
static int copy_found(const std::string &path, char *out, int size)
{
    if ((int)path.size() >= size) return 0;
    memcpy(out, path.c_str(), path.size() + 1);
    return 1;
}

int share_wechat_lookup(const ShareRegFn &reg, const ShareExistsFn &exists, char *out, int size)
{
    if (!out || size <= 0) return 0;
    out[0] = 0;
    for (const RegPlace &p : s_wechat_keys) {
        char dir[SHARE_REG_MAX] = "";
        if (!reg(p.root, p.key, "InstallPath", dir, sizeof dir) || !dir[0]) continue;
        std::string d = dir;
        // a trailing backslash is one only when it is no half of a character
        const char *last = gbk_rfind_byte(dir, '\\');
        // "C:\WeChat" gets a backslash because text follows its last one; "C:\WeChat\" does not.
        if (!last || last[1]) d += '\\';
        for (const char *exe : {"WeChat.exe", "Weixin.exe"})
            if (exists((d + exe).c_str())) return copy_found(d + exe, out, size);
        break; // the first entry that names a folder decides
    }
    // Also reached when a registry folder was found but holds neither program, because the break
    // above leaves only the registry loop.
    for (const char *c : cand)
        if (exists(c)) return copy_found(c, out, size);
    return 0;
}

int ShareFindWeChat(char *out, int size)
{
    return share_wechat_lookup(
        ShareRegStr, [](const char *p) { return vxs_file_attributes(p) != VX_ATTR_MISSING; }, out, size);
}

// ---- mail -----------------------------------------------------------------------------

std::string share_mailto_url(const char *base_name)
{
    // The fixed part is already encoded; only the name is run through the loop below.
    std::string url = "mailto:?subject=vexto%20表单%20-";
    const char *s = base_name ? base_name : "";
    size_t left = strlen(s);
    for (size_t k = 0; k < left;) {
        size_t n = gbk_char_len(s + k, left - k);
        unsigned char b = (unsigned char)s[k];
        // Double-byte characters pass whole, as their second byte can look like an ASCII sign. The
        // test for 0x80 and above also lets through a lone lead byte at the end of the name. With
        // these rules "a b&c.vx" becomes "a%20b%26c.vx".
        bool plain = n == 2 || b >= 0x80 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
            (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' || b == '~';
        if (plain) {
            url.append(s + k, n);
        } else {
            // Room for the percent sign, two hex digits and the terminator.
            char esc[4];
            snprintf(esc, sizeof esc, "%%%02X", b);
            url += esc;
        }
        k += n;
    }
    return url;
}

// The path tells the mail client what to attach and the base name is what the attachment is
// called. The call reports success as 0, which is turned into 1 here; any other result sends
// share_mail to its fallback.
int ShareSendMail(vx_hwnd main, const char *path)
{
    char base[SHARE_PATH_MAX];
    ShareBaseName(path, base, sizeof base);
    std::string subject = std::string("vexto 表单：") + base;
    std::string body = std::string("你好：\r\n\r\n附件是 vexto 表单《") + base +
        "》，请用 vexto 打开。\r\n\r\n（本邮件由 vexto 自动生成，附件已附上）\r\n";
    return vxs_mapi_send_mail(main, subject.c_str(), body.c_str(), path, base) == 0;
}

static void share_mail(vx_hwnd main, const char *path, const char *base)
{
    if (ShareSendMail(main, path)) return;
    // A mailto address carries no attachment, so the file goes onto the clipboard for the user to
    // paste into the mail that opens next.
    ShareClipCopy(main, path);
    vxs_shell_open(share_mailto_url(base).c_str());
    std::string msg =
        std::string("没有检测到可用的邮件客户端（Outlook / Foxmail 等）。\r\n\r\n已尝试打开系统默认邮件程序，并把《") +
        base + "》复制到了剪贴板：\r\n在邮件正文里按 Ctrl+V，或点『插入附件』选这个文件即可。\r\n\r\n文件位置：" + path;
    ShareTip(main, msg.c_str(), CAP_SHARE);
}

// ---- Bluetooth and folder -------------------------------------------------------------

int ShareToBluetooth(vx_hwnd main, const char *path)
{
    static const char cap[] = "蓝牙发送";
    char sys[VX_PATH_MAX];
    std::string wizard;
    // If the system folder cannot be read, wizard stays empty and the test below takes the same
    // way out as for a missing program, without asking for the attributes of an empty path.
    if (vxs_system_dir(sys, sizeof sys)) wizard = std::string(sys) + "\\fsquirt.exe";
    if (wizard.empty() || vxs_file_attributes(wizard.c_str()) == VX_ATTR_MISSING) {
        share_warn(
            main,
            "本机找不到蓝牙文件传送组件（fsquirt."
            "exe），\r\n一般是没装蓝牙驱动或者这台机器没有蓝牙。\r\n可以改用『复制文件』发微信，或『用邮件发送』。",
            cap);
        return 0;
    }
    // Text instead of a file list, because the wizard's browse step takes a typed or pasted path.
    ShareClipCopyText(main, path);
    // The quotes keep a program path with spaces together as one item of the command line. The
    // wizard is tried with -send first, and without it only if that start fails.
    std::string quoted = "\"" + wizard + "\"";
    if (!vxs_start_process((quoted + " -send").c_str())) vxs_start_process(quoted.c_str());
    char base[SHARE_PATH_MAX];
    ShareBaseName(path, base, sizeof base);
    std::string msg = std::string("已打开 Windows 蓝牙文件传送向导，请选择要发送到的设备。\r\n\r\n到『浏览』那一步时按 "
                                  "Ctrl+V，会直接填上文件路径；\r\n文件：") +
        base;
    ShareTip(main, msg.c_str(), cap);
    return 1;
}

static void share_folder(const char *path)
{
    // The /select switch opens the containing folder with the file highlighted. The quotes keep
    // spaces and commas in the path from splitting the argument.
    std::string args = std::string("explorer.exe /select,\"") + path + "\"";
    if (!vxs_start_process(args.c_str())) vxs_shell_open(path);
}

// ---- the command ------------------------------------------------------------------------

static void share_copy(vx_hwnd main, const char *path, const char *base)
{
    // Without the file on the clipboard there would be nothing to paste, so a failure stops before
    // WeChat is looked up or offered.
    if (!ShareClipCopy(main, path)) {
        vxs_msgbox(main, "无法访问剪贴板（可能被别的程序占用），请关掉占用剪贴板的工具再试。", CAP_SHARE,
                   VX_MB_OK | VX_MB_ICONERROR);
        return;
    }
    // The longest registry result is a 260-byte folder, a backslash and a 10-byte program name,
    // 271 bytes in all. A path that does not fit is treated as no WeChat found.
    char exe[VX_PATH_MAX * 2];
    if (ShareFindWeChat(exe, sizeof exe)) {
        int a = vxs_msgbox(main,
                           "文件已复制到剪贴板，现在打开微信吗？\r\n\r\n打开后进入任意聊天，在输入框按 "
                           "Ctrl+V，就会把这份表单当作文件发出去。",
                           "分享到微信", VX_MB_YESNO | VX_MB_ICONQUESTION);
        if (a == VX_IDYES) vxs_shell_open(exe);
        // Left on either answer; the general hint below is for machines where no WeChat was found.
        return;
    }
    std::string msg = std::string("文件已复制到剪贴板。\r\n\r\n打开 微信 / QQ / 钉钉 的聊天窗口，在输入框按 "
                                  "Ctrl+V，就会把《") +
        base + "》当作文件发出去。";
    ShareTip(main, msg.c_str(), CAP_SHARE);
}

// Returns 0 when no form is open, the save is declined or fails, or the mode is unknown. Once a
// branch has run the result is 1, even if that branch reported a problem to the user, as with a
// missing Bluetooth wizard.
int ShareDo(vx_hwnd main, int mode)
{
    if (!filename[0]) {
        share_warn(main, "还没有打开的表单，没法分享。先 新建 或 打开 一个 .vx 文件。", CAP_SHARE);
        return 0;
    }
    // The branches hand on the file on disk and not the form in memory, so a form with unsaved
    // changes, or one whose file is gone, has to be written first.
    if (vxs_file_attributes(filename) == VX_ATTR_MISSING || g_modified) {
        if (vxs_msgbox(main, "分享前需要先保存当前表单。\r\n现在保存吗？", CAP_SHARE,
                       VX_MB_YESNO | VX_MB_ICONQUESTION) != VX_IDYES)
            return 0;
        // the writer the file's kind calls for: a table stays a table
        if (!SaveCurrentFile(main, filename)) {
            vxs_msgbox(main, "保存失败，无法分享。", CAP_SHARE, VX_MB_OK | VX_MB_ICONERROR);
            return 0;
        }
        // Cleared only after a successful save, so a failed one leaves the form marked as changed.
        g_modified = 0;
    }
    // The branch works on its own copy, which stays the same even if filename changes while a
    // message box is open.
    char path[SHARE_PATH_MAX], base[SHARE_PATH_MAX];
    gbk_copy(path, sizeof path, filename);
    ShareBaseName(path, base, sizeof base);
    switch (mode) {
    case SHARE_COPY: share_copy(main, path, base); break;
    case SHARE_MAIL: share_mail(main, path, base); break;
    case SHARE_BLUETOOTH: ShareToBluetooth(main, path); break;
    case SHARE_FOLDER: share_folder(path); break;
    default: return 0;
    }
    return 1;
}
