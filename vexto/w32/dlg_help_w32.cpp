// Dialogs of the Help menu: the command helper, the function documentation
// (not modal, one at a time) and the About box.
#include <windows.h>
#include <cstring>
#include <string>
#include "dialogs_w32.h"
#include "../base/gbk.h"
#include "../dialogs.h"
#include "../seam.h"
#include "../voice/voice_fill.h"

// Three windows serve the Help menu, each with a global handle that its WM_DESTROY clears. The
// command helper is modal and only records the typed or spoken sentence; carrying it out is up to
// the caller. The documentation window leaves its owner enabled and runs a message loop of its
// own, so other commands, even the one that opened it, can arrive while it is open. The About box
// goes through gops_run_dialog and has no answer to give back.
HWND g_hlpDlg; // the command helper while it exists
HWND g_docDlg; // the documentation window while it exists
HWND g_aboutDlg; // the About box while it exists

// ---- 命令助手 ----------------------------------------------------------------------

static LRESULT CALLBACK HlpWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        SetWindowLongPtrW(hw, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTW *)lp)->lpCreateParams);
        dlg_control(hw, L"STATIC", "说一句要做什么，认出来就直接执行那条菜单命令，不用去翻菜单：", 0, 14, 12, 470, 20,
                    342);
        HWND edit = dlg_control(hw, L"EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 14, 36, 470, 28, 341);
        dlg_control(hw, L"STATIC", "例：保存 / 另存为 / 统计填 / 撤销 / 插入一组 / 把销售这组的名字换掉 / 导出 excel",
                    0, 14, 70, 470, 36, 346);
        dlg_control(hw, L"BUTTON", "语音说一句", WS_TABSTOP, 14, 116, 150, 30, 345);
        dlg_control(hw, L"BUTTON", "执行", WS_TABSTOP | BS_DEFPUSHBUTTON, 300, 116, 84, 30, 343);
        dlg_control(hw, L"BUTTON", "取消", WS_TABSTOP, 392, 116, 84, 30, 344);
        dlg_control(hw, L"STATIC", "认不出来的话，会弹出「功能说明」，把所有菜单和控件的用途列出来。", 0, 14, 154, 470,
                    20, 347);
        SetFocus(edit);
        return 0;
    }
    case WM_COMMAND: {
        VxHelperDlg *d = dlg_record<VxHelperDlg>(hw);
        int id = LOWORD(wp);
        if (id == 343 || id == IDOK) {
            // The sentence goes into the record as typed, without the trimming that the labels of
            // the group dialogs get. Only an empty box is turned back, with the window left open.
            std::string s = dlg_text(hw, 341, 511);
            if (s.empty()) {
                vxs_msgbox(hw, "先说一句，或者直接打字。", "命令助手", VX_MB_OK | VX_MB_ICONINFORMATION);
                SetFocus(GetDlgItem(hw, 341));
                return 0;
            }
            // 511 characters can take up to 1022 bytes in GBK, so the copy is bounded by the size
            // of the record's field.
            gbk_copy(d->sentence, sizeof d->sentence, s.c_str());
            d->ok = 1;
            DestroyWindow(hw);
            return 0;
        }
        if (id == 345) {
            EnableWindow(hw, TRUE);
            // The caption has to be in place before voice_ask runs. It is emptied again below
            // whatever the result, so that it holds for this one call.
            gbk_copy(g_voiceCap, sizeof g_voiceCap, "命令助手 —— 说一句要做什么");
            // The box is overwritten only by a result of 1 with some text in it; otherwise what
            // the user had typed stays.
            if (voice_ask(hw) == 1 && g_voiceText[0]) {
                char s[512];
                gbk_copy(s, sizeof s, g_voiceText);
                SetDlgItemTextW(hw, 341, dlg_wide(s).c_str());
            }
            g_voiceCap[0] = 0;
            SetFocus(GetDlgItem(hw, 341)); // nothing runs until 执行
            return 0;
        }
        if (id == 344 || id == IDCANCEL) {
            d->ok = 0;
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE:
        dlg_record<VxHelperDlg>(hw)->ok = 0;
        DestroyWindow(hw);
        return 0;
    case WM_DESTROY: g_hlpDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

// The 1 returned here means that the dialog ran, not that a sentence was confirmed: d->ok tells
// that. The window is created here and not by gops_run_dialog, so its handle is kept in g_hlpDlg.
int dlg_helper_w32(HWND owner, void *data)
{
    dlg_register_class(L"vextoHelper", HlpWndProc);
    RECT r = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &r);
    g_hlpDlg = CreateWindowExW(0, L"vextoHelper", dlg_wide("命令助手 —— 说一句就执行").c_str(),
                               WS_POPUP | WS_CAPTION | WS_SYSMENU, r.left + 140, r.top + 90, 500, 220, owner, nullptr,
                               GetModuleHandleW(nullptr), data);
    if (!g_hlpDlg) return 0;
    dlg_modal_loop(owner, g_hlpDlg);
    return 1;
}

// ---- 功能说明 ----------------------------------------------------------------------

static void doc_layout(HWND hw, int cw, int ch)
{
    // In a client area of 640 by 580 the text takes 624 by 528 and ends at y = 536. The button
    // then starts at y = 542 and ends at 570, 10 pixels above the edge. WM_CREATE places both with
    // the same numbers, so a change belongs in both places.
    MoveWindow(GetDlgItem(hw, 351), 8, 8, cw - 16, ch - 52, TRUE);
    MoveWindow(GetDlgItem(hw, 352), cw - 96, ch - 38, 84, 28, TRUE);
}

static LRESULT CALLBACK DocWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        const VxDocDlg *d = (const VxDocDlg *)((CREATESTRUCTW *)lp)->lpCreateParams;
        // the edit control breaks lines at CR LF only
        std::string text;
        // A null record or text shows an empty page. "a\nb" becomes "a\r\nb", so the text must
        // come with bare \n, as an existing \r\n would get a second \r. Going byte by byte is
        // sound in GBK, whose second bytes start at 0x40 and can't be mistaken for a line break.
        for (const char *p = d && d->text ? d->text : ""; *p; p++) {
            if (*p == '\n') text += '\r';
            text += *p;
        }
        RECT rc;
        GetClientRect(hw, &rc);
        // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, so dlg_ctlcolor gives it
        // the window colour and not the grey of a disabled box.
        dlg_control(hw, L"EDIT", text.c_str(), WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 8, 8,
                    rc.right - 16, rc.bottom - 52, 351);
        dlg_control(hw, L"BUTTON", "关闭", WS_TABSTOP | BS_DEFPUSHBUTTON, rc.right - 96, rc.bottom - 38, 84, 28, 352);
        // With the focus on the button, Enter closes the window; a multi-line edit would take the
        // key for itself.
        SetFocus(GetDlgItem(hw, 352));
        return 0;
    }
    case WM_SIZE: doc_layout(hw, LOWORD(lp), HIWORD(lp)); return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == 352 || LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK) {
            DestroyWindow(hw);
            return 0;
        }
        break;
    case WM_CLOSE: DestroyWindow(hw); return 0;
    case WM_DESTROY: g_docDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int dlg_doc_w32(HWND owner, void *data)
{
    // This is reached while an earlier call is still in its loop below, as the owner isn't
    // disabled. The second call returns at once and ignores its data, so the window keeps the text
    // it was opened with.
    if (g_docDlg && IsWindow(g_docDlg)) {
        // one window at a time: asking again raises it
        ShowWindow(g_docDlg, SW_SHOWNORMAL);
        SetForegroundWindow(g_docDlg);
        return 1;
    }
    dlg_register_class(L"vextoFuncDoc", DocWndProc);
    RECT r = {0, 0, 0, 0};
    if (owner) GetWindowRect(owner, &r);
    g_docDlg = CreateWindowExW(0, L"vextoFuncDoc", dlg_wide("vexto 功能说明").c_str(), WS_OVERLAPPEDWINDOW, r.left + 80,
                               r.top + 40, 660, 620, owner, nullptr, GetModuleHandleW(nullptr), data);
    if (!g_docDlg) return 0;
    // WM_DESTROY sets g_docDlg to null, so the loop watches its own copy of the handle.
    HWND doc = g_docDlg;
    ShowWindow(doc, SW_SHOW);
    UpdateWindow(doc);
    // the main window stays usable; this command ends when the window closes
    MSG m;
    while (IsWindow(doc)) {
        BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got <= 0) {
            // The quit is passed on to the outer loop. Unlike dlg_modal_loop, this one doesn't
            // destroy the window; an owned window goes when its owner is destroyed.
            if (got == 0) PostQuitMessage((int)m.wParam);
            break;
        }
        // Waiting in GetMessageW can deliver messages sent directly to the window, so it may have
        // gone since the loop condition was tested.
        if (IsWindow(doc) && IsDialogMessageW(doc, &m)) continue; // Esc and Enter close it
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 1;
}

