// The start screen's logic: the remembered folder, the choice of template by
// the screen's own order, the dated copy and the second instance.
#include "home.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../doc/ownfile.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>

// Keeps one remembered folder in g_homeFolder, loaded from and saved to a small text file, and
// works on the forms in it. A sentence goes through home_best to a template path; home_start then
// copies that template, leaves the sentence in the hand-over file and starts a second instance on
// the copy. home_ui loads the folder and clears the result flags before it runs the dialog, whose
// callbacks lead back into these functions. A form picked by hand comes back through g_homeFile
// and g_homeOpen.
char g_homeFolder[VX_PATH_MAX];
char g_homeFile[VX_PATH_MAX];
int g_homeDone, g_homeOpen;

static const char *const kCaption = "vexto";

int home_ini_path(char *buf, int size) { return own_file_path("vexto_lastdir.txt", buf, size); }

static std::string program_folder()
{
    char prog[VX_PATH_MAX] = "";
    vxs_program_path(prog, sizeof prog);
    return gbk_folder(prog);
}

// A missing path is ruled out before the directory bit is read, so its special value is not taken
// for a set of attribute bits.
static bool is_dir(const char *path)
{
    int a = vxs_file_attributes(path);
    return a != VX_ATTR_MISSING && (a & VX_ATTR_DIR);
}

static bool space_or_line(char c) { return c == '\r' || c == '\n' || c == ' '; }

// A missing or empty file, or one naming a folder that is gone, ends in the program's own folder.
// Text under three characters is refused too: "C:" falls back, while "C:\" goes on to the
// directory test.
void home_load_dir()
{
    g_homeFolder[0] = 0;
    char ini[300];
    if (home_ini_path(ini, sizeof ini)) {
        if (FILE *f = vxs_fopen(ini, "rb")) {
            size_t n = fread(g_homeFolder, 1, 259, f);
            g_homeFolder[n] = 0;
            fclose(f);
        }
    }
    size_t n = strlen(g_homeFolder), a = 0;
    while (a < n && space_or_line(g_homeFolder[a])) a++;
    while (n > a && space_or_line(g_homeFolder[n - 1])) n--;
    // The ranges overlap, hence memmove. With a = 2 and n = 12, ten bytes move to the front and
    // the terminator goes to index 10.
    memmove(g_homeFolder, g_homeFolder + a, n - a);
    g_homeFolder[n - a] = 0;
    if (strlen(g_homeFolder) < 3 || !is_dir(g_homeFolder))
        gbk_copy(g_homeFolder, sizeof g_homeFolder, program_folder().c_str());
}

void home_save_dir()
{
    char ini[300];
    if (!home_ini_path(ini, sizeof ini)) return;
    FILE *f = vxs_fopen(ini, "wb");
    if (!f) return;
    fwrite(g_homeFolder, 1, strlen(g_homeFolder), f);
    fclose(f);
}

// A bare file name has no folder part, so the current directory stands in for it. The folder is
// made absolute before it is saved, because a relative one could mean another place in the next
// run. On failure the remembered folder stays as it was.
void home_note_dir(const char *path)
{
    if (!path || !*path) return;
    char folder[VX_PATH_MAX], full[VX_PATH_MAX];
    if (!folder_of_file(path, folder, sizeof folder) && !vxs_current_dir(folder, sizeof folder)) return;
    if (!vxs_full_path(folder, full, sizeof full)) return;
    // Trailing separators go, but not below three characters: "C:\forms\" becomes "C:\forms",
    // while "C:\" keeps its root.
    size_t n = strlen(full);
    while (n > 3 && (full[n - 1] == '\\' || full[n - 1] == '/')) full[--n] = 0;
    if (n <= 2 || !is_dir(full)) return;
    strcpy(g_homeFolder, full);
    home_save_dir();
}

// the sentence as the screen takes it: at most 2047 bytes, never half a character
static std::string cut_sentence(const char *s)
{
    std::string t = s ? s : "";
    t.resize(gbk_cut_len(t.c_str(), t.size(), 2047));
    return t;
}

// The returned index refers to the caller's vector when one is given. That vector is cleared even
// when the result is -1, and buf is written only on success.
int home_best(const char *sentence, char *buf, int size, std::vector<FindCand> *cands)
{
    std::vector<FindCand> own;
    std::vector<FindCand> &c = cands ? *cands : own;
    c.clear();
    std::string s = cut_sentence(sentence);
    if (s.empty()) return -1;
    std::string prefix = find_prefix(g_homeFolder);
    find_scan(prefix.c_str(), s.c_str(), &c);
    if (c.empty()) return -2;
    int best = find_choose_home(c);
    if (size > 0) gbk_copy(buf, (size_t)size, c[(size_t)best].path.c_str());
    return best;
}

