// 分享: the save-first question, the four modes and their messages, the
// WeChat lookup, the mailto subject and the clipboard's file-drop block.
#include "share_util.h"
#include "share/share.h"
#include "share/sharing.h"
#include "base/droplist.h"
#include "base/gbk.h"
#include "doc/formsave.h"
#include <map>
#include <set>

namespace {

TEST(ShareMailto, ReservedCharactersAreEncoded)
{
    struct Case {
        const char *name, *tail;
    };
    // The "&" has to be encoded because it would otherwise start a new field of the mailto address
    // and cut the subject short. Bytes of double-byte characters pass through unencoded, including
    // second bytes that look like ASCII punctuation.
    const Case cases[] = {
        {"A&B.vx", "A%26B.vx"},
        {"报价 单.vx", "报价%20单.vx"},
        {"a?b=c#d%e+f/g.vx", "a%3Fb%3Dc%23d%25e%2Bf%2Fg.vx"},
        {"~_-.", "~_-."},
        // 癨 ends in the byte of a backslash, 癅 in that of "@": both stay whole
        {"\xB0\x5C\xB0\x40", "\xB0\x5C\xB0\x40"},
        {"", ""},
    };
    // The prefix is the same for each name, so the empty name leaves it standing alone.
    for (const Case &c : cases)
        EXPECT_EQ(share_mailto_url(c.name), std::string("mailto:?subject=vexto%20表单%20-") + c.tail) << c.name;
}

TEST(ShareClipboard, DropBlockIsWide)
{
    std::string b = drop_files_block({"C:\\表\\a.vx"});
    const unsigned char expect_head[20] = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // The path has 9 characters, and two zero characters follow: one ends the path, the other ends
    // the list. At two bytes each that makes 22 after the head of 20, or 42 in all. The size is
    // asserted first so that memcmp cannot read past the block.
    ASSERT_EQ(b.size(), 20u + 2u * (9u + 2u));
    EXPECT_EQ(memcmp(b.data(), expect_head, 20), 0);
    std::u16string w;
    // The characters are stored low byte first. Without the casts to unsigned char, a byte of 0x80
    // or more could be sign-extended and spoil the combined value.
    for (size_t k = 20; k + 1 < b.size(); k += 2)
        w.push_back((char16_t)((unsigned char)b[k] | ((unsigned char)b[k + 1] << 8)));
    EXPECT_EQ(w, std::u16string(u"C:\\表\\a.vx") + u'\0' + u'\0');
    // An empty list gives an empty block, not a head without paths.
    EXPECT_TRUE(drop_files_block({}).empty());
}

// One imitated machine: `reg` stands for its registry and `files` for its disk. The lookup takes
// both as functions, so the result does not depend on what is installed where the test runs.
struct WeChatCase {
    const char *what;
    std::map<std::string, std::string> reg; // "root key" -> install path
    std::set<std::string> files;
    const char *want; // null: not found
};

TEST(ShareWeChat, LookupOrder)
{
    // The leading 1 or 2 is the root number that the lookup hands to its registry function. The
    // lambda below joins number and key in the same way to find the entry.
    const char *hkcu = "1 Software\\Tencent\\WeChat", *wow = "2 SOFTWARE\\WOW6432Node\\Tencent\\WeChat",
               *hklm = "2 SOFTWARE\\Tencent\\WeChat", *weixin = "1 Software\\Tencent\\Weixin";
    const char *fixed1 = "C:\\Program Files\\Tencent\\WeChat\\WeChat.exe",
               *fixed5 = "D:\\Program Files\\Tencent\\WeChat\\WeChat.exe";
    // Order is what most cases pin down. An empty install path is passed over, but the first
    // non-empty one ends the registry search even when its folder lacks the program: with E:\old
    // set, E:\new is never looked at. After that come the fixed locations, C: before D: when both
    // exist.
    const WeChatCase cases[] = {
        {"install path without a trailing backslash", {{hkcu, "E:\\WX"}}, {"E:\\WX\\WeChat.exe"}, "E:\\WX\\WeChat.exe"},
        {"with one", {{hkcu, "E:\\WX\\"}}, {"E:\\WX\\WeChat.exe"}, "E:\\WX\\WeChat.exe"},
        {"Weixin.exe in the folder", {{weixin, "F:\\w"}}, {"F:\\w\\Weixin.exe"}, "F:\\w\\Weixin.exe"},
        {"an empty entry gives way to the next",
         {{hkcu, ""}, {wow, "G:\\x"}},
         {"G:\\x\\WeChat.exe"},
         "G:\\x\\WeChat.exe"},
        {"the first path decides, the later entries are not tried",
         {{hkcu, "E:\\old"}, {hklm, "E:\\new"}},
         {"E:\\new\\WeChat.exe"},
         nullptr},
        {"a folder without the program: the fixed locations", {{hkcu, "E:\\gone"}}, {fixed5, fixed1}, fixed1},
        {"nothing in the registry: the fixed locations in order", {}, {fixed5}, fixed5},
        // 癨 ends in the byte of a backslash: a separator is still added
        {"a path ending in a double-byte character",
         {{hkcu, "E:\\\xB0\x5C"}},
         {"E:\\\xB0\x5C\\WeChat.exe"},
         "E:\\\xB0\x5C\\WeChat.exe"},
        {"nothing anywhere", {}, {}, nullptr},
    };
    for (const WeChatCase &c : cases) {
        auto reg = [&](int root, const char *key, const char *value, char *out, int size) {
            EXPECT_STREQ(value, "InstallPath");
            auto it = c.reg.find(std::to_string(root) + " " + key);
            // A value is refused when it and its terminator do not fit, which keeps the strcpy
            // below within `out`. An empty value still counts as found, so passing over it is left
            // to the lookup.
            if (it == c.reg.end() || (int)it->second.size() >= size) return 0;
            strcpy(out, it->second.c_str());
            return 1;
        };
        // Paths must match character for character, so a doubled or missing backslash shows up as
        // "not found".
        auto exists = [&](const char *p) { return (int)c.files.count(p); };
        char out[300];
        int found = share_wechat_lookup(reg, exists, out, sizeof out);
        if (c.want) {
            EXPECT_EQ(found, 1) << c.what;
            EXPECT_STREQ(out, c.want) << c.what;
        } else {
            EXPECT_EQ(found, 0) << c.what;
        }
    }
}

// SetUp points filename at a path where no file exists yet and clears g_modified. A test that does
// not call save() therefore starts with an unsaved form, while one that does goes straight to
// sharing without the question.
struct Share : ::testing::Test {
    std::string dir, form;
    void SetUp() override
    {
        tu_build({{{"R*:A"}}});
        tu_windows();
        dir = su_mkdir("share");
        form = dir + "A&B.vx";
        snprintf(filename, sizeof filename, "%s", form.c_str());
        g_modified = 0;
    }
    // filename and g_modified are globals that outlive the fixture, so they are reset for the
    // tests that follow.
    void TearDown() override
    {
        su_rmdir(dir);
        filename[0] = 0;
        g_modified = 0;
        tu_teardown();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    void save() { ASSERT_EQ(SaveFile(g_hwndMain, form.c_str()), 1); }
    const VxmBox &last_box()
    {
        // Calling back() on an empty list is undefined. The empty static box makes a missing
        // message fail the comparison instead.
        static VxmBox none;
        return vxm_boxes().empty() ? none : vxm_boxes().back();
    }
};

TEST_F(Share, NoFormNoShare)
{
    filename[0] = 0;
    // The log is cleared in each round, so the count of one box holds for each mode by itself.
    // With no file name there is no offer to save, just the message.
    for (int mode = 0; mode < 4; mode++) {
        vxm_clear_log();
        EXPECT_EQ(ShareDo(g_hwndMain, mode), 0);
        ASSERT_EQ(vxm_boxes().size(), 1u);
        EXPECT_EQ(last_box().text, "还没有打开的表单，没法分享。先 新建 或 打开 一个 .vx 文件。");
        EXPECT_EQ(last_box().caption, "分享");
    }
}

TEST_F(Share, UnsavedFormAsksFirst)
{
    // The answer is queued before the call that shows the box. g_modified is 0 here, so it is the
    // missing file that makes ShareDo ask.
    vxm_answer_box(VX_IDNO);
    EXPECT_EQ(ShareDo(g_hwndMain, 0), 0);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(last_box().text, "分享前需要先保存当前表单。\r\n现在保存吗？");
    EXPECT_EQ(last_box().flags, VX_MB_YESNO | VX_MB_ICONQUESTION);
    EXPECT_FALSE(file_exists(form)); // No: nothing written, nothing copied
    EXPECT_TRUE(vxm_clipboard_block().empty());

    vxm_clear_log();
    // This round adds unsaved changes. After Yes the form is saved, which clears the flag, and the
    // same call goes on to the copy.
    g_modified = 1;
    EXPECT_EQ(ShareDo(g_hwndMain, 0), 1); // Yes (the default answer)
    EXPECT_TRUE(file_exists(form));
    EXPECT_EQ(g_modified, 0);
    EXPECT_FALSE(vxm_clipboard_block().empty());
}

TEST_F(Share, SaveFailureStops)
{
    // The path leads through folders the test does not create, so the save after the default Yes
    // fails. Sharing must stop there, before the clipboard is touched.
    snprintf(filename, sizeof filename, "%s", (dir + "no\\such\\dir\\x.vx").c_str());
    EXPECT_EQ(ShareDo(g_hwndMain, 0), 0);
    EXPECT_EQ(last_box().text, "保存失败，无法分享。");
    EXPECT_TRUE(vxm_clipboard_block().empty());
}

TEST_F(Share, CopyWithoutWeChat)
{
    save();
    ASSERT_EQ(ShareDo(g_hwndMain, SHARE_COPY), 1);
    // The clipboard gets the full path, while the message names just the file.
    EXPECT_EQ(vxm_clipboard_block(), drop_files_block({form}));
    EXPECT_EQ(last_box().text,
              "文件已复制到剪贴板。\r\n\r\n打开 微信 / QQ / 钉钉 的聊天窗口，在输入框按 "
              "Ctrl+V，就会把《A&B.vx》当作文件发出去。");
    EXPECT_EQ(last_box().caption, "分享");
}

TEST_F(Share, CopyOffersWeChat)
{
    save();
    std::string exe = dir + "WeChat.exe";
    // The lookup asks whether the file exists, so two bytes of content are enough.
    write_bytes(exe, "MZ");
    // The install path is stored without its closing separator, which the lookup has to add by
    // itself.
    vxs_reg_write(VX_HKCU, "Software\\Tencent\\WeChat", "InstallPath", dir.substr(0, dir.size() - 1).c_str(), 0);
    vxm_answer_box(VX_IDYES);
    ASSERT_EQ(ShareDo(g_hwndMain, SHARE_COPY), 1);
    EXPECT_EQ(last_box().caption, "分享到微信");
    EXPECT_EQ(last_box().text.find("文件已复制到剪贴板，现在打开微信吗？"), 0u);
    // The box comes after the copy, and its Yes leads to exactly one start. The path is searched
    // for the program name, which leaves open how folder and name are joined.
    ASSERT_EQ(vxm_started().size(), 1u);
    EXPECT_EQ(vxm_started()[0].compare(0, 5, "open:"), 0);
    EXPECT_NE(vxm_started()[0].find("WeChat.exe"), std::string::npos);
    vxm_clear_log();
    // No declines the start of WeChat, not the copy that came before it.
    vxm_answer_box(VX_IDNO);
    ShareDo(g_hwndMain, SHARE_COPY);
    EXPECT_TRUE(vxm_started().empty());
}

TEST_F(Share, BusyClipboardStopsBeforeTheLookup)
{
    save();
    // The registry entry and the program are both in place, so a lookup would succeed and bring up
    // the offer. A single box with the clipboard error shows that the failed copy ended the mode
    // first.
    vxs_reg_write(VX_HKCU, "Software\\Tencent\\WeChat", "InstallPath", dir.c_str(), 0);
    write_bytes(dir + "WeChat.exe", "MZ");
    vxm_set_clipboard_busy(1);
    ShareDo(g_hwndMain, SHARE_COPY);
    ASSERT_EQ(vxm_boxes().size(), 1u);
    EXPECT_EQ(last_box().text, "无法访问剪贴板（可能被别的程序占用），请关掉占用剪贴板的工具再试。");
    EXPECT_TRUE(vxm_started().empty());
}

TEST_F(Share, MailThroughMapi)
{
    save();
    vxm_set_mapi_result(0);
    ASSERT_EQ(ShareDo(g_hwndMain, SHARE_MAIL), 1);
    // A result of 0 counts as success and needs no message, since the mail program has already
    // shown its own window.
    EXPECT_TRUE(vxm_boxes().empty());
    ASSERT_EQ(vxm_mails().size(), 1u);
    const VxmMail &m = vxm_mails()[0];
    // This subject is plain text, so the "&" stays as it is; the mailto address has to encode it.
    EXPECT_EQ(m.subject, "vexto 表单：A&B.vx");
    EXPECT_EQ(m.body,
              "你好：\r\n\r\n附件是 vexto 表单《A&B.vx》，请用 vexto 打开。\r\n\r\n（本邮件由 vexto "
              "自动生成，附件已附上）\r\n");
    EXPECT_EQ(m.path, form);
    EXPECT_EQ(m.name, "A&B.vx");
}

TEST_F(Share, MailFallsBackToMailto)
{
    save();
    // Both results take the same way out. The log is cleared in each round so that the single
    // start belongs to that result.
    for (int result : {-1, 1}) { // no mapi32.dll; the user cancelled the compose dialog
        vxm_clear_log();
        vxm_set_mapi_result(result);
        ASSERT_EQ(ShareDo(g_hwndMain, SHARE_MAIL), 1);
        ASSERT_EQ(vxm_started().size(), 1u);
        EXPECT_EQ(vxm_started()[0], "open:mailto:?subject=vexto%20表单%20-A%26B.vx");
        // A mailto address has no standard way to carry an attachment, so the file goes to the
        // clipboard and the message tells the user to paste it. The mode still returns 1.
        EXPECT_EQ(vxm_clipboard_block(), drop_files_block({form}));
        EXPECT_EQ(last_box().text,
                  "没有检测到可用的邮件客户端（Outlook / Foxmail 等）。\r\n\r\n已尝试打开系统默认邮件程序，"
                  "并把《A&B.vx》复制到了剪贴板：\r\n在邮件正文里按 Ctrl+V，或点『插入附件』选这个文件即可。"
                  "\r\n\r\n文件位置：" +
                      form);
    }
}

TEST_F(Share, BluetoothWizard)
{
    save();
    // This folder is never created, so the wizard cannot be found; the mode warns and starts
    // nothing.
    vxm_set_system_dir((dir + "sys").c_str());
    ShareDo(g_hwndMain, SHARE_BLUETOOTH);
    EXPECT_EQ(last_box().caption, "蓝牙发送");
    EXPECT_EQ(last_box().flags, VX_MB_OK | VX_MB_ICONWARNING);
    EXPECT_EQ(last_box().text.find("本机找不到蓝牙文件传送组件（fsquirt.exe）"), 0u);
    EXPECT_TRUE(vxm_started().empty());

    std::string sys = dir.substr(0, dir.size() - 1);
    vxm_set_system_dir(sys.c_str());
    // The expected command joins folder and program with a backslash, so the folder is set without
    // its closing separator.
    std::string wizard = sys + "\\fsquirt.exe";
    write_bytes(dir + "fsquirt.exe", "MZ");
    vxm_clear_log();
    ShareDo(g_hwndMain, SHARE_BLUETOOTH);
    std::u16string clip;
    // The clipboard holds the path as text here, not as a file block, because the user pastes it
    // into the wizard's file dialog.
    ASSERT_TRUE(vxs_clipboard_get_text(&clip));
    EXPECT_EQ(wide_to_gbk(clip), form);
    ASSERT_EQ(vxm_started().size(), 1u);
    // The program path is quoted because it may contain blanks; "-send" stays outside the quotes.
    EXPECT_EQ(vxm_started()[0], "\"" + wizard + "\" -send");
    EXPECT_EQ(last_box().text,
              "已打开 Windows 蓝牙文件传送向导，请选择要发送到的设备。\r\n\r\n到『浏览』那一步时按 "
              "Ctrl+V，会直接填上文件路径；\r\n文件：A&B.vx");
    // a wizard that refuses "-send" is started plainly
    vxm_clear_log();
    // The refused command includes "-send", so the second try without it can succeed. The refused
    // start is logged as well, which is why two entries are expected.
    vxm_fail_start(("\"" + wizard + "\" -send").c_str());
    ShareDo(g_hwndMain, SHARE_BLUETOOTH);
    ASSERT_EQ(vxm_started().size(), 2u);
    EXPECT_EQ(vxm_started()[1], "\"" + wizard + "\"");
}

TEST_F(Share, ShowInFolder)
{
    save();
    ShareDo(g_hwndMain, SHARE_FOLDER);
    EXPECT_TRUE(vxm_boxes().empty());
    ASSERT_EQ(vxm_started().size(), 1u);
    EXPECT_EQ(vxm_started()[0], "explorer.exe /select,\"" + form + "\"");
    vxm_clear_log();
    // Explorer is refused under its bare name, whatever arguments follow. The mode then opens the
    // form's own path, and the log holds both tries.
    vxm_fail_start("explorer.exe");
    ShareDo(g_hwndMain, SHARE_FOLDER);
    ASSERT_EQ(vxm_started().size(), 2u);
    EXPECT_EQ(vxm_started()[1], "open:" + form);
}

TEST_F(Share, TableFileStaysATable)
{
    std::string table = dir + "t.csv";
    snprintf(filename, sizeof filename, "%s", table.c_str());
    file_type = 0;
    // The modified flag makes ShareDo save first, and the default Yes lets it. With file_type 0
    // that save has to write the table format, recognised below by its byte-order mark.
    g_modified = 1;
    ASSERT_EQ(ShareDo(g_hwndMain, SHARE_FOLDER), 1);
    std::string b = read_bytes(table);
    EXPECT_EQ(b.compare(0, 3, "\xEF\xBB\xBF"), 0); // written as a table, not as a form file
    // TearDown does not name file_type, so the test sets this global back itself.
    file_type = 1;
}

} // namespace
