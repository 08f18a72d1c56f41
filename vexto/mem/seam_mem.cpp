// In-memory implementation of the window, dialog, clipboard and registry part
// of the seam (the operating-system services come from seam_sys.cpp).
#include "seam_mem.h"
#include "../base/gbk.h"
#include "../base/droplist.h"
#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {
// Each window is a VxmCtrl record owned by g_all, and its address serves as the handle; the index
// tables hold plain pointers to the same records. Destroying a window only clears its alive flag,
// so records stay readable until vxm_reset frees them. The vxm_ functions queue answers and read
// back the logs, while the vxs_ functions use up those answers, change the records and log boxes,
// posts and starts. An answer must be queued before the call that needs it.
std::vector<std::unique_ptr<VxmCtrl>> g_all;
// the indexes of g_all, so a lookup costs the same for 10 or 100,000
// controls: every record made here, each parent's children in creation
// order, and each parent's children by id
std::unordered_set<const VxmCtrl *> g_known;
std::unordered_map<const VxmCtrl *, std::vector<VxmCtrl *>> g_kids;
// vxs_place_after does not touch this index, so a lookup by id keeps creation order even after the
// lists in g_kids were rearranged.
std::unordered_map<const VxmCtrl *, std::unordered_map<int, std::vector<VxmCtrl *>>> g_kids_by_id;
std::deque<int> g_box_answers;
std::deque<std::string> g_dialog_answers;
// Runs in step with g_dialog_answers: both gain one entry per scripted answer and lose one per
// dialog, so a cancel is paired with an empty string.
std::deque<int> g_dialog_given; // 1 = path, 0 = cancel
std::deque<std::string> g_sentences;
std::vector<VxmBox> g_boxes;
std::vector<VxmPost> g_posts;
std::vector<std::string> g_started;
// Year 0 means no fixed time; the real clock is read then.
VxTime g_time = {0, 0, 0, 0, 0, 0, 0};
int g_work[4] = {0, 0, 1280, 800};
std::u16string g_clip;
std::map<std::string, std::string> g_reg;
std::vector<std::string> g_fail_starts;
int g_clip_busy = 0;
// The file list last put on the clipboard. Setting text empties it and setting files empties
// g_clip, so the two are not filled together.
std::string g_clip_block;
std::string g_system_dir = "C:\\Windows\\system32";
// With -1 a mail call returns at once and records nothing; with another value the mail is recorded
// and that value returned.
int g_mapi_result = -1;
std::vector<VxmMail> g_mails;
struct Font {
    std::string face;
    int height;
};
// the process's window budget: 0 = none; windows made and not destroyed
int g_window_budget = 0;
int g_windows_live = 0;
} // namespace

void vxm_set_window_budget(int windows) { g_window_budget = windows > 0 ? windows : 0; }

// The pointer is looked up as a plain value before anything is read through it, so an unknown
// handle is not dereferenced. A destroyed record is still returned, which lets its last state be
// inspected.
VxmCtrl *vxm_ctrl(vx_hwnd w)
{
    VxmCtrl *c = static_cast<VxmCtrl *>(w);
    return w && g_known.count(c) ? c : nullptr;
}

static VxmCtrl *live(vx_hwnd w)
{
    // handles are only ever our own records; still check membership so a
    // stale handle after vxm_reset reads as dead
    VxmCtrl *c = vxm_ctrl(w);
    return c && c->alive ? c : nullptr;
}

// Takes ownership and enters the record in the indexes. Parent and id must be set before this
// call, because the child lists are filled from them here and not updated later.
static VxmCtrl *keep(std::unique_ptr<VxmCtrl> c)
{
    VxmCtrl *p = c.get();
    g_all.push_back(std::move(c));
    g_known.insert(p);
    if (p->parent) {
        g_kids[p->parent].push_back(p);
        g_kids_by_id[p->parent][p->id].push_back(p);
    }
    g_windows_live++;
    return p;
}

// A window made here has no parent and so appears in no child list. It counts as live, but the
// window budget does not refuse it; only vxs_create_control checks that.
vx_hwnd vxm_new_window(const char *title, int cx, int cy)
{
    auto c = std::make_unique<VxmCtrl>();
    c->cls = "corvane";
    c->text = title ? title : "";
    c->w = cx;
    c->h = cy;
    c->has_scroll[0] = c->has_scroll[1] = 1;
    return keep(std::move(c));
}

