// 修改成组名称: one sentence renames the option cells of the rows it names;
// a longer list turns the empty labels right of the group into new options.
// Works in place (no rebuild) and records one undo step.
#include "group_rename.h"
#include "../base/limits.h"
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "voice_fill.h"
#include "../base/gbk.h"
#include "../doc/cellctl.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../edit/groups.h"
#include "../model/family.h"

int g_vgLog = 0;
// A sentence in here replaces the question to the user and silences the message boxes; an empty
// string means an interactive run.
char g_vgAuto[512];

// The order of this list does not matter, since vg_parse takes the earliest match and, at the same
// place, the longest.
static const char *const SEPS[] = {
    "按我这个最新的名单来",
    "按我最新名单来",
    "按我这个最新名单",
    "按最新的名单来",
    "按最新名单来",
    "按这个名单来",
    "按最新名单",
    "最新名单",
    "名单改成",
    "名单换成",
    "改成",
    "换成",
    "改为",
    "变更为",
    "替换成",
    "按",
    "是",
    ":",
    "：",
};
static const char *const TAILS[] = {"这一组", "这个组", "这组", "的名单", "名单", "控件", "名称", "按钮", "选项"};
// The first match is used, so "名单是" must stand before "名单"; the other way round "名单是张三" would
// leave "是张三".
static const char *const PRE[] = {"分别是", "名单是", "如下", "就是", "这些", "以下", "名单"};

// VG_KEY_MAX and VG_NAME_MAX count bytes, so 79 holds 39 two-byte characters; the other two count
// entries.
enum { VG_KEY_MAX = 100, VG_NAMES_MAX = 64, VG_NAME_MAX = 79, VG_CELLS_MAX = 64 };

// ---- GBK helpers on character boundaries ---------------------------------

// 1 when byte offset `off` of s starts a character
static int boundary_at(const char *s, size_t off)
{
    // Only a walk from the start can tell, because a GBK trail byte may look like a lead byte or
    // an ASCII character. A step that lands past off means off lies inside a character.
    size_t left = strlen(s), at = 0;
    while (at < off && at < left) at += gbk_char_len(s + at, left - at);
    return at == off;
}

// first occurrence of p in s starting on a character, or -1
static long find_at(const char *s, const char *p)
{
    size_t n = strlen(p), left = strlen(s);
    if (!n) return -1;
    // Compares at character starts only; otherwise the second half of one character and the first
    // half of the next could pass for a match.
    for (size_t at = 0; at + n <= left;) {
        if (memcmp(s + at, p, n) == 0) return (long)at;
        size_t step = gbk_char_len(s + at, left - at);
        if (!step) break;
        at += step;
    }
    return -1;
}

static int starts_with(const char *s, const char *p) { return strncmp(s, p, strlen(p)) == 0; }

static std::string cut(const std::string &s, size_t max_bytes)
{
    return s.substr(0, gbk_cut_len(s.c_str(), s.size(), max_bytes));
}

void vg_trim(char *s) { gops_trim(s); }

// vg_trim shortens the C string in place but not the std::string's size, so the result is rebuilt
// up to the terminator.
static std::string trimmed(const std::string &s)
{
    std::string t = s;
    vg_trim(&t[0]);
    return std::string(t.c_str());
}

int vg_endswith(const char *s, const char *tail)
{
    size_t n = strlen(s), m = strlen(tail);
    // Equal bytes are not enough: the tail must also begin on a character, or the chop would leave
    // half of one. An empty tail does not match.
    return m && m <= n && memcmp(s + n - m, tail, m) == 0 && boundary_at(s, n - m);
}

int vg_chop_tail(char *s, const char *tail)
{
    if (!vg_endswith(s, tail)) return 0;
    s[strlen(s) - strlen(tail)] = 0;
    return 1;
}

// Turns the two-byte marks into one ASCII byte in place. The output cannot outgrow the input, so
// out stays at or behind p: "张三、李四" shrinks from 10 bytes to 9.
void vg_norm_seps(char *s)
{
    static const char *const commas[] = {"　", "、", "，", "；"};
    char *out = s;
    size_t left = strlen(s);
    for (const char *p = s; *p;) {
        size_t n = gbk_char_len(p, left);
        char rep = 0;
        if (n == 2) {
            for (const char *c : commas)
                if (memcmp(p, c, 2) == 0) rep = ',';
            if (memcmp(p, "：", 2) == 0) rep = ':';
        }
        if (rep)
            *out++ = rep;
        else
            for (size_t k = 0; k < n; k++) *out++ = p[k];
        p += n;
        left -= n;
    }
    *out = 0;
}

