// Dialogs of the structure edits: 加一行, 插入一组, 更改控件类型, 减少一组.
// Plain pop-up windows with their own classes and nested message loops; the
// portable side reads the answers from the records of dialogs.h.
#include <windows.h>
#include <cstring>
#include <string>
#include "dialogs_w32.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../edit/groups.h"
#include "../edit/rows.h"
#include "../seam.h"

// Four modal windows ask for the details of a structure edit and change nothing in the document
// themselves. Each builds its controls in WM_CREATE, takes the answer in WM_COMMAND and destroys
// itself, which ends the message loop its opener is waiting in. The three group dialogs run
// through gops_run_dialog and write into the caller's record, with ok telling confirm from cancel.
// The row dialog collects its choice in g_rowMode instead, and its opener copies that into the
// record after the loop.
HWND g_rowDlg; // the 加一行 dialog while it exists
int g_rowMode = -1; // its answer: 0..3, -1 cancelled

// Has to come first in WM_CREATE: dlg_record gives null until the pointer is stored, and the later
// messages read the record from the same place.
static void keep_record(HWND hw, LPARAM lp)
{
    SetWindowLongPtrW(hw, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTW *)lp)->lpCreateParams);
}

static void info(HWND hw, const char *text, const char *caption)
{
    vxs_msgbox(hw, text, caption, VX_MB_OK | VX_MB_ICONINFORMATION);
}

// ES_NUMBER stops other characters from being typed but not from being pasted, so the count still
// goes through gops_insert_confirm as text.
enum { ES_DIGITS = ES_NUMBER };
// Without ES_AUTOHSCROLL an edit takes no more text than fits its visible width.
static const DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// ---- 加一行 ----------------------------------------------------------------------