std::vector<VxmCtrl *> vxm_children(vx_hwnd parent)
{
    std::vector<VxmCtrl *> out;
    // find is used rather than [], so asking about a window without children adds no empty entry.
    auto it = g_kids.find(static_cast<VxmCtrl *>(parent));
    if (it != g_kids.end())
        for (VxmCtrl *c : it->second)
            if (c->alive) out.push_back(c);
    return out;
}

static std::function<int(int, void *)> g_dialog_handler;
static std::vector<int> g_dialog_log;

static vx_hwnd g_focus = nullptr;

void vxm_set_focus(vx_hwnd w) { g_focus = w; }

// g_focus is not cleared when its window is destroyed; the check here makes such a focus read as
// none.
vx_hwnd vxs_focus() { return live(g_focus) ? g_focus : nullptr; }

// Handles handed out earlier must not be used afterwards, since their records are freed. The
// indexes are emptied together with g_all because they point into it.
void vxm_reset()
{
    g_focus = nullptr;
    g_dialog_handler = nullptr;
    g_dialog_log.clear();
    g_all.clear();
    g_known.clear();
    g_kids.clear();
    g_kids_by_id.clear();
    g_window_budget = g_windows_live = 0;
    g_box_answers.clear();
    g_dialog_answers.clear();
    g_dialog_given.clear();
    g_sentences.clear();
    g_boxes.clear();
    g_posts.clear();
    g_started.clear();
    g_time = VxTime{0, 0, 0, 0, 0, 0, 0};
    g_clip.clear();
    g_reg.clear();
    g_fail_starts.clear();
    g_clip_busy = 0;
    g_clip_block.clear();
    g_system_dir = "C:\\Windows\\system32";
    g_mapi_result = -1;
    g_mails.clear();
}

void vxm_fail_start(const char *prefix) { g_fail_starts.push_back(prefix ? prefix : ""); }
void vxm_set_clipboard_busy(int busy) { g_clip_busy = busy; }
const std::string &vxm_clipboard_block() { return g_clip_block; }
void vxm_set_system_dir(const char *dir) { g_system_dir = dir ? dir : ""; }
void vxm_set_mapi_result(int result) { g_mapi_result = result; }
const std::vector<VxmMail> &vxm_mails() { return g_mails; }

static int start_allowed(const std::string &line)
{
    // A prefix test: after vxm_fail_start("open:C:\a"), a start of "open:C:\ab.txt" fails. A line
    // shorter than the prefix does not match, and an empty prefix matches every line.
    for (const std::string &p : g_fail_starts)
        if (line.compare(0, p.size(), p) == 0) return 0;
    return 1;
}

void vxm_answer_box(int answer) { g_box_answers.push_back(answer); }
// Null scripts a cancel. The flag is kept apart from the text so that an empty path can still be
// told from a cancel.
void vxm_answer_dialog(const char *path)
{
    g_dialog_given.push_back(path ? 1 : 0);
    g_dialog_answers.push_back(path ? path : "");
}
void vxm_answer_sentence(const char *gbk) { g_sentences.push_back(gbk ? gbk : ""); }
const std::vector<VxmBox> &vxm_boxes() { return g_boxes; }
const std::vector<VxmPost> &vxm_posts() { return g_posts; }
void vxm_clear_log()
{
    g_boxes.clear();
    g_posts.clear();
    g_started.clear();
}
void vxm_set_time(const VxTime &t) { g_time = t; }
const std::vector<std::string> &vxm_started() { return g_started; }
void vxm_set_work_area(int l, int t, int r, int b)
{
    g_work[0] = l;
    g_work[1] = t;
    g_work[2] = r;
    g_work[3] = b;
}
// With nothing scripted the output string is left as it was.
int vxm_take_sentence(std::string *gbk)
{
    if (g_sentences.empty()) return 0;
    *gbk = g_sentences.front();
    g_sentences.pop_front();
    return 1;
}

// the input box answers with the next scripted sentence; none scripted = cancel
int vxs_ask_sentence(vx_hwnd owner, const char *caption, std::string *gbk_out) { return vxm_take_sentence(gbk_out); }

void vxm_set_dialog_handler(std::function<int(int which, void *data)> handler)
{
    g_dialog_handler = std::move(handler);
}
const std::vector<int> &vxm_dialogs() { return g_dialog_log; }

int vxs_dialog(vx_hwnd, int which, void *data)
{
    // Logged before the handler runs, so a dialog opened from within the handler comes later in
    // the log. Without a handler the result is 0.
    g_dialog_log.push_back(which);
    return g_dialog_handler ? g_dialog_handler(which, data) : 0;
}

// ---- windows and controls --------------------------------------------------
int vxs_is_window(vx_hwnd w) { return live(w) != nullptr; }

