// Undo history of the form's values. Each value change commits a snapshot of
// every cell's status and entry text; undo and redo push a stored snapshot
// back into the model and the controls.
#include "undo.h"
#include <cstring>
#include "../model/model.h"
#include "view.h"
#include "cellstate.h"

std::vector<Snap> g_undo;
int g_undoPos = -1;
int g_undoBusy = 0;

void snap_take(Snap *snap)
{
    int n = initial.id_q > 0 ? initial.id_q : 0;
    snap->statuses.assign((size_t)n, 0);
    snap->texts.assign((size_t)n, std::string());
    if (!pwd) return;
    for (int i = 0; i < n; i++) {
        const win *c = pwd[i];
        if (!c) continue;
        snap->statuses[i] = c->status;
        // a dated tick's text is its date box: undo brings back both
        if (is_text_cell(c)) snap->texts[i] = cell_value_text(c);
    }
}

int snap_same(const Snap &a, const Snap &b)
{
    if (a.statuses != b.statuses) return 0;
    for (size_t i = 0; i < a.texts.size(); i++)
        if (i >= b.texts.size() || a.texts[i] != b.texts[i]) return 0;
    return 1;
}

void snap_apply(vx_hwnd hwnd, const Snap &snap)
{
    g_undoBusy = 1;
    int n = initial.id_q;
    if (pwd) {
        for (int i = 0; i < n && i < (int)snap.statuses.size(); i++) {
            win *c = pwd[i];
            if (!c) continue;
            c->status = snap.statuses[i];
            vx_hwnd w = cell_main_ctl(c);
            if (w && (is_on_off(c) || is_dated(c))) vxs_set_check(w, snap.statuses[i] == 1);
            if (!is_text_cell(c) || is_picture(c) || i >= (int)snap.texts.size()) continue;
            // a cell out of view keeps its text in the model
            if (vx_hwnd tw = cell_text_ctl(c))
                vxs_set_text(tw, snap.texts[i].c_str());
            else
                win_set_text(c, snap.texts[i].c_str());
        }
    }
    g_modified = 1;
    if (hwndCanvas) vxs_invalidate(hwndCanvas, 1);
    g_undoBusy = 0;
}

void undo_init()
{
    g_undo.clear();
    Snap s;
    snap_take(&s);
    g_undo.push_back(std::move(s));
    g_undoPos = 0;
}

void undo_commit()
{
    if (initial.id_q <= 0 || g_undoBusy) return;
    Snap s;
    snap_take(&s);
    if (g_undoPos >= 0 && g_undoPos < (int)g_undo.size() && snap_same(g_undo[g_undoPos], s)) return;
    // drop the redo tail (everything after the current entry)
    size_t keep = g_undoPos < 0 ? 0 : (size_t)g_undoPos + 1;
    if (keep < g_undo.size()) g_undo.resize(keep);
    g_undo.push_back(std::move(s));
    if ((int)g_undo.size() > UNDO_MAX) g_undo.erase(g_undo.begin());
    g_undoPos = (int)g_undo.size() - 1;
}

void undo_do(vx_hwnd hwnd)
{
    if (g_undoPos <= 0) {
        vxs_msgbox(hwnd, "已经是最早的一步了。", "撤销", VX_MB_OK | VX_MB_ICONINFORMATION);
        return;
    }
    g_undoPos--;
    snap_apply(hwnd, g_undo[g_undoPos]);
}

void redo_do(vx_hwnd hwnd)
{
    if (g_undoPos + 1 >= (int)g_undo.size()) {
        vxs_msgbox(hwnd, "没有可以重做的下一步了。", "重做", VX_MB_OK | VX_MB_ICONINFORMATION);
        return;
    }
    g_undoPos++;
    snap_apply(hwnd, g_undo[g_undoPos]);
}