static LRESULT CALLBACK RowWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    // Colour messages are answered before the switch. They don't need the record, so their order
    // relative to WM_CREATE doesn't matter.
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        keep_record(hw, lp);
        VxRowAddDlg *d = dlg_record<VxRowAddDlg>(hw);
        static const char *const lines[3] = {"单选行 ●○　按上面最多那一行来排：最多 ",
                                             "复选行 ■□　按上面最多那一行来排：最多 ",
                                             "输入行 ※　按上面最多那一行来排：最多 "};
        dlg_control(hw, L"STATIC", "在末尾加一行：这一行要放什么？", 0, 14, 10, 470, 22, 310);
        // WS_GROUP opens the radio group. The three buttons created in the loop below leave it out
        // and so join this one: checking any of the four clears the others.
        dlg_control(hw, L"BUTTON", "复制最后一行（结构照搬）", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 20, 44, 460,
                    24, 301);
        // The buttons take ids 302 to 304 and stand 32 pixels apart, at y = 76, 108 and 140. The
        // ids must follow 301 without a gap, because the mode is worked out as id - 301.
        for (int k = 0; k < 3; k++) {
            char t[160];
            gbk_copy(t, sizeof t, lines[k]);
            row_txt_append_num(t, sizeof t, d->max_kind[k], " 个");
            dlg_control(hw, L"BUTTON", t, BS_AUTORADIOBUTTON, 20, 76 + 32 * k, 460, 24, 302 + k);
        }
        dlg_control(hw, L"STATIC", "新行里的文字默认空白，加完后在格子上把字改掉即可。", 0, 20, 176, 460, 20, 311);
        dlg_control(hw, L"STATIC", "行里有两三格空着是正常的：只按上面同类型控件最多的那一行排。", 0, 20, 198, 460, 20,
                    312);
        dlg_control(hw, L"BUTTON", "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, 300, 230, 80, 28, 305);
        dlg_control(hw, L"BUTTON", "取消", WS_TABSTOP, 394, 230, 80, 28, 306);
        // CheckDlgButton sends no WM_COMMAND, so g_rowMode has to be set to the matching 0 by
        // hand.
        CheckDlgButton(hw, 301, BST_CHECKED);
        g_rowMode = 0;
        return 0;
    }
    case WM_COMMAND: {
        int id = LOWORD(wp);
        if (id >= 301 && id <= 304) {
            // Id 301, the copy of the last row, gives 0. Id 303, the ■□ row, gives 2.
            g_rowMode = id - 301;
            return 0;
        }
        // Enter reaches a plain window as IDOK and Esc as IDCANCEL, both sent by IsDialogMessageW
        // in the modal loop. That is why each is tested beside the button's own id.
        if (id == 305 || id == IDOK) {
            // The state of the buttons has the last word on confirming. Were none of them checked,
            // the mode from the latest click would stand.
            for (int k = 301; k <= 304; k++)
                if (IsDlgButtonChecked(hw, k) == BST_CHECKED) g_rowMode = k - 301;
            DestroyWindow(hw);
            return 0;
        }
        if (id == 306 || id == IDCANCEL) {
            g_rowMode = -1;
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // The title bar's close button counts as a cancel. The mode has to be put back to -1,
        // since it has held a valid choice from WM_CREATE on.
        g_rowMode = -1;
        DestroyWindow(hw);
        return 0;
    // Clearing the global doesn't disturb the running loop, which holds its own copy of the
    // handle.
    case WM_DESTROY: g_rowDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

// After a cancel this still returns 1, with -1 in d->mode. When the window can't be created it
// returns 0 and leaves the record untouched, so the caller has to look at the result before the
// mode.
int dlg_row_add_w32(HWND owner, void *data)
{
    VxRowAddDlg *d = (VxRowAddDlg *)data;
    dlg_register_class(L"vextoRowIn", RowWndProc);
    g_rowMode = -1;
    RECT r = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &r);
    g_rowDlg =
        CreateWindowExW(0, L"vextoRowIn", dlg_wide("加一行").c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME,
                        r.left + 140, r.top + 80, 500, 300, owner, nullptr, GetModuleHandleW(nullptr), d);
    if (!g_rowDlg) return 0;
    dlg_modal_loop(owner, g_rowDlg);
    d->mode = g_rowMode;
    return 1;
}

// ---- 插入一组 --------------------------------------------------------------------

static LRESULT CALLBACK InsGrpWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    static const char cap[] = "插入一组";
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        keep_record(hw, lp);
        VxGroupInsertDlg *d = dlg_record<VxGroupInsertDlg>(hw);
        dlg_control(hw, L"STATIC", "在表尾插入一组：", 0, 14, 10, 460, 22, 318);
        dlg_control(hw, L"STATIC", "这一组的名称（行首那个 label，例：销售）：", 0, 14, 40, 460, 20, 319);
        HWND label = dlg_control(hw, L"EDIT", "", kEdit, 14, 62, 460, 24, 321);
        dlg_control(hw, L"STATIC", "这一组一共几个控件（不含名字那一格）：", 0, 14, 96, 300, 20, 320);
        dlg_control(hw, L"EDIT", "4", kEdit | ES_DIGITS, 14, 118, 80, 24, 322);
        char room[96];
        snprintf(room, sizeof room, "（这张表这一行最多放得下 %d 个）", d->room);
        dlg_control(hw, L"STATIC", room, 0, 104, 122, 380, 18, 329);
        dlg_control(hw, L"BUTTON", "单选 ●○", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 20, 156, 180, 24, 323);
        dlg_control(hw, L"BUTTON", "复选 ■□", BS_AUTORADIOBUTTON, 220, 156, 180, 24, 324);
        CheckDlgButton(hw, 323, BST_CHECKED);
        dlg_control(hw, L"STATIC", "控件名字先留空，插完用「编辑 → 修改成组名称」一句话填进去。", 0, 14, 190, 470, 18,
                    330);
        // WS_GROUP on this button closes the radio group above, so the arrow keys move between the
        // two radio buttons only.
        dlg_control(hw, L"BUTTON", "确定", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 224, 80, 28, 325);
        dlg_control(hw, L"BUTTON", "取消", WS_TABSTOP, 384, 224, 80, 28, 326);
        SetFocus(label);
        return 0;
    }
    case WM_COMMAND: {
        VxGroupInsertDlg *d = dlg_record<VxGroupInsertDlg>(hw);
        int id = LOWORD(wp);
        if (id == 325 || id == IDOK) {
            std::string label = dlg_text(hw, 321, 127), count = dlg_text(hw, 322, 31);
            const char *why = nullptr;
            // The check works on the raw texts of both boxes and on the room given by the caller.
            // On refusal its reason is shown and the window stays open with the input kept; the
            // focus goes to the name box only when the name is what is missing.
            int n = 0, r = gops_insert_confirm(label.c_str(), count.c_str(), d->room, d->label, &n, &why);
            if (r != GOPS_OK) {
                info(hw, why, cap);
                if (r == GOPS_NO_LABEL) SetFocus(GetDlgItem(hw, 321));
                return 0;
            }
            d->count = n;
            // Reading one button is enough: 323 starts out checked and the pair is exclusive, so
            // 324 unchecked means ●○ and gives 0.
            d->check = IsDlgButtonChecked(hw, 324) == BST_CHECKED;
            d->ok = 1;
            DestroyWindow(hw);
            return 0;
        }
        if (id == 326 || id == IDCANCEL) {
            d->ok = 0;
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        // The record is used without a test here and in WM_COMMAND, so the dialog must not be
        // opened with null data.
        dlg_record<VxGroupInsertDlg>(hw)->ok = 0;
        DestroyWindow(hw);
        return 0;
    case WM_DESTROY: g_grpDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int dlg_group_insert_w32(HWND owner, void *data)
{
    // 500 by 300 is the outer size. The lowest controls end at 224 + 28 = 252, which leaves 48
    // pixels for the caption, the borders and the bottom margin; a new control row needs a taller
    // window.
    return gops_run_dialog(owner, InsGrpWndProc, L"vextoInsGrp", "插入一组", 500, 300, data);
}

// ---- 更改控件类型 and 减少一组 --------------------------------------------------

// "确定" of the two label dialogs: the trimmed label, or the prompt and focus back
static int take_label(HWND hw, int edit, char *out, const char *prompt, const char *cap)
{
    std::string label = dlg_text(hw, edit, 127);
    // 128 is taken as the size of out, so the label field of both records must have at least that
    // many bytes. 127 characters can be up to 254 bytes in GBK, hence the bounded copy.
    gbk_copy(out, 128, label.c_str());
    gops_trim(out);
    // Tested after trimming, so a label that trims to nothing counts as missing. By then the empty
    // text is already in the record, which does no more than the missing ok already says.
    if (out[0]) return 1;
    info(hw, prompt, cap);
    SetFocus(GetDlgItem(hw, edit));
    return 0;
}

static LRESULT CALLBACK KindWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    static const char cap[] = "更改控件类型";
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        keep_record(hw, lp);
        dlg_control(hw, L"STATIC", "改哪一组：写这一组行首的 label（例：销售 / 项目阶段 / 应急反应）", 0, 14, 10, 470,
                    20, 337);
        HWND label = dlg_control(hw, L"EDIT", "", kEdit, 14, 34, 460, 24, 331);
        dlg_control(hw, L"STATIC", "改成什么：", 0, 14, 70, 300, 20, 338);
        dlg_control(hw, L"BUTTON", "单选 ●○（一组只能选一个）", WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 20, 94, 300,
                    24, 333);
        dlg_control(hw, L"BUTTON", "复选 ■□（一组可以勾多个）", BS_AUTORADIOBUTTON, 20, 122, 300, 24, 334);
        CheckDlgButton(hw, 333, BST_CHECKED);
        dlg_control(hw, L"STATIC", "只改这一组的控件类型，名字和已勾选状态尽量保留；改成单选时多个勾只留第一个。", 0,
                    14, 156, 470, 36, 339);
        dlg_control(hw, L"BUTTON", "确定", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 200, 80, 28, 335);
        dlg_control(hw, L"BUTTON", "取消", WS_TABSTOP, 384, 200, 80, 28, 336);
        SetFocus(label);
        return 0;
    }
    case WM_COMMAND: {
        VxGroupKindDlg *d = dlg_record<VxGroupKindDlg>(hw);
        int id = LOWORD(wp);
        if (id == 335 || id == IDOK) {
            // A 0 from take_label means that the user was prompted and the focus is back in the
            // box. Returning here keeps the window open and leaves ok as it was.
            if (!take_label(hw, 331, d->label, "先写要改哪一组。", cap)) return 0;
            d->check = IsDlgButtonChecked(hw, 334) == BST_CHECKED;
            d->ok = 1;
            DestroyWindow(hw);
            return 0;
        }
        if (id == 336 || id == IDCANCEL) {
            d->ok = 0;
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        dlg_record<VxGroupKindDlg>(hw)->ok = 0;
        DestroyWindow(hw);
        return 0;
    // The group dialogs share this one global, so each of their window procedures clears it in the
    // same way.
    case WM_DESTROY: g_grpDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int dlg_group_kind_w32(HWND owner, void *data)
{
    return gops_run_dialog(owner, KindWndProc, L"vextoKindGrp", "更改控件类型", 500, 280, data);
}

static LRESULT CALLBACK DelGrpWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    static const char cap[] = "减少一组";
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        keep_record(hw, lp);
        dlg_control(hw, L"STATIC", "删哪一组：写这一组行首的 label（例：销售 / 项目阶段 / 应急反应）", 0, 14, 10, 470,
                    20, 364);
        HWND label = dlg_control(hw, L"EDIT", "", kEdit, 14, 34, 460, 24, 361);
        // A static with style 0 is left-aligned and wraps its text, which is why this one is 44
        // pixels high and not 20 like the single lines.
        dlg_control(hw, L"STATIC",
                    "整行只剩这一组时，会把这一行删掉（下面的行上移）；这一行还有别的组或内容时，只把这一组清空，行和别"
                    "的东西都不动。",
                    0, 14, 70, 470, 44, 365);
        dlg_control(hw, L"BUTTON", "确定", WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 130, 80, 28, 362);
        dlg_control(hw, L"BUTTON", "取消", WS_TABSTOP, 384, 130, 80, 28, 363);
        SetFocus(label);
        return 0;
    }
    case WM_COMMAND: {
        VxGroupDelDlg *d = dlg_record<VxGroupDelDlg>(hw);
        int id = LOWORD(wp);
        if (id == 362 || id == IDOK) {
            if (!take_label(hw, 361, d->label, "先写要删哪一组。", cap)) return 0;
            // Only the wish is recorded. Finding the group and choosing between removing the row
            // and emptying the group is left to the caller.
            d->ok = 1;
            DestroyWindow(hw);
            return 0;
        }
        if (id == 363 || id == IDCANCEL) {
            d->ok = 0;
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        dlg_record<VxGroupDelDlg>(hw)->ok = 0;
        DestroyWindow(hw);
        return 0;
    case WM_DESTROY: g_grpDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int dlg_group_del_w32(HWND owner, void *data)
{
    return gops_run_dialog(owner, DelGrpWndProc, L"vextoDelGrp", "减少一组", 500, 220, data);
}