vx_hwnd vxs_child_by_id(vx_hwnd parent, int id)
{
    VxmCtrl *p = live(parent);
    if (!p) return nullptr;
    auto kids = g_kids_by_id.find(p);
    if (kids == g_kids_by_id.end()) return nullptr;
    auto same = kids->second.find(id);
    if (same == kids->second.end()) return nullptr;
    // the first made of the live ones, as a scan in creation order finds it
    for (VxmCtrl *c : same->second)
        if (c->alive) return c;
    return nullptr;
}

vx_hwnd vxs_parent(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    return c ? c->parent : nullptr;
}

int vxs_ctrl_id(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    return c ? c->id : 0;
}

int vxs_class_name(vx_hwnd w, char *buf, int size)
{
    VxmCtrl *c = live(w);
    if (!c || size <= 0) return 0;
    snprintf(buf, (size_t)size, "%s", c->cls.c_str());
    // The length is taken from the buffer, since snprintf may have cut a name that was too long.
    return (int)strlen(buf);
}

vx_hwnd vxs_create_control(vx_hwnd parent, const char *cls, const char *text, unsigned style, unsigned exstyle, int x,
                           int y, int w, int h, int id)
{
    if (!live(parent)) return nullptr;
    // With a budget of 3 and three live windows the next control is refused with null; destroying
    // one makes room again. A budget of 0 turns the test off.
    if (g_window_budget && g_windows_live >= g_window_budget) return nullptr;
    auto c = std::make_unique<VxmCtrl>();
    c->id = id;
    c->cls = cls ? cls : "";
    c->text = text ? text : "";
    c->style = style;
    c->exstyle = exstyle;
    c->x = x;
    c->y = y;
    c->w = w;
    c->h = h;
    c->parent = static_cast<VxmCtrl *>(parent);
    return keep(std::move(c));
}

// A window already dead is skipped by live, so g_windows_live drops once for each window however
// often it is destroyed. The recursion takes grandchildren along too.
void vxs_destroy(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    if (!c) return;
    // Marked dead before its children are visited; the record itself stays in g_all and in its
    // parent's lists, where readers skip it.
    c->alive = false;
    g_windows_live--;
    // children go with their parent, as with real windows
    auto it = g_kids.find(c);
    if (it == g_kids.end()) return;
    std::vector<VxmCtrl *> kids = it->second;
    for (VxmCtrl *k : kids)
        if (k->alive) vxs_destroy(k);
}

int vxs_get_text(vx_hwnd w, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    VxmCtrl *c = live(w);
    if (!c) return 0;
    // as the Win32 seam: cut before a character that does not fit
    size_t n = gbk_cut_len(c->text.data(), c->text.size(), (size_t)size - 1);
    memcpy(buf, c->text.data(), n);
    buf[n] = 0;
    return (int)n;
}

int vxs_set_text(vx_hwnd w, const char *text)
{
    VxmCtrl *c = live(w);
    if (!c) return 0;
    c->text = text ? text : "";
    return 1;
}

int vxs_get_check(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    return c ? c->check : 0;
}

void vxs_set_check(vx_hwnd w, int checked)
{
    if (VxmCtrl *c = live(w)) c->check = checked;
}

unsigned vxs_get_style(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    return c ? c->style : 0;
}

void vxs_set_style(vx_hwnd w, unsigned style)
{
    if (VxmCtrl *c = live(w)) c->style = style;
}

void vxs_place_after(vx_hwnd w, vx_hwnd after)
{
    VxmCtrl *c = live(w);
    // Placing a window after itself is refused: once erased it would not be found, and it would
    // jump to the front.
    if (!c || !c->parent || c == after) return;
    std::vector<VxmCtrl *> &kids = g_kids[c->parent];
    auto at = std::find(kids.begin(), kids.end(), c);
    if (at == kids.end()) return;
    kids.erase(at);
    // Searched only after the erase, which invalidates earlier iterators. With children A, B, C,
    // placing C after A gives A, C, B; a null or unknown neighbour puts C first.
    auto to = after ? std::find(kids.begin(), kids.end(), static_cast<VxmCtrl *>(after)) : kids.end();
    kids.insert(to == kids.end() ? kids.begin() : to + 1, c);
}

void vxs_move(vx_hwnd w, int x, int y, int cx, int cy)
{
    if (VxmCtrl *c = live(w)) {
        c->x = x;
        c->y = y;
        c->w = cx;
        c->h = cy;
    }
}

