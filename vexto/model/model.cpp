// The open form's records and tables, their defaults, and the renumbering of
// groups after a load.
#include "model.h"
#include "../base/limits.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

// The order must match the K_ enum: "R" at index 3 is K_R.
const char *const g_kind_letters[10] = {"S", "B", "M", "R", "E", "C", "G", "D", "K", "T"};

win ***g_table = nullptr;
int g_rows = 0, g_cols = 0;
// The first id_q slots point at the same records as g_table; only the later slots have records of
// their own.
win **pwd = nullptr;
vx_hwnd *panniu = nullptr;
int g_slots = 0;
col_rec *mm = nullptr;
row_rec *mm_y = nullptr;
int g_mm_cap = 0, g_mm_y_cap = 0;
win_c initial;
point_ij_t point_ij = {0, 0, 0};
char filename[VX_PATH_MAX];
char directory[VX_PATH_MAX];
int file_type = 0;
int g_modified = 0;
int s_grpNext = 1000;
int s_lastRFamily = -1;
int g_force_join_group = 0;
char g_copy_buf[256];
char g_picture_dir[VX_PATH_MAX];

static char *dup_str(const char *s)
{
    if (!s) s = "";
    size_t n = strlen(s);
    char *d = (char *)malloc(n + 1);
    if (d) memcpy(d, s, n + 1);
    return d;
}

// Everything is zero except the 1 x 1 size, the kind S and two empty strings. If either string
// fails, the whole cell is given back and null returned, so a caller never gets a half-made one.
win *win_new()
{
    win *c = (win *)calloc(1, sizeof(win));
    if (!c) return nullptr;
    c->w = 1;
    c->h = 1;
    strcpy(c->type, "S");
    c->text = dup_str("");
    c->raw = dup_str("");
    if (!c->text || !c->raw) {
        win_free(c);
        return nullptr;
    }
    return c;
}

void win_free(win *c)
{
    if (!c) return;
    free(c->text);
    free(c->raw);
    free(c);
}

// The copy is made before the old text is freed, so s may point into the cell's own text, and
// running out of memory keeps the old text. A 3-byte text gets text_len 20, a 35-byte one 35.
void win_set_text(win *c, const char *s)
{
    char *d = dup_str(s);
    if (!d) return;
    free(c->text);
    c->text = d;
    int n = (int)strlen(d);
    c->text_len = n > 20 ? n : 20;
}

void win_set_raw(win *c, const char *s)
{
    char *d = dup_str(s);
    if (!d) return;
    free(c->raw);
    c->raw = d;
}

int kind_index(const char *type)
{
    if (!type) return -1;
    for (int k = 0; k < 10; k++)
        if (strcmp(type, g_kind_letters[k]) == 0) return k;
    return -1;
}

int kind_in(const win *c, const char *letters)
{
    // The test for an empty type is needed because strchr also finds the terminating zero, which
    // would make an empty type match any letters.
    return c && c->type[0] && c->type[1] == 0 && strchr(letters, c->type[0]) ? 1 : 0;
}

int is_radio(const win *c) { return kind_in(c, "RK"); }
int is_option(const win *c) { return kind_in(c, "RCDK"); }

int is_on_off(const win *c) { return kind_in(c, "RKC"); }
int is_dated(const win *c) { return kind_in(c, "D"); }
int is_text_cell(const win *c) { return kind_in(c, "EDT"); }
int is_check(const win *c) { return kind_in(c, "C"); }
int is_entry(const win *c) { return kind_in(c, "E"); }
int is_label(const win *c) { return kind_in(c, "S"); }
int is_picture(const win *c) { return kind_in(c, "T"); }

// Needs g_table complete and g_cols non-zero. 12 cells give 26 slots: 0 to 11 are the table, 12 is
// the note and 13 to 25 are blanks. A failure leaves what was allocated for model_free to release.
int slots_alloc(int id_q)
{
    g_slots = 2 * id_q + 2;
    panniu = (vx_hwnd *)calloc((size_t)g_slots, sizeof(vx_hwnd));
    pwd = (win **)calloc((size_t)g_slots, sizeof(win *));
    if (!panniu || !pwd) return 0;
    // With 4 columns, slot 9 is row 2, column 1.
    for (int k = 0; k < id_q; k++) pwd[k] = g_table[k / g_cols][k % g_cols];
    for (int k = id_q; k < g_slots; k++)
        if (!(pwd[k] = win_new())) return 0;
    pwd[id_q]->number = id_q;
    return 1;
}

