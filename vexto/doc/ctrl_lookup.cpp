#include "ctrl_lookup.h"
#include "view.h"
#include "../model/encoding.h"
#include "../base/gbk.h"
#include <cstring>
#include <vector>

vx_hwnd find_ctrl(vx_hwnd hwnd, int id)
{
    if (id < 0) return nullptr;
    if (panniu && id < 2 * initial.id_q + 2 && id < g_slots) {
        if (vxs_is_window(panniu[id])) return panniu[id];
        // a cell out of view has no control: asking the system would walk
        // every child of the canvas for each of them
        if (ctrl_off_view(id)) return nullptr;
    }
    vx_hwnd w = vxs_child_by_id(hwndCanvas ? hwndCanvas : hwnd, id);
    if (!w && hwnd) w = vxs_child_by_id(hwnd, id);
    return w;
}

static std::vector<char> s_offView;

void ctrl_set_off_view(int id, int off)
{
    if (id < 0) return;
    if ((size_t)id >= s_offView.size()) {
        if (!off) return;
        s_offView.resize((size_t)id + 1, 0);
    }
    s_offView[(size_t)id] = off ? 1 : 0;
}

void ctrl_clear_off_view() { s_offView.clear(); }

int ctrl_off_view(int id) { return id >= 0 && (size_t)id < s_offView.size() && s_offView[(size_t)id]; }

int read_ctrl_text(vx_hwnd w, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    if (!w || !vxs_is_window(w)) return 0;
    vxs_get_text(w, buf, size);
    buf[size - 1] = 0;
    // the repair only ever shortens the text, so it fits the caller's buffer
    fix_utf8_mojibake(buf);
    return (int)strlen(buf);
}

int ctrl_id_of(const win *c)
{
    if (!c) return -1;
    if (c->number == initial.id_q) return initial.id_q;
    if (c->type[1]) return -1;
    switch (c->type[0]) {
    case 'S':
    case 'E':
    case 'B':
    case 'M':
    case 'T': return c->number;
    case 'R':
    case 'C':
    case 'D':
    case 'K': return c->number + initial.id_q;
    default: return -1;
    }
}

// The controls the user types into: an entry, a label, an option's name box
// and the note. When one of them exists, what it shows is the text, even when
// the user emptied it.
static bool typed_in(const win *c)
{
    if (c->number == initial.id_q) return true;
    int k = kind_index(c->type);
    return k == K_S || k == K_E || is_option(c);
}

int cell_text_of(vx_hwnd hwnd, const win *c, char *buf, int size)
{
    if (!buf || size <= 0) return 0;
    buf[0] = 0;
    if (!c) return 0;
    bool dated = is_dated(c);
    int id = dated ? c->number + initial.id_q : ctrl_id_of(c);
    vx_hwnd own = id >= 0 ? find_ctrl(hwnd, id) : nullptr;
    if (own) {
        read_ctrl_text(own, buf, size);
        if (typed_in(c)) return (int)strlen(buf);
    }
    if (!buf[0] && c->number != initial.id_q) {
        int other = dated ? c->number : c->number + initial.id_q;
        read_ctrl_text(find_ctrl(hwnd, other), buf, size);
    }
    if (!buf[0]) read_ctrl_text(find_ctrl(hwnd, c->number), buf, size);
    if (!buf[0] && c->text) gbk_copy(buf, (size_t)size, c->text);
    return (int)strlen(buf);
}

void san_ctl_text(char *text)
{
    if (!text) return;
    for (char *p = text; *p; p++)
        if (*p == '\t' || *p == '\r' || *p == '\n') *p = ' ';
}
