#include "sheet_w32.h"
#include "keys_w32.h"
#include "mainwnd_w32.h"
#include "childproc.h"
#include <string>
#include "../doc/ctrl_lookup.h"
#include "../doc/tabnav.h"
#include "../doc/view.h"
#include "../model/model.h"
#include "../ui/mainwnd.h"
#include "../ui/commands.h"

static bool is_edit(HWND w)
{
    wchar_t cls[16];
    return w && GetClassNameW(w, cls, 16) && lstrcmpiW(cls, L"Edit") == 0;
}

// a control of the form (on the canvas), not of some other window
static bool form_control(HWND w) { return w && hwndCanvas && sheet_holds((HWND)hwndCanvas, w); }

int edit_is_typing(HWND edit) { return is_edit(edit) && SendMessageW(edit, EM_GETMODIFY, 0, 0) != 0; }

// scrolls the form so that a box (in the canvas' client coordinates) shows
// with a small gap; a box larger than the view shows its top left
static void scroll_box_into_view(HWND main, const RECT &box)
{
    RECT cl;
    GetClientRect((HWND)hwndCanvas, &cl);
    struct Bar {
        int bar, lo, hi, size, pos;
    } bars[] = {{SB_VERT, (int)box.top, (int)box.bottom, (int)cl.bottom, g_scrollY},
                {SB_HORZ, (int)box.left, (int)box.right, (int)cl.right, g_scrollX}};
    for (const Bar &b : bars) {
        int delta = 0;
        if (b.hi > b.size) delta = b.hi - b.size + 8;
        if (b.lo - delta < 0) delta = b.lo - 8;
        if (delta) main_scroll_to(main, b.bar, b.pos + delta); // clamped there
    }
}

// A cell out of view has no control: scroll its place into view (the view
// pass of the scroll then makes its control) and look again.
static HWND control_brought_into_view(HWND main, int id)
{
    HWND c = (HWND)find_ctrl(main, id);
    if (c || !ctrl_off_view(id) || !pwd || id < 0 || id > initial.id_q * 2) return c;
    int slot = id <= initial.id_q ? id : id - initial.id_q;
    if (slot >= g_slots || !pwd[slot]) return nullptr;
    int box[4];
    cell_screen_box(pwd[slot], view_scale(), g_scrollX, g_scrollY, box);
    scroll_box_into_view(main, RECT{box[0], box[1], box[2], box[3]});
    return (HWND)find_ctrl(main, id);
}

static void focus_control(HWND main, int id)
{
    HWND c = control_brought_into_view(main, id);
    if (!c) return;
    SetFocus(c);
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, (HWND)hwndCanvas, (POINT *)&r, 2);
    scroll_box_into_view(main, r);
    if (is_edit(c)) SendMessageW(c, EM_SETSEL, 0, -1);
}

static void move_on(HWND main, HWND from, bool backward)
{
    int id = form_control(from) ? GetDlgCtrlID(from) : -1;
    int to = tab_next(main, id, backward ? 1 : 0);
    if (to >= 0) focus_control(main, to);
}

// A line break at the caret; the row then grows to show it (the edit-done
// fit), which may re-create the controls: the focus goes back to the label.
static void insert_line_break(HWND main, HWND edit)
{
    int id = GetDlgCtrlID(edit);
    edit_insert_text(edit, L"\r\n");
    DWORD a = 0, b = 0;
    SendMessageW(edit, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    SendMessageW(edit, EM_SETMODIFY, TRUE, 0);
    SendMessageW(main, WM_APP_EDITDONE, 0, 0);
    HWND again = (HWND)find_ctrl(main, id);
    if (!again) return;
    SetFocus(again);
    SendMessageW(again, EM_SETSEL, b, b);
}

static void post_command(HWND main, int id) { PostMessageW(main, WM_COMMAND, (WPARAM)id, 0); }

int main_key_filter(HWND main, MSG *m)
{
    if (!main || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return 0;
    // a modal box of the program disables the main window: its keys are its own
    if (!IsWindowEnabled(main) || (m->hwnd != main && !IsChild(main, m->hwnd))) return 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0, alt = GetKeyState(VK_MENU) < 0;
    if (alt) return 0;
    HWND focus = m->hwnd;
    switch (m->wParam) {
    case 'S':
    case 'N':
    case 'F':
        if (!ctrl || shift) return 0;
        post_command(main, m->wParam == 'S' ? CMD_SAVE : m->wParam == 'N' ? CMD_NEW : CMD_VOICE_FILL);
        return 1;
    case VK_F2:
        if (ctrl || shift) return 0;
        post_command(main, CMD_VOICE_FILL);
        return 1;
    case 'Z':
    case 'Y':
        if (!ctrl || shift) return 0;
        if (edit_is_typing(focus)) return 0; // the edit's own undo
        post_command(main, m->wParam == 'Z' ? CMD_UNDO : CMD_REDO);
        return 1;
    case VK_PRIOR:
    case VK_NEXT:
        // a page of the form, wherever the focus is in it (a cell's edit is
        // too small for pages of its own)
        if (ctrl || shift) return 0;
        SendMessageW(main, WM_VSCROLL, m->wParam == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0);
        return 1;
    case VK_HOME:
    case VK_END:
        // the top or end of the form; in an edit the keys move its caret
        if (shift || is_edit(focus)) return 0;
        SendMessageW(main, WM_VSCROLL, m->wParam == VK_HOME ? SB_TOP : SB_BOTTOM, 0);
        return 1;
    case VK_TAB:
        if (ctrl) return 0;
        move_on(main, focus, shift);
        return 1;
    case VK_RETURN:
        if (shift || !form_control(focus) || !is_edit(focus)) return 0;
        switch (enter_action(GetDlgCtrlID(focus), ctrl ? 1 : 0)) {
        case ENTER_MOVE_ON:
            PostMessageW(main, WM_APP_EDITDONE, 0, 0);
            move_on(main, focus, false);
            return 1;
        case ENTER_INSERT_BREAK: insert_line_break(main, focus); return 1;
        }
        return 0;
    }
    return 0;
}