void windows_initial()
{
    // Must precede the memset, which would lose the only pointer to the name.
    free(initial.font_name);
    memset(&initial, 0, sizeof initial);
    initial.u_w = 70;
    initial.u_h = 22;
    initial.x_s = 18;
    initial.y_s = 22;
    initial.mm_s = 50;
    initial.mm_y_s = 50;
    initial.ziti = 18;
    for (int k = 0; k < 3; k++) initial.z_rgb[k] = initial.b_rgb[k] = initial.w_rgb[k] = 255;
    initial.font_name = dup_str("\xCB\xCE\xCC\xE5"); // 宋体
    memset(g_copy_buf, 0, sizeof g_copy_buf);
    strcpy(g_picture_dir, "D:\\program files (x86)\\vx\\picture\\");
    point_ij.i = point_ij.j = point_ij.shown = 0;
}

int pwd_normalize(int count)
{
    if (!pwd) return 0;
    // count itself is included so that the note cell is covered too. Missing cells and strings are
    // filled in, and each number is set to its slot index.
    for (int k = 0; k <= count && k < g_slots; k++) {
        if (!pwd[k]) pwd[k] = win_new();
        win *c = pwd[k];
        if (!c) return 0;
        if (!c->text) c->text = dup_str("");
        if (!c->raw) c->raw = dup_str("");
        if (c->used && !c->type[0]) strcpy(c->type, "S");
        c->number = k;
    }
    return 1;
}

static int is_label_or_picture(const win *c) { return kind_in(c, "ST"); }

int group_increased()
{
    if (!pwd) return 0;
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    // In a table file a single group between 1 and 9999 moves every non-zero group up by 10000: 3
    // and 12000 become 10003 and 22000. Shifting all of them alike keeps distinct groups distinct
    // and in order.
    if (file_type == 0) {
        int small = 0;
        for (int k = 0; k < n && !small; k++)
            if (pwd[k] && pwd[k]->group >= 1 && pwd[k]->group <= 9999) small = 1;
        if (small)
            for (int k = 0; k < n; k++)
                if (pwd[k] && pwd[k]->group) pwd[k]->group += 10000;
    }
    // Labels and pictures lose their group here, so fileNoutput_initial gives them no column.
    for (int k = 0; k < n; k++)
        if (pwd[k] && is_label_or_picture(pwd[k])) pwd[k]->group = pwd[k]->output = 0;
    return 1;
}

int max_group(const int *v, int n)
{
    int m = 0;
    // Starting from 0 makes an empty or all-negative list yield 0.
    for (int k = 0; k < n; k++) m = v[k] > m ? v[k] : m;
    return m;
}

int max_int(int a, int b) { return a > b ? a : b; }

int fileNoutput_initial(win **list)
{
    if (!list) return 0;
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    // The present group numbers from 2 upward, in ascending order; the k-th
    // one is export column k.
    std::vector<int> groups;
    // Groups 1005, 1002, 1005 reduce to 1002, 1005, so the three cells get columns 2, 1, 2.
    for (int k = 0; k < n; k++)
        if (list[k] && list[k]->group >= 2) groups.push_back(list[k]->group);
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
    // At most n - 1 columns are kept. The highest groups are the ones dropped, and their cells
    // fail the search below and keep their previous output.
    if ((int)groups.size() > n - 1) groups.resize(n > 1 ? (size_t)(n - 1) : 0);
    for (int k = 0; k < n; k++) {
        if (!list[k] || list[k]->group < 2) continue;
        auto at = std::lower_bound(groups.begin(), groups.end(), list[k]->group);
        if (at != groups.end() && *at == list[k]->group)
            list[k]->output = list[k]->out_index = (int)(at - groups.begin()) + 1;
    }
    return 1;
}

void model_free()
{
    // g_table and pwd share their records: free every record once.
    std::vector<win *> all;
    // Relies on g_rows, g_cols and g_slots still having the values used at allocation, so they are
    // zeroed only at the end.
    if (g_table) {
        for (int r = 0; r < g_rows; r++) {
            if (!g_table[r]) continue;
            for (int c = 0; c < g_cols; c++)
                if (g_table[r][c]) all.push_back(g_table[r][c]);
            free(g_table[r]);
        }
        free(g_table);
    }
    if (pwd) {
        for (int k = 0; k < g_slots; k++)
            if (pwd[k]) all.push_back(pwd[k]);
        free(pwd);
    }
    // Sorting brings the two pointers to a shared record together, so that unique can drop one and
    // no record is freed twice.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    for (win *c : all) win_free(c);
    free(panniu);
    free(mm);
    free(mm_y);
    // Null pointers and zero counts make a second call harmless, as happens when a load fails and
    // another follows. The font name is kept; windows_initial replaces it.
    g_table = nullptr;
    pwd = nullptr;
    panniu = nullptr;
    mm = nullptr;
    mm_y = nullptr;
    g_rows = g_cols = g_slots = g_mm_cap = g_mm_y_cap = 0;
    initial.id_q = initial.cells = initial.rows = initial.cols = 0;
}