int home_start(vx_hwnd screen, const char *sentence, char *buf, int size)
{
    char tmpl[VX_PATH_MAX];
    int best = home_best(sentence, tmpl, sizeof tmpl);
    if (best == -1 || best == -2) {
        vxs_msgbox(screen,
                   best == -1 ? "先说一段内容，比如：「客户名称北汽，项目阶段DV，上报上级，关闭资料」"
                              : "这个文件夹里没有 .vx。\n点「换文件夹…」选放表的目录。",
                   kCaption, VX_MB_OK | VX_MB_ICONINFORMATION);
        return 0;
    }
    std::string prefix = find_prefix(g_homeFolder);
    char target[VX_PATH_MAX];
    int made = find_make_copy(tmpl, prefix.c_str(), target, sizeof target);
    if (made != COPY_OK) {
        char msg[1024];
        if (made == COPY_NO_NAME)
            snprintf(msg, sizeof msg, "%s", kFindNoNameMsg);
        else
            snprintf(msg, sizeof msg,
                     "复制模板失败。\n\n模板：%s\n目标：%s\n\n常见原因：目标文件正被 vexto/Excel "
                     "打开，或这个文件夹没有写权限。",
                     tmpl, target);
        vxs_msgbox(screen, msg, kCaption, VX_MB_OK | VX_MB_ICONERROR);
        return 0;
    }
    // The sentence must be on disk before the second instance starts, since that instance is to
    // take it. After a failed start the file is removed again.
    write_handover(prefix.c_str(), cut_sentence(sentence).c_str());
    home_save_dir();
    // a failed start is not reported: the copy is there to open by hand
    if (!start_auto_instance(target, prefix.c_str())) vxs_remove(handover_path(prefix.c_str()).c_str());
    gbk_copy(buf, (size_t)size, target);
    return 1;
}

int home_pick_dir()
{
    char path[VX_PATH_MAX] = "";
    if (!vxs_folder_dialog(nullptr, "选一个放 vexto 表单的文件夹", path, sizeof path) || !path[0]) return 0;
    gbk_copy(g_homeFolder, sizeof g_homeFolder, path);
    home_save_dir();
    return 1;
}

int home_pick_file(vx_hwnd screen)
{
    // Labels and patterns alternate, each ended by a zero byte; the literal's own terminator adds
    // the second zero that closes the list.
    static const char filter[] = "vexto 表单 (*.vx)\0*.vx\0所有文件\0*.*\0";
    // the dialog opens in the remembered folder
    char path[VX_PATH_MAX] = "";
    gbk_copy(path, sizeof path, find_prefix(g_homeFolder).c_str());
    if (!vxs_file_dialog(screen, 0, filter, nullptr, path, sizeof path) || !path[0]) return 0;
    gbk_copy(g_homeFile, sizeof g_homeFile, path);
    g_homeOpen = 1;
    g_homeDone = 1;
    return 1;
}

static int on_find(VxHomeDlg *, vx_hwnd screen, const char *sentence)
{
    char made[VX_PATH_MAX];
    return home_start(screen, sentence, made, sizeof made);
}
static int on_pick_dir(VxHomeDlg *d, vx_hwnd)
{
    if (!home_pick_dir()) return 0;
    // The dialog holds its own copy of the folder, which has to follow the global one.
    gbk_copy(d->folder, sizeof d->folder, g_homeFolder);
    return 1;
}
static int on_pick_file(VxHomeDlg *, vx_hwnd screen) { return home_pick_file(screen); }

int home_ui()
{
    home_load_dir();
    g_homeDone = g_homeOpen = 0;
    g_homeFile[0] = 0;
    VxHomeDlg d = {};
    gbk_copy(d.folder, sizeof d.folder, g_homeFolder);
    d.find = on_find;
    d.pick_dir = on_pick_dir;
    d.pick_file = on_pick_file;
    if (!vxs_dialog(nullptr, VX_DLG_HOME, &d)) return 0;
    g_homeDone = 1;
    // After home_start made a copy, g_homeOpen is still 0, so the caller gets 0: that form belongs
    // to the second instance.
    return g_homeOpen ? 1 : 0;
}
