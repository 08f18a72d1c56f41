#include "tabnav.h"
#include "ctrl_lookup.h"
#include "../model/model.h"

// the cell a control id belongs to: its own slot, or the slot of an option
// whose name (or dated tick's date box) it is; null for the note box
static const win *cell_of(int id)
{
    int id_q = initial.id_q;
    if (!pwd || id < 0 || id == id_q || id >= g_slots) return nullptr;
    int slot = id < id_q ? id : id - id_q;
    return slot >= 0 && slot < id_q ? pwd[slot] : nullptr;
}

// reading-order key of a control: row, column, then button before name box
static long long order_key(int id)
{
    if (id == initial.id_q) return 1LL << 60;
    const win *c = cell_of(id);
    if (!c) return -1;
    return ((long long)c->i << 32) | ((long long)c->j << 1) | (id >= initial.id_q ? 1 : 0);
}

int tab_stops(vx_hwnd main, std::vector<int> *ids)
{
    ids->clear();
    if (!g_table || !pwd) return 0;
    for (int r = 1; r < g_rows; r++)
        for (int col = 1; col < g_cols; col++) {
            const win *c = g_table[r][col];
            if (!c || !c->used || c->hidden || c->number < 0 || c->number >= initial.id_q) continue;
            bool stop = is_option(c) || (!c->type[1] && (c->type[0] == 'E' || c->type[0] == 'M'));
            // a cell scrolled out of view has no control now but is a stop all
            // the same: moving there scrolls it into view
            if (stop && (find_ctrl(main, c->number) || ctrl_off_view(c->number))) ids->push_back(c->number);
        }
    if (find_ctrl(main, initial.id_q) || ctrl_off_view(initial.id_q)) ids->push_back(initial.id_q);
    return (int)ids->size();
}

int tab_next(vx_hwnd main, int from, int backward)
{
    std::vector<int> ids;
    if (!tab_stops(main, &ids)) return -1;
    long long at = order_key(from);
    if (at < 0) return backward ? ids.back() : ids.front();
    if (!backward) {
        for (int id : ids)
            if (order_key(id) > at) return id;
        return ids.front(); // round again, as dialogs do
    }
    for (size_t k = ids.size(); k-- > 0;)
        if (order_key(ids[k]) < at) return ids[k];
    return ids.back();
}

int enter_action(int id, int ctrl)
{
    if (id == initial.id_q) return ctrl ? ENTER_MOVE_ON : ENTER_BREAK;
    const win *c = cell_of(id);
    if (!c) return ENTER_BREAK;
    int row = mm_y && c->i >= 0 && c->i < g_mm_y_cap ? mm_y[c->i].height : 1;
    bool tall = c->h * row > 1;
    bool name = id >= initial.id_q ? !is_dated(c) : (!c->type[1] && c->type[0] == 'S');
    if (!ctrl) return tall ? ENTER_BREAK : ENTER_MOVE_ON;
    return !tall && name ? ENTER_INSERT_BREAK : ENTER_MOVE_ON;
}