// The caller owns the font and gives it back through vxs_font_free. Fonts are not in g_all, so
// vxm_reset does not free them.
void *vxs_font_create(const char *face, int height) { return new Font{face ? face : "", height}; }
void vxs_font_free(void *font) { delete static_cast<Font *>(font); }
int vxm_font_height(void *font) { return font ? static_cast<Font *>(font)->height : 0; }
std::string vxm_font_face(void *font) { return font ? static_cast<Font *>(font)->face : ""; }
void vxs_set_font(vx_hwnd w, void *font)
{
    // Only the pointer is stored, so the font must outlive its use by the control.
    if (VxmCtrl *c = live(w)) c->font = font;
}
void vxs_set_redraw(vx_hwnd w, int on)
{
    if (VxmCtrl *c = live(w)) c->redraw = on;
}
void vxs_redraw_all(vx_hwnd) {}
void vxs_subclass_children(vx_hwnd) {}
void vxs_invalidate(vx_hwnd, int) {}
int vxs_children(vx_hwnd parent, std::vector<vx_hwnd> *out)
{
    // Emptied before the parent is checked, so a dead parent leaves no old entries behind.
    out->clear();
    if (!live(parent)) return 0;
    for (VxmCtrl *c : vxm_children(parent)) out->push_back(c);
    return (int)out->size();
}
void vxs_set_title(vx_hwnd w, const char *text) { vxs_set_text(w, text); }

int vxs_window_rect(vx_hwnd w, int rect[4])
{
    VxmCtrl *c = live(w);
    if (!c) return 0;
    // Position and size become edges: x 10 and w 100 give left 10 and right 110. No offset of the
    // parent is added.
    rect[0] = c->x;
    rect[1] = c->y;
    rect[2] = c->x + c->w;
    rect[3] = c->y + c->h;
    return 1;
}

int vxs_is_minimized(vx_hwnd w)
{
    VxmCtrl *c = live(w);
    return c ? c->minimized : 0;
}

int vxs_client_size(vx_hwnd w, int *cx, int *cy)
{
    VxmCtrl *c = live(w);
    // No frame or title bar is modelled, so the client size is the full stored size.
    if (!c) return 0;
    *cx = c->w;
    *cy = c->h;
    return 1;
}

int vxs_scroll_pos(vx_hwnd w, int bar, int *pos)
{
    VxmCtrl *c = live(w);
    // The index is checked before it reaches the arrays. A bar that does not exist gives 0 and
    // leaves pos unchanged.
    if (!c || bar < 0 || bar > 1 || !c->has_scroll[bar]) return 0;
    *pos = c->scroll_pos[bar];
    return 1;
}

void vxs_set_scroll(vx_hwnd w, int bar, int min, int max, int page, int pos)
{
    VxmCtrl *c = live(w);
    if (!c || bar < 0 || bar > 1) return;
    // Setting a range also makes the bar exist, so vxs_scroll_pos succeeds from then on.
    c->has_scroll[bar] = 1;
    c->scroll_min[bar] = min;
    c->scroll_max[bar] = max;
    c->scroll_page[bar] = page;
    c->scroll_pos[bar] = pos;
}

void vxs_post(vx_hwnd w, unsigned msg, uintptr_t wparam, intptr_t lparam)
{
    // Posts are recorded and not delivered. The window is not checked, so a post to a destroyed
    // one shows up in the log as well.
    g_posts.push_back(VxmPost{w, msg, wparam, lparam});
}

// The size is taken from g_work because rect is a mere pointer here.
void vxs_work_area(int rect[4]) { memcpy(rect, g_work, sizeof g_work); }

// ---- user interaction ------------------------------------------------------
int vxs_msgbox(vx_hwnd, const char *text, const char *caption, unsigned flags)
{
    int answer;
    if (!g_box_answers.empty()) {
        answer = g_box_answers.front();
        g_box_answers.pop_front();
    } else {
        // The low four bits select the buttons and the icon flags lie above them, so a Yes/No box
        // with an icon is still answered Yes by default.
        unsigned kind = flags & 0xF;
        answer = (kind == VX_MB_YESNO || kind == VX_MB_YESNOCANCEL) ? VX_IDYES : VX_IDOK;
    }
    // Stored after the answer is settled, so the log shows what the caller got.
    g_boxes.push_back(VxmBox{text ? text : "", caption ? caption : "", flags, answer});
    return answer;
}

static std::string g_dialog_proposed;
const std::string &vxm_dialog_proposed() { return g_dialog_proposed; }