// Picks up a leading symbol so that a renamed option keeps it: "□ 张三" gives "□ ", and a text that
// starts otherwise gives an empty marker. A buffer of 4 holds symbol, space and terminator.
void vg_marker_prefix(const char *text, char *marker, int size)
{
    if (size <= 0) return;
    marker[0] = 0;
    const unsigned char *t = (const unsigned char *)(text ? text : "");
    // 0xA1 is the lead byte of GBK's first symbol row. The checks run left to right, so an empty
    // or one-byte text is not read past its terminator.
    if (t[0] != 0xA1 || !gbk_trail(t[1]) || size < 3) return;
    marker[0] = (char)t[0];
    marker[1] = (char)t[1];
    marker[2] = 0;
    if (t[2] == ' ' && size >= 4) marker[2] = ' ', marker[3] = 0;
}

// ---- trace and messages ----------------------------------------------------------

void vg_logs(const char *fmt, ...)
{
    // Returns before any formatting, so calls cost little while tracing is off.
    if (!g_vgLog) return;
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    char dir[VX_PATH_MAX];
    FILE *f = nullptr;
    // The temp folder is tried first, then the current one. The file is opened and closed for each
    // line, so earlier lines are already written out if a later step fails.
    if (vxs_temp_dir(dir, sizeof dir) > 0) {
        std::string path = std::string(dir) + "vexto_vg.log";
        f = vxs_fopen(path.c_str(), "a");
    }
    if (!f) f = vxs_fopen("vexto_vg.log", "a");
    if (!f) return; // a trace that cannot be written is dropped
    fprintf(f, "%s\n", line);
    fclose(f);
}

// An automatic run must not wait on a box, so there the text goes to the trace alone.
static void vg_show(vx_hwnd main, const std::string &text)
{
    if (g_vgLog) vg_logs("MSG: %s", text.c_str());
    if (!g_vgAuto[0]) vxs_msgbox(main, text.c_str(), "修改成组名称", VX_MB_OK | VX_MB_ICONINFORMATION);
}

// ---- the sentence -------------------------------------------------------------

static int is_split_char(char c) { return c == ' ' || c == ',' || c == ';' || c == '/' || c == '|' || c == '\t'; }

// Normalises the marks, skips those in front, then cuts at separators: "：张三、李四" becomes ":张三,李四"
// and yields 张三 and 李四. Order and duplicates are kept, because names are matched to cells by
// position.
static void split_names(std::string list, std::vector<std::string> *names)
{
    list = trimmed(list);
    vg_norm_seps(&list[0]);
    list = std::string(list.c_str());
    size_t a = 0;
    while (a < list.size() && strchr(":,; /", list[a])) a++;
    // s points into list, so list must not change from here on.
    const char *s = list.c_str() + a;
    size_t left = strlen(s);
    for (size_t at = 0; at < left && names->size() < VG_NAMES_MAX;) {
        while (at < left && is_split_char(s[at])) at++;
        size_t start = at;
        while (at < left) {
            size_t n = gbk_char_len(s + at, left - at);
            // Only a one-byte character may split: the code of "|" is also a valid GBK trail byte,
            // and testing single bytes would tear such characters apart.
            if (n == 1 && is_split_char(s[at])) break;
            at += n;
        }
        std::string name = trimmed(std::string(s + start, at - start));
        for (const char *p : PRE)
            if (starts_with(name.c_str(), p)) {
                // One lead word at most is removed. A piece that was nothing but a lead word is
                // empty now and gets dropped below.
                name = trimmed(name.substr(strlen(p)));
                break;
            }
        if (!name.empty()) names->push_back(cut(name, VG_NAME_MAX));
    }
}

// Both widths are listed, since the row name is compared without going through vg_norm_seps.
static const char *const KEY_MARKS[] = {",", "，", ":", "：", "、", ";", "；"};

// cuts one comma or colon off the end; 1 when it did
static int chop_mark(char *s)
{
    for (const char *m : KEY_MARKS)
        if (vg_chop_tail(s, m)) return 1;
    return 0;
}

