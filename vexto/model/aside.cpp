#include "aside.h"
#include "formfile.h"
#include "model.h"
#include <cstdlib>

namespace {

// everything the reader writes
struct ModelStash {
    win ***table;
    int rows, cols;
    win **pwd;
    vx_hwnd *panniu;
    int slots;
    col_rec *mm;
    row_rec *mm_y;
    int mm_cap, mm_y_cap;
    win_c initial;
    int grp_next, last_r_family, file_type;
};

void stash(ModelStash *s)
{
    *s = ModelStash{g_table, g_rows,   g_cols,     pwd,     panniu,    g_slots,       mm,
                    mm_y,    g_mm_cap, g_mm_y_cap, initial, s_grpNext, s_lastRFamily, file_type};
    g_table = nullptr;
    pwd = nullptr;
    panniu = nullptr;
    mm = nullptr;
    mm_y = nullptr;
    g_rows = g_cols = g_slots = g_mm_cap = g_mm_y_cap = 0;
    initial = win_c();
    initial.font_name = nullptr; // the reader frees the name it replaces
}

void unstash(const ModelStash &s)
{
    g_table = s.table;
    g_rows = s.rows;
    g_cols = s.cols;
    pwd = s.pwd;
    panniu = s.panniu;
    g_slots = s.slots;
    mm = s.mm;
    mm_y = s.mm_y;
    g_mm_cap = s.mm_cap;
    g_mm_y_cap = s.mm_y_cap;
    initial = s.initial;
    s_grpNext = s.grp_next;
    s_lastRFamily = s.last_r_family;
    file_type = s.file_type;
}

} // namespace

int form_read_aside(const std::string &data, const std::function<void()> &visit)
{
    ModelStash s;
    stash(&s);
    file_type = 1;
    int ok = getwin_bytes(data);
    if (ok) visit();
    model_free();
    free(initial.font_name);
    unstash(s);
    return ok;
}