int vxs_file_dialog(vx_hwnd, int, const char *, const char *, char *path, int size)
{
    // The starting path is kept before the answer overwrites the same buffer.
    g_dialog_proposed = path ? path : "";
    if (g_dialog_answers.empty()) return 0;
    std::string p = g_dialog_answers.front();
    int given = g_dialog_given.front();
    g_dialog_answers.pop_front();
    g_dialog_given.pop_front();
    // The answer is already used up at this point, so a cancel or a path that does not fit does
    // not return for the next dialog. With size 260 the longest accepted path has 259 bytes.
    if (!given || (int)p.size() >= size) return 0;
    memcpy(path, p.c_str(), p.size() + 1);
    return 1;
}

int vxs_folder_dialog(vx_hwnd owner, const char *, char *path, int size)
{
    // Folder and file dialogs draw on one queue, so answers must be scripted in the order the
    // dialogs open, whatever their kind.
    return vxs_file_dialog(owner, 0, nullptr, nullptr, path, size);
}

// ---- clock and processes -----------------------------------------------------
void vxs_local_time(VxTime *t)
{
    if (g_time.year) {
        *t = g_time;
        return;
    }
    // struct tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year
    // 2024, month 1.
    time_t now = time(nullptr);
    struct tm lt;
#ifdef _WIN32
    // The two functions take their arguments in opposite order.
    localtime_s(&lt, &now);
#else
    localtime_r(&now, &lt);
#endif
    *t = VxTime{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, lt.tm_hour, lt.tm_min, lt.tm_sec, lt.tm_wday};
}

int vxs_local_time_ms(VxTime *t)
{
    vxs_local_time(t);
    // A fixed clock has no milliseconds, so scripted times repeat exactly.
    if (g_time.year) return 0;
    using namespace std::chrono;
    return (int)(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000);
}

int vxs_start_process(const char *cmdline, const char *)
{
    std::string line = cmdline ? cmdline : "";
    // Logged before the verdict, so a start that is reported as failed is listed too. No process
    // is run.
    g_started.push_back(line);
    return start_allowed(line);
}

int vxs_shell_open(const char *target)
{
    // The "open:" mark tells shell opens from process starts in the shared log, and vxm_fail_start
    // can use it to make them fail.
    std::string line = std::string("open:") + (target ? target : "");
    g_started.push_back(line);
    return start_allowed(line);
}

int vxs_system_dir(char *buf, int size)
{
    // A directory that does not fit together with its terminator gives 0 and leaves buf untouched.
    if (!buf || size <= 0 || (int)g_system_dir.size() >= size) return 0;
    memcpy(buf, g_system_dir.c_str(), g_system_dir.size() + 1);
    return 1;
}

int vxs_mapi_send_mail(vx_hwnd, const char *subject, const char *body, const char *path, const char *name)
{
    if (g_mapi_result == -1) return -1;
    g_mails.push_back(VxmMail{subject ? subject : "", body ? body : "", path ? path : "", name ? name : ""});
    return g_mapi_result;
}

// ---- clipboard and registry ------------------------------------------------
int vxs_clipboard_set_text(const std::u16string &text)
{
    // A busy clipboard refuses the change and keeps both its text and its file block.
    if (g_clip_busy) return 0;
    g_clip = text;
    g_clip_block.clear();
    return 1;
}
int vxs_clipboard_get_text(std::u16string *text)
{
    *text = g_clip;
    return !g_clip.empty();
}
int vxs_clipboard_set_files(const std::vector<std::string> &paths)
{
    if (g_clip_busy) return 0;
    std::string block = drop_files_block(paths);
    // Checked before anything is stored, so a list that yields no block leaves the earlier content
    // in place.
    if (block.empty()) return 0;
    g_clip_block = block;
    g_clip.clear();
    return 1;
}

int vxs_reg_read(int root, const char *key, const char *value, char *buf, int size)
{
    // Root, key and value name are joined into one map key: root 1, "Software\App" and "Dir" give
    // "1\Software\App\Dir". vxs_reg_write must build it the same way. A null value name and an
    // empty one meet in the same entry.
    auto it = g_reg.find(std::to_string(root) + "\\" + key + "\\" + (value ? value : ""));
    if (it == g_reg.end() || (int)it->second.size() >= size) return 0;
    memcpy(buf, it->second.c_str(), it->second.size() + 1);
    return 1;
}

int vxs_reg_write(int root, const char *key, const char *value, const char *data, int)
{
    // A second write to the same name replaces the first, and null data is stored as an empty
    // string.
    g_reg[std::to_string(root) + "\\" + key + "\\" + (value ? value : "")] = data ? data : "";
    return 1;
}