// Splits the sentence into a row name and a list of names. The key stays empty when no separator
// is found or the sentence begins with one; voice_group_ui then looks for a row label at the start
// of the text.
void vg_parse(const char *sentence, VgParse *out)
{
    char in[512];
    gbk_copy(in, sizeof in, sentence ? sentence : "");
    vg_trim(in);
    out->in = in;
    out->key.clear();
    out->names.clear();
    long pos = -1;
    size_t plen = 0;
    for (const char *sep : SEPS) {
        long at = find_at(in, sep);
        if (at < 0) continue;
        // In "销售改成：张三" 改成 at byte 4 beats the colon at byte 8, and split_names skips the colon
        // left over. In "销售按最新名单来：张三" three separators start at byte 4 and the longest, "按最新名单来",
        // wins.
        if (pos < 0 || at < pos || (at == pos && strlen(sep) > plen)) pos = at, plen = strlen(sep);
    }
    std::string list = in;
    if (pos > 0) {
        char key[VG_KEY_MAX + 1];
        // The length limit affects the key alone; the list is taken from behind the full
        // separator, however long the row name was.
        size_t n = gbk_cut_len(in, (size_t)pos, VG_KEY_MAX);
        memcpy(key, in, n);
        key[n] = 0;
        list = std::string(in + pos + plen);
        vg_trim(key);
        char *k = key;
        for (const char *lead : {"请把", "请将", "把", "将"})
            if (starts_with(k, lead)) k += strlen(lead);
        // Endings can be stacked, and one pass tests each only once: "销售这组的名单" loses "的名单" in the
        // first pass and "这组" in the second.
        for (int pass = 0; pass < 3; pass++)
            for (const char *t : TAILS) vg_chop_tail(k, t);
        vg_trim(k);
        // 「销售，改成…」: the mark before the separator is no part of the row name
        while (chop_mark(k)) vg_trim(k);
        out->key = k;
    }
    split_names(list, &out->names);
}

// the text s begins with label, ASCII letters compared without case
static int begins_with_label(const char *s, const char *label)
{
    // Goes character by character so that case is folded only in one-byte characters; a trail byte
    // in the range of A to Z must be compared exactly. An empty label would match, which the
    // caller rules out.
    size_t n = strlen(label), left = strlen(s);
    if (n > left) return 0;
    for (size_t at = 0; at < n;) {
        size_t step = gbk_char_len(s + at, left - at);
        if (step == 1) {
            char a = s[at], b = label[at];
            if (a >= 'A' && a <= 'Z') a = (char)(a - 'A' + 'a');
            if (b >= 'A' && b <= 'Z') b = (char)(b - 'A' + 'a');
            if (a != b) return 0;
        } else if (at + step > n || memcmp(s + at, label + at, step) != 0) {
            return 0;
        }
        at += step;
    }
    return 1;
}

static std::string row_label(int r)
{
    char lab[128];
    fam_row_label(r, lab, sizeof lab);
    vg_trim(lab);
    return lab;
}

// ---- cells and controls ---------------------------------------------------------

static vx_hwnd control_of(int id)
{
    // Asks the canvas first and falls back on panniu. The bound spans both id ranges, buttons from
    // 0 and text boxes from id_q, and g_slots keeps the index inside the table.
    if (id < 0) return nullptr;
    vx_hwnd w = hwndCanvas ? vxs_child_by_id(hwndCanvas, id) : nullptr;
    if (!w && panniu && id < 2 * initial.id_q + 2 && id < g_slots && vxs_is_window(panniu[id])) w = panniu[id];
    return w;
}

// Changes the model's text together with what the button and the text box show. If no memory is
// available it returns with the old label untouched everywhere.
void vg_set_label(win *cell, const char *name, const char *marker)
{
    std::string text = std::string(marker ? marker : "") + (name ? name : "");
    // fresh storage of the text's own size: never written past, whatever it held
    size_t size = text.size() + 2 > 16 ? text.size() + 2 : 16;
    // The old text is freed only after the new block is filled. The size is at least 16 bytes: an
    // 8-byte text gets 16, a 20-byte text 22.
    char *d = (char *)malloc(size);
    if (!d) return;
    memcpy(d, text.c_str(), text.size() + 1);
    free(cell->text);
    cell->text = d;
    cell->text_len = (int32_t)text.size();
    cell->used = 1;
    // an option's button carries no text (the name is in its text box beside
    // it): text on the narrow button would show as clipped scraps
    vx_hwnd m = control_of(cell->number);
    if (m && ctrl_id_of(cell) == cell->number) {
        vxs_set_text(m, d);
        vxs_invalidate(m, 1);
    }
    // A cell's text box has the id id_q + number: with 40 cells, cell 7 has box 47.
    vx_hwnd box = control_of(initial.id_q + cell->number);
    if (box) {
        char prev[512];
        read_ctrl_text(box, prev, sizeof prev);
        vxs_set_text(box, d);
        vxs_invalidate(box, 1);
        vg_logs("  SET slot=%d [%s] -> [%s]", cell->number, prev, d);
    } else {
        vg_logs("  SET slot=%d 找不到文字框", cell->number);
    }
}