// ---- 关于 vexto --------------------------------------------------------------------

static LRESULT CALLBACK AboutWndProc(HWND hw, UINT msg, WPARAM wp, LPARAM lp)
{
    if (LRESULT brush = dlg_ctlcolor(msg, wp)) return brush;
    switch (msg) {
    case WM_CREATE: {
        SetWindowLongPtrW(hw, GWLP_USERDATA, (LONG_PTR)((CREATESTRUCTW *)lp)->lpCreateParams);
        const VxAboutDlg *d = dlg_record<VxAboutDlg>(hw);
        // gops_run_dialog stores the handle in g_grpDlg only, so the box enters itself here.
        g_aboutDlg = hw;
        RECT rc;
        GetClientRect(hw, &rc);
        // 10 pixels stay free on each side: a client width of 384 gives lines of 364, and the
        // button below starts at (384 - 96) / 2 = 144.
        int W = rc.right - 20;
        dlg_control(hw, L"STATIC", d->product, SS_CENTER, 10, 16, W, 26, 371);
        dlg_control(hw, L"STATIC", d->version, SS_CENTER, 10, 46, W, 22, 372);
        // A static reports clicks only with SS_NOTIFY, so this line and the next can be clicked
        // while the two above can't.
        dlg_control(hw, L"STATIC", d->filing, SS_CENTER | SS_NOTIFY, 10, 80, W, 24, 373);
        dlg_control(hw, L"STATIC", d->url, SS_CENTER | SS_NOTIFY, 10, 106, W, 22, 374);
        HWND ok = dlg_control(hw, L"BUTTON", "确定", WS_TABSTOP | BS_DEFPUSHBUTTON, (rc.right - 96) / 2, rc.bottom - 44,
                              96, 28, 375);
        SetFocus(ok);
        return 0;
    }
    case WM_COMMAND: {
        int id = LOWORD(wp);
        // Both lines open the same url. The notification code is tested because these statics send
        // others under the same id, such as STN_DBLCLK for the second press of a double click.
        if ((id == 373 || id == 374) && HIWORD(wp) == STN_CLICKED) {
            vxs_shell_open(dlg_record<VxAboutDlg>(hw)->url); // the box stays open
            return 0;
        }
        if (id == 375 || id == IDOK || id == IDCANCEL) {
            DestroyWindow(hw);
            return 0;
        }
        break;
    }
    case WM_CLOSE: DestroyWindow(hw); return 0;
    case WM_DESTROY: g_aboutDlg = nullptr; return 0;
    }
    return DefWindowProcW(hw, msg, wp, lp);
}

int dlg_about_w32(HWND owner, void *data)
{
    return gops_run_dialog(owner, AboutWndProc, L"vextoAbout", "关于 vexto", 400, 270, data);
}
