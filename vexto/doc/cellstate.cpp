/*
 * Finds a cell's live control, first in panniu and then through find_ctrl, and falls back on the
 * model when there is none. The setters write the model before the control, so the value outlasts
 * the window. cell_keep_state copies text the other way and has to run before the control is
 * destroyed, as cell_drop_controls does.
 */
#include "cellstate.h"
#include "view.h"
#include "ctrl_lookup.h"
#include <vector>

static vx_hwnd live_slot(int n)
{
    // With id_q 10, slots 0 to 21 pass, provided g_slots is larger.
    if (!panniu || n < 0 || n >= g_slots || n >= 2 * initial.id_q + 2) return nullptr;
    return vxs_is_window(panniu[n]) ? panniu[n] : nullptr;
}

vx_hwnd cell_main_ctl(const win *c)
{
    if (!c || c->number < 0) return nullptr;
    if (vx_hwnd w = live_slot(c->number)) return w;
    return find_ctrl(hwndCanvas, c->number);
}

vx_hwnd cell_text_ctl(const win *c)
{
    if (!c || c->number < 0) return nullptr;
    if (c->number == initial.id_q) return cell_main_ctl(c);
    if (!is_option(c)) return cell_main_ctl(c);
    // With id_q 10, option 3 has its text control in slot 13.
    int id = c->number + initial.id_q;
    if (id >= 2 * initial.id_q + 2) return nullptr;
    if (vx_hwnd w = live_slot(id)) return w;
    return find_ctrl(hwndCanvas, id);
}

int cell_is_on(const win *c)
{
    if (!c) return 0;
    vx_hwnd b = is_on_off(c) ? cell_main_ctl(c) : nullptr;
    if (b) return vxs_get_check(b) != 0;
    return c->status == 1;
}

void cell_set_on(win *c, int on)
{
    if (!c) return;
    // Stored as exactly 1, because cell_is_on compares status with 1.
    c->status = on ? 1 : 0;
    if (vx_hwnd b = cell_main_ctl(c)) vxs_set_check(b, c->status);
}

// large enough for anything an edit control holds
static std::string ctl_text(vx_hwnd w)
{
    std::vector<char> buf(65536);
    // Ends the buffer at the start, so a read that writes nothing gives empty text.
    buf[0] = 0;
    vxs_get_text(w, buf.data(), (int)buf.size());
    buf.back() = 0;
    return buf.data();
}

std::string cell_value_text(const win *c)
{
    if (!c || is_picture(c)) return std::string();
    if (vx_hwnd w = cell_text_ctl(c)) return ctl_text(w);
    return c->text ? c->text : "";
}

void cell_set_value_text(win *c, const char *text)
{
    if (!c) return;
    if (!text) text = "";
    win_set_text(c, text);
    if (vx_hwnd w = cell_text_ctl(c)) vxs_set_text(w, text);
}

void cell_keep_state(win *c)
{
    if (!c || c->number < 0 || is_picture(c)) return;
    // ticks need nothing: every click already set the model's status
    vx_hwnd w = cell_text_ctl(c);
    if (!w) return;
    std::string t = ctl_text(w);
    // A null model text counts as empty here.
    if (t == (c->text ? c->text : "")) return;
    // a label the user emptied stays empty in the file: its stored text is
    // what a label without a control saves
    if (kind_index(c->type) == K_S && t.empty()) win_set_raw(c, "");
    win_set_text(c, t.c_str());
}