void vg_calc_rect(win *cell)
{
    // Takes the smaller of the form's count and the array's capacity, so the layout reads no width
    // or height that is absent. A cell outside keeps its old rectangle.
    int rows = initial.mm_y_s < g_mm_y_cap ? initial.mm_y_s : g_mm_y_cap;
    int cols = initial.mm_s < g_mm_cap ? initial.mm_s : g_mm_cap;
    if (!mm || !mm_y || cell->i < 0 || cell->i >= rows || cell->j < 0 || cell->j >= cols) return;
    cell_layout_rect(cell, cell_left_pad(pwd, initial.id_q, 1));
}

// ---- the command ------------------------------------------------------------------

struct RowResult {
    int changed = 0, added = 0;
};

// Collects the row's on/off cells, settles on one family, renames its cells from left to right and
// turns empty cells further right into options for the names left over. The caller redraws and
// commits, so several rows share one undo step.
static RowResult rename_row(int r, const VgParse &p, std::string *example)
{
    RowResult res;
    std::vector<win *> cells;
    std::vector<int> cols;
    for (int c = 1; c < g_cols && (int)cells.size() < VG_CELLS_MAX; c++) {
        win *w = g_table[r][c];
        if (w && is_on_off(w)) cells.push_back(w), cols.push_back(c);
    }
    if (cells.empty()) return res;
    int f1 = cells[0]->fam, f2 = -1, n1 = 0, n2 = 0;
    for (win *w : cells)
        if (w->fam != f1) {
            f2 = w->fam;
            break;
        }
    for (win *w : cells) n1 += w->fam == f1, n2 += f2 >= 0 && w->fam == f2;
    // Two families at most are weighed, and a tie goes to the first. With families 5, 5, 8, 8, 8
    // the counts are 2 and 3, so 8 is kept and the cells of 5 stay as they are.
    int keep = f2 >= 0 && n2 > n1 ? f2 : f1;
    vg_logs("  FAM nc=%d f1=%d f2=%d cnt1=%d cnt2=%d", (int)cells.size(), f1, f2, n1, n2);
    std::vector<win *> kept;
    int lastCol = 0;
    for (size_t k = 0; k < cells.size(); k++)
        if (cells[k]->fam == keep) kept.push_back(cells[k]), lastCol = cols[k];
    vg_logs("  FAMA nc_after=%d", (int)kept.size());

    char marker[4];
    // The first kept cell's marker is used for the whole group, the added options included.
    vg_marker_prefix(kept[0]->text, marker, sizeof marker);
    int fam = kept[0]->fam;
    int check = strcmp(kept[0]->type, "C") == 0;
    // With four cells and three names, three cells change and the fourth keeps its label.
    size_t n = kept.size() < p.names.size() ? kept.size() : p.names.size();
    for (size_t k = 0; k < n; k++) {
        // Copied before the call, because vg_set_label frees the old text.
        std::string old = kept[k]->text ? kept[k]->text : "";
        vg_set_label(kept[k], p.names[k].c_str(), marker);
        res.changed++;
        // Up to three pairs per row go into the closing message, and none are added once it has
        // passed 299 bytes.
        if (k < 3 && example->size() <= 299) *example += old + "→" + p.names[k] + "  ";
    }
    // more names than cells: the empty labels right of the group become options
    size_t next = kept.size();
    win *last = kept.back();
    for (int c = lastCol + 1; c < g_cols && next < p.names.size(); c++) {
        win *w = g_table[r][c];
        // Only an empty S cell without a control may become an option; others are stepped over, so
        // the new options need not be adjacent.
        if (!w || (w->text && w->text[0]) || strcmp(w->type, "S") != 0 || control_of(w->number)) continue;
        // Type and style describe the same kind and must change together; the group's first cell
        // decides between check box and radio.
        strcpy(w->type, check ? "C" : "R");
        w->style = check ? K_C : K_R;
        w->status = 0; // a new option starts unticked
        // The group number comes from the cell's own number, while the family is the one shared
        // with the renamed cells.
        w->group = w->number + 1;
        w->fam = fam;
        if (w->w < 1) w->w = 1;
        if (w->h < 1) w->h = last->h;
        vg_set_label(w, p.names[next].c_str(), marker);
        vg_calc_rect(w);
        if (hwndCanvas) {
            // The flag is raised for this one creatID call and lowered at once, so controls
            // created later are not affected.
            g_force_join_group = 1;
            creatID(hwndCanvas, w, nullptr);
            g_force_join_group = 0;
        }
        // The label was set before creatID ran, when the box might not yet exist, so its text is
        // set again here.
        if (vx_hwnd box = control_of(initial.id_q + w->number)) vxs_set_text(box, w->text);
        next++;
        res.added++;
    }
    return res;
}

