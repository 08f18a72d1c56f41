/*
 * Keeps the open form intact while another form's bytes are read through the same global model.
 * One path moves the globals into a ModelAside, lets the full reader fill them, runs a callback
 * and then moves the kept form back. The other borrows the globals for the header alone and types
 * the cells from the raw bytes in local vectors. Both paths pair model_set_aside with
 * model_put_back, which frees what the globals hold at that moment.
 */
#include "aside.h"
#include "formfile.h"
#include "model.h"
#include "cellparse.h"
#include "../base/gbk.h"
#include <cstring>
#include <cstdlib>

void model_set_aside(ModelAside *s)
{
    s->table = g_table;
    s->rows = g_rows;
    s->cols = g_cols;
    s->pwd = pwd;
    s->panniu = panniu;
    s->slots = g_slots;
    s->mm = mm;
    s->mm_y = mm_y;
    s->mm_cap = g_mm_cap;
    s->mm_y_cap = g_mm_y_cap;
    s->initial = initial;
    s->point = point_ij;
    memcpy(s->filename, filename, sizeof filename);
    memcpy(s->directory, directory, sizeof directory);
    s->file_type = file_type;
    s->modified = g_modified;
    s->grp_next = s_grpNext;
    s->last_r_family = s_lastRFamily;
    s->force_join = g_force_join_group;
    // The tables are moved, not copied. If these pointers stayed set, the model_free in
    // model_put_back would free the open form's own records.
    g_table = nullptr;
    pwd = nullptr;
    panniu = nullptr;
    mm = nullptr;
    mm_y = nullptr;
    g_rows = g_cols = g_slots = g_mm_cap = g_mm_y_cap = 0;
    initial = win_c();
    initial.font_name = nullptr; // the reader frees the name it replaces
}

void model_put_back(const ModelAside &s)
{
    // The visiting form must go before the assignments below: they overwrite the pointers to it.
    model_free();
    free(initial.font_name);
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
    point_ij = s.point;
    memcpy(filename, s.filename, sizeof filename);
    memcpy(directory, s.directory, sizeof directory);
    file_type = s.file_type;
    g_modified = s.modified;
    s_grpNext = s.grp_next;
    s_lastRFamily = s.last_r_family;
    g_force_join_group = s.force_join;
}

int form_read_aside(const std::string &data, const std::function<void()> &visit)
{
    ModelAside s;
    model_set_aside(&s);
    file_type = 1;
    int ok = getwin_bytes(data);
    if (ok) visit();
    model_put_back(s);
    return ok;
}

// ---- the cells without the model ----------------------------------------------------

namespace {

struct PeekRec {
    int used = 0;
    std::string raw, ctl; // as the reader's strings: up to their first NUL
};

bool peek_str(VxReader *r, std::string *out)
{
    int32_t n;
    // A length beyond the bytes left is refused before the pointer moves.
    if (!vx_read_i32(r, &n) || n < 0 || n > r->left) return false;
    const char *p = (const char *)r->p;
    out->assign(p, strnlen(p, (size_t)n));
    // All n bytes are consumed even when the text ends earlier: length 5 over "ab", NUL, "cd"
    // yields "ab" and still advances 5.
    r->p += n;
    r->left -= n;
    return true;
}

// the reader's typing of the cells of rows 1.. and columns 1..; the frame
// keeps its stored texts
int peek_cells(VxReader *r, int rows, int cols, VxPeek *out)
{
    if (rows < 1 || rows > 2000 || cols < 1 || cols > 2000) return PEEK_UNREADABLE;
    // Each cell stores at least a 4-byte used flag, so 100 rows by 50 columns need 20000 bytes.
    // Testing this first keeps a false header from causing a huge allocation.
    if ((long long)rows * cols * 4 > (long long)r->left) return PEEK_UNREADABLE;
    std::vector<PeekRec> rec((size_t)rows * cols);
    for (PeekRec &c : rec) {
        int32_t used, status;
        if (!vx_read_i32(r, &used)) return PEEK_UNREADABLE;
        // An unused cell is its flag alone; no status or strings follow it.
        if (!used) continue;
        if (!vx_read_i32(r, &status) || !peek_str(r, &c.raw) || !peek_str(r, &c.ctl)) return PEEK_UNREADABLE;
        c.used = used;
    }
    out->rows = rows;
    out->cols = cols;
    out->cells.assign(rec.size(), VxPeekCell());
    std::vector<char> kind(rec.size(), 'S');
    for (int i = 0; i < rows; i++)
        for (int j = 0; j < cols; j++) {
            size_t k = (size_t)i * cols + j;
            const PeekRec &c = rec[k];
            VxPeekCell &o = out->cells[k];
            if (i == 0 || j == 0 || !c.used) {
                // the frame keeps its stored text; an unused cell is an empty label
                if (c.used && (i == 0 || j == 0)) o.text = c.ctl;
                continue;
            }
            const char *raw = c.raw.c_str();
            if (gbk_find_byte(raw, '|') && strncmp(raw, "T|", 2) != 0) return PEEK_NEEDS_READER;
            win tmp = win();
            int at = cell_strip_symbol(&tmp, raw);
            // Here i and j are at least 1, so k - 1 stays inside the vector and in the same row.
            const PeekRec &prev = rec[k - 1];
            // Column 0 is the frame and never starts an option list; an unused neighbour ends one.
            char left = j > 1 && prev.used ? kind[k - 1] : 0;
            std::string body;
            if (at < 0 && (left == 'R' || left == 'C')) {
                kind[k] = left; // a plain text continuing an option list is an option
                body = raw;
            } else if (at >= 0) {
                kind[k] = tmp.type[0];
                body = raw + at;
            } else {
                kind[k] = 'S';
                body = raw;
            }
            bool entry = kind[k] == 'E' || kind[k] == 'D';
            o.text = body;
            // A non-empty control text replaces the body for E and D, and for other kinds when the
            // body is empty.
            if (!c.ctl.empty() && (entry || body.empty())) o.text = c.ctl;
            if (c.ctl.empty() && entry) o.text.clear();
            char type[2] = {kind[k], 0};
            o.style = kind_index(type);
            o.on_off = kind[k] == 'R' || kind[k] == 'K' || kind[k] == 'C';
        }
    return PEEK_OK;
}

} // namespace

int form_peek(const std::string &data, VxPeek *out)
{
    *out = VxPeek();
    ModelAside s;
    model_set_aside(&s); // the header is read into the form-wide settings
    VxReader r = {(const unsigned char *)data.data(), (long)data.size()};
    // A size that does not survive the conversion to long counts as unreadable.
    int got =
        (size_t)r.left == data.size() && form_read_header(&r) ? peek_cells(&r, g_rows, g_cols, out) : PEEK_UNREADABLE;
    // Has to follow peek_cells, which takes g_rows and g_cols from the visiting header.
    model_put_back(s);
    // peek_cells may have filled part of the result before it met an old-layout cell, so a failure
    // hands back an empty one.
    if (got != PEEK_OK) *out = VxPeek();
    return got;
}
