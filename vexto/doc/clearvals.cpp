/*
 * Empties cells in the model and in whatever control shows them, so a cell without a live window
 * is still cleared. The cell loop covers the slots below id_q; the note, in slot id_q itself, has
 * its own function.
 */
#include "clearvals.h"
#include "ctrl_lookup.h"
#include "view.h"
#include "../model/model.h"

// the main control of a cell number (its button or text box)
static vx_hwnd button_of(int number)
{
    if (!panniu || number < 0 || number >= g_slots) return nullptr;
    vx_hwnd w = panniu[number];
    return vxs_is_window(w) ? w : nullptr;
}

// a control on the canvas by id (on the main window when there is no canvas)
static vx_hwnd canvas_child(vx_hwnd main, int id) { return find_ctrl(main, id); }

void form_clear_values(vx_hwnd main)
{
    if (!pwd) return;
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!c) continue;
        switch (c->style) {
        case K_R:
        case K_C:
        case K_K:
            if (vx_hwnd b = button_of(c->number)) vxs_set_check(b, 0);
            c->status = 0;
            break;
        case K_E:
            // Cutting at the first byte keeps the buffer allocated for later text.
            if (c->text) c->text[0] = 0;
            if (vx_hwnd e = canvas_child(main, c->number)) vxs_set_text(e, "");
            break;
        case K_D:
            if (c->text) c->text[0] = 0;
            // A dated cell has two controls: with id_q 20, cell 7 has its date box at id 27 and
            // its tick at 7.
            if (vx_hwnd e = canvas_child(main, c->number + initial.id_q)) vxs_set_text(e, "");
            if (vx_hwnd b = button_of(c->number)) vxs_set_check(b, 0);
            c->status = 0;
            break;
        default: break;
        }
    }
}

void form_clear_note(vx_hwnd main)
{
    if (!pwd || initial.id_q >= g_slots) return;
    if (win *note = pwd[initial.id_q]) {
        win_set_text(note, "");
        if (vx_hwnd h = find_ctrl(main, initial.id_q)) vxs_set_text(h, "");
    }
}