// Gets the sentence, parses it, renames the matching rows and reports. Each failure up to the row
// search returns before the form is marked modified or an undo step is committed.
void voice_group_ui(vx_hwnd main)
{
    vg_logs("---- 修改成组名称 %s ----", "begin");
    if (initial.id_q <= 0 || !pwd || !g_table) return vg_show(main, "先打开一张表。");
    if (g_vgAuto[0]) {
        // The automatic sentence goes into the same buffer the question fills, so both ways share
        // the code below.
        gbk_copy(g_voiceText, sizeof g_voiceText, g_vgAuto);
    } else {
        gbk_copy(g_voiceCap, sizeof g_voiceCap, "修改成组名称 —— 说：组名 + 最新的名单");
        int ok = voice_ask(main);
        // The caption is emptied right after the question, so it does not linger for the next user
        // of voice_ask. A cancel ends silently; confirming an empty box gets a message.
        g_voiceCap[0] = 0;
        if (!ok) return;
        if (!g_voiceText[0])
            return vg_show(main, "没收到文字（输入框是空的）。\n请重新点「编辑 → 修改成组名称」，在里面打字再确定。");
    }
    vg_logs("INPUT=[%s]", g_voiceText);
    VgParse p;
    vg_parse(g_voiceText, &p);
    const char *in = p.in.c_str();
    if (p.key.empty()) {
        // 「销售 张三，李四」: the row label at the start of the sentence
        // a label that ends with a colon is said without it
        std::string best;
        // The longest fitting label wins: with rows "销售" and "销售部", the sentence "销售部 张三" picks
        // "销售部" whatever the row order. The label must be shorter than the sentence, so something
        // is left for the names.
        for (int r = 1; r < g_rows; r++) {
            std::string lab = row_label(r);
            std::string bare = lab;
            while (chop_mark(&bare[0])) vg_trim(&bare[0]);
            // chop_mark and vg_trim only moved the terminator; the assignment brings the string's
            // size in line with it.
            bare = bare.c_str();
            for (const std::string &l : {lab, bare})
                if (!l.empty() && l.size() < p.in.size() && l.size() > best.size() && begins_with_label(in, l.c_str()))
                    best = l;
        }
        if (!best.empty()) {
            p.key = best;
            // The first parse took the row label for part of the names, so the list is built anew
            // from the text behind the label.
            p.names.clear();
            split_names(p.in.substr(best.size()), &p.names);
        }
    }
    if (p.key.empty())
        return vg_show(main,
                       "没说清是哪一组。\n\n你输入的是：" + p.in +
                           "\n\n三种说法都行：\n① 销售：张三、李四、王五\n② 销售，改成：张三、李四\n③ 销售 张三、李四");
    vg_logs("PARSE in=[%s] gk=[%s] ni=%d", in, p.key.c_str(), (int)p.names.size());
    for (size_t k = 0; k < p.names.size() && k < 12; k++) vg_logs("  item=[%s]", p.names[k].c_str());
    if (p.names.empty()) return vg_show(main, "没听出名单。\n请这样说：销售按我这个最新的名单来：张三、李四、王五");

    int hit = 0, changed = 0, added = 0;
    std::string example;
    // The search does not stop at the first match: each matching row with options receives the
    // same list from its first name on.
    for (int r = 1; r < g_rows; r++) {
        std::string lab = row_label(r);
        if (!gops_label_matches(lab.c_str(), p.key.c_str())) continue;
        vg_logs("ROW %d lab=[%s] gk=[%s] matched", r, lab.c_str(), p.key.c_str());
        int had = 0;
        for (int c = 1; c < g_cols; c++)
            if (g_table[r][c] && is_on_off(g_table[r][c])) had = 1;
        // A row that matches by label but holds no on/off cell is no hit, so a sentence naming
        // only such rows ends in the message below.
        if (!had) continue;
        RowResult res = rename_row(r, p, &example);
        changed += res.changed;
        added += res.added;
        hit++;
    }
    vg_logs("RESULT hit=%d changed=%d", hit, changed);
    if (!hit) {
        std::string labels;
        for (int r = 1; r < g_rows; r++) {
            std::string lab = row_label(r);
            if (lab.empty()) continue;
            std::string more = labels.empty() ? lab : labels + "、" + lab;
            // The list stops before a label that would take it past 596 bytes, so no label is
            // shown in part.
            if (more.size() > 596) break;
            labels = more;
        }
        return vg_show(
            main, "表里没有叫「" + p.key + "」的这一组。\n\n你输入的是：" + p.in + "\n\n表里读到的行标签：\n" + labels);
    }
    g_modified = 1;
    undo_commit();
    // Subclassing and placing are needed only when controls were created; a plain rename gets by
    // with the redraw.
    if (added && hwndCanvas) {
        vxs_subclass_children(hwndCanvas);
        MoveAllControlsByScale(hwndCanvas);
    }
    if (hwndCanvas) vxs_redraw_all(hwndCanvas);
    std::string msg = "已换成：";
    for (size_t k = 0; k < p.names.size() && k < 12; k++) msg += (k ? "、" : "") + p.names[k];
    if (added) {
        char buf[64];
        snprintf(buf, sizeof buf, "\n（名单多，补建了 %d 个格子）", added);
        msg += buf;
    }
    if (!example.empty()) msg += "\n例：" + example;
    if (!changed && !added) msg += "\n注意：这一组一个格子都没改成，请把这条提示截图发我。";
    vg_show(main, msg);
}

