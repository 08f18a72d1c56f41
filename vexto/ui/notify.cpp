#include "notify.h"
#include "commands.h"
#include "../doc/clearvals.h"
#include "../doc/ctrl_lookup.h"
#include "../doc/textfmt.h"
#include "../doc/undo.h"
#include "../doc/view.h"
#include "../model/model.h"
#include <cstdlib>
#include <cstring>

// the main control of a cell number (its button or text box)
static vx_hwnd button_of(int number)
{
    if (!panniu || number < 0 || number >= g_slots) return nullptr;
    vx_hwnd w = panniu[number];
    return vxs_is_window(w) ? w : nullptr;
}

// a control on the canvas by id (on the main window when there is no canvas)
static vx_hwnd canvas_child(vx_hwnd main, int id) { return find_ctrl(main, id); }

static int table_count()
{
    int n = initial.id_q;
    if (n > g_slots) n = g_slots;
    return pwd ? n : 0;
}

int clear_all(vx_hwnd main)
{
    g_modified = 1;
    // emptying a text box makes it report a change; those reports must not
    // commit half-cleared states, or one undo would not bring the form back
    g_undoBusy = 1;
    form_clear_values(main);
    g_undoBusy = 0;
    undo_commit();
    return 0;
}

static void radio_pick(win *c, int id, int n)
{
    int f = c->fam;
    for (int k = 0; k < n; k++) {
        win *o = pwd[k];
        if (!o || !is_radio(o) || o->fam != f || o->number == id) continue;
        o->status = 0;
        if (vx_hwnd b = button_of(o->number)) vxs_set_check(b, 0);
    }
    c->status = 1;
    if (vx_hwnd b = button_of(c->number)) vxs_set_check(b, 1);
    // the system's automatic radio grouping may have cleared a radio of
    // another family that sits next to this one
    for (int k = 0; k < n; k++) {
        win *o = pwd[k];
        if (!o || !is_radio(o) || o->fam == f || o->status != 1) continue;
        vx_hwnd b = button_of(o->number);
        if (b && !vxs_get_check(b)) vxs_set_check(b, 1);
    }
}

static void date_toggle(vx_hwnd main, int id, int n)
{
    for (int k = 0; k < n; k++) {
        win *o = pwd[k];
        if (!o || o->number != id) continue;
        char *fresh = (char *)calloc(32, 1);
        if (!fresh) break;
        free(o->text);
        o->text = fresh;
        o->text_len = 32;
        vx_hwnd box = canvas_child(main, initial.id_q + id);
        if (o->status == 1) {
            o->status = 0;
            if (box) vxs_set_text(box, o->text);
        } else {
            o->status = 1;
            FormatDateTime(o->text, 32);
            if (box) vxs_set_text(box, o->text);
        }
    }
}

int cell_notify(vx_hwnd main, int id)
{
    int n = table_count();
    if (id >= initial.id_q) {
        // the note box; the companion boxes of options and dates change
        // nothing until their edit ends
        if (id == initial.id_q) g_modified = 1;
        return 0;
    }
    if (id < 0) return 0;
    g_modified = 1;
    win *c = id < n ? pwd[id] : nullptr;
    if (c) {
        switch (c->style) {
        case K_R:
        case K_K: radio_pick(c, id, n); break;
        case K_C:
            for (int k = 0; k < n; k++)
                if (pwd[k] && pwd[k]->number == id) pwd[k]->status = pwd[k]->status ? 0 : 1;
            break;
        case K_D: date_toggle(main, id, n); break;
        default: break;
        }
    }
    undo_commit();
    return 0;
}