// ---- start-up hooks ---------------------------------------------------------------

static void vg_debug_kind(vx_hwnd main, const char *value)
{
    char buf[300];
    gbk_copy(buf, sizeof buf, value);
    char label[200];
    gbk_copy(label, sizeof label, buf);
    int check = 0;
    if (const char *colon = gbk_find_byte(label, ':')) {
        // "销售:1" gives the label 销售 and check 1; without a colon, or with another character after
        // it, check stays 0.
        check = colon[1] == '1';
        label[colon - label] = 0;
    }
    vg_logs("=== KIND [%s] toCheck=%d", label, check);
    int hit = row_change_kind(main, label, check);
    vg_logs("KIND hit=%d", hit);
    for (int r = 1; r < g_rows; r++) {
        if (!gops_label_matches(row_label(r).c_str(), label)) continue;
        for (int c = 0; c < g_cols; c++) {
            // Cells lie row by row in pwd: with 6 columns, row 2 and column 3 is slot 15.
            win *w = pwd[r * g_cols + c];
            if (!w || !is_option(w)) continue;
            vx_hwnd b = control_of(w->number);
            // chk is -1 when the cell has no control; otherwise st and chk put the model's state
            // beside the button's.
            vg_logs("  cell c=%d type=%s st=%d chk=%d p=[%s]", c, w->type, w->status, b ? vxs_get_check(b) : -1,
                    w->text ? w->text : "");
        }
    }
}

void vg_debug_run(vx_hwnd main)
{
    char value[512];
    // VEXTO_KIND takes precedence: when it is set, the function returns without looking at
    // VEXTO_VG.
    if (vxs_getenv("VEXTO_KIND", value, sizeof value)) {
        g_vgLog = 1;
        vg_debug_kind(main, value);
        g_vgLog = 0;
        return;
    }
    if (!vxs_getenv("VEXTO_VG", value, sizeof value)) return; // interactive renames stay traced
    gbk_copy(g_vgAuto, sizeof g_vgAuto, value);
    g_vgLog = 1;
    vg_logs("=== REQUEST [%s]", g_vgAuto);
    // the command runs to completion right here, as a sent 修改成组名称 would
    voice_group_ui(main);
    // Emptied as soon as the command is done, or a later rename from the menu would repeat this
    // sentence instead of asking.
    g_vgAuto[0] = 0;
    for (int i = 0; i < initial.id_q && i < 24; i++) {
        // Both texts start empty, so without a canvas the lines are still logged, with nothing
        // between the brackets.
        char a[512] = "", b[512] = "";
        if (hwndCanvas) {
            read_ctrl_text(vxs_child_by_id(hwndCanvas, i), a, sizeof a);
            read_ctrl_text(vxs_child_by_id(hwndCanvas, initial.id_q + i), b, sizeof b);
        }
        vg_logs("CHK %d btn=[%s] txt=[%s]", i, a, b);
    }
    vg_logs("=== END");
    g_vgLog = 0;
}
