// The canvas window: forwards input and control notifications to the main
// window and paints picture cells and the selection frame through one
// off-screen bitmap.
#include "canvas_w32.h"
#include "../base/gbk.h"
#include "../doc/bmp.h"
#include "../doc/view.h"
#include <commdlg.h>
#include <cderr.h>
#include <cstring>
#include <string>

// Runs the canvas window: input and control notifications go to its parent, while painting and
// background colours are answered here. PaintCanvasToDC draws picture cells and the selection
// frame on an off-screen bitmap and copies it to the window in one step; DrawPicNode supplies a
// symbol where no picture could be drawn. DoFileOpenSaveBmp lets the user choose the bitmap file
// of a cell. The background brush is created on first use and then kept, as both painting and the
// control colour messages need it.
WNDPROC g_pOldCanvasProc = nullptr;
static HBRUSH s_canvasBrush = nullptr;
static HCURSOR s_panCursor = nullptr;

// A system cursor is shared, so it is kept here and must not be destroyed.
HCURSOR MakePanCursor()
{
    if (!s_panCursor) s_panCursor = LoadCursor(nullptr, IDC_SIZEALL);
    return s_panCursor;
}

void DrawPicNode(HDC dc, int x, int y, int w, int h)
{
    const COLORREF col = RGB(1, 159, 230);
    HBRUSH br = CreateSolidBrush(col);
    HPEN pen = CreatePen(PS_SOLID, 1, col);
    HGDIOBJ oldBr = SelectObject(dc, br);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    int bar[4], dot[4];
    picnode_geometry(x, y, w, h, bar, dot);
    RECT rb = {bar[0], bar[1], bar[2], bar[3]};
    FillRect(dc, &rb, br);
    Ellipse(dc, dot[0], dot[1], dot[2], dot[3]);
    // The old objects go back first, because a brush or pen must not be deleted while a device
    // context still has it selected.
    SelectObject(dc, oldBr);
    SelectObject(dc, oldPen);
    DeleteObject(br);
    DeleteObject(pen);
}

// Returns 0 when there is no path, the file cannot be read or nothing was drawn, which tells the
// caller to draw the symbol instead.
static int paint_picture(HDC dc, const win *c, int x, int y, int w, int h)
{
    char path[520];
    if (!canvas_picture_path(c, path, sizeof path)) return 0;
    BmpImage img;
    if (!bmp_read_file(path, &img)) return 0;
    BITMAPINFO bi;
    memset(&bi, 0, sizeof bi);
    memcpy(&bi.bmiHeader, img.header, sizeof bi.bmiHeader);
    // Drops surplus rows and columns when shrinking; the default mode would combine them with AND
    // and darken the picture.
    SetStretchBltMode(dc, COLORONCOLOR);
    int lines =
        StretchDIBits(dc, x, y, w, h, 0, 0, img.width, img.height, img.pixels.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
    return lines != 0 && lines != (int)GDI_ERROR;
}

// Draws the right and bottom edges on the last pixels inside the box: with x 10 and w 5 the right
// edge is at 14.
static void paint_frame(HDC dc, int x, int y, int w, int h)
{
    const COLORREF col = RGB(200, 200, 200);
    for (int k = y; k <= y + h - 2; k++) SetPixel(dc, x, k, col);
    for (int k = x - 1; k <= x + w - 2; k++) SetPixel(dc, k, y, col);
    for (int k = y; k <= y + h - 1; k++) SetPixel(dc, x + w - 1, k, col);
    for (int k = x; k <= x + w - 1; k++) SetPixel(dc, k, y + h - 1, col);
}

void PaintCanvasToDC(HWND canvas, HDC dc)
{
    if (!s_canvasBrush) s_canvasBrush = CreateSolidBrush(RGB(255, 255, 255));
    RECT rc;
    GetClientRect(canvas, &rc);
    int cw = rc.right - rc.left, ch = rc.bottom - rc.top;
    int size[2];
    canvas_bitmap_size(cw, ch, size);
    // Only the client-sized corner is ever copied to the screen, and every
    // box is drawn at its screen position, so the off-screen bitmap needs no
    // more than the client area: a zoomed long form would otherwise ask for
    // hundreds of megabytes on every paint.
    if (cw > 0 && size[0] > cw) size[0] = cw;
    if (ch > 0 && size[1] > ch) size[1] = ch;
    HDC mem = CreateCompatibleDC(dc);
    // Made compatible with the window's context, not mem: a new memory context holds a monochrome
    // bitmap and would give a black and white one.
    HBITMAP bmp = mem ? CreateCompatibleBitmap(dc, size[0], size[1]) : nullptr;
    if (!mem || !bmp) {
        // Without an off-screen bitmap the window is only cleared, so no stale picture stays on
        // it.
        FillRect(dc, &rc, s_canvasBrush);
        if (mem) DeleteDC(mem);
        return;
    }
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    RECT all = {0, 0, size[0], size[1]};
    FillRect(mem, &all, s_canvasBrush);
    if (pwd) {
        for (int k = 0; k < initial.id_q && k < g_slots; k++) {
            const win *c = pwd[k];
            if (!c) continue;
            int b[4];
            canvas_screen_box(c->rect, view_scale(), g_scrollX, g_scrollY, b);
            if (kind_index(c->type) == K_T) {
                int drawn = paint_picture(mem, c, b[0], b[1], b[2], b[3]);
                // hidden suppresses only the symbol; a picture that can be read is drawn either
                // way.
                if (!drawn && c->hidden != 1) DrawPicNode(mem, b[0], b[1], b[2], b[3]);
            }
            // Drawn after the picture so that the frame stays on top.
            if (c->selected == 1 && point_ij.shown == 1) paint_frame(mem, b[0], b[1], b[2], b[3]);
        }
    }
    BitBlt(dc, 0, 0, cw, ch, mem, 0, 0, SRCCOPY);
    // The bitmap has to be out of the context before it can be deleted.
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
}

LRESULT CALLBACK CanvasWndProc(HWND canvas, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_KILLFOCUS:
    case WM_NOTIFY:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_COMMAND:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE: {
        HWND main = GetParent(canvas);
        // Mouse positions are passed on unchanged, so for moves and clicks the parent receives
        // canvas coordinates. Its result is returned as the answer, and default handling is
        // skipped.
        return main ? SendMessageW(main, msg, wp, lp) : 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(canvas, &ps);
        if (dc) PaintCanvasToDC(canvas, dc);
        EndPaint(canvas, &ps);
        return 0;
    }
    // Claims the background is erased, which avoids a flash before the paint covers the whole
    // client area.
    case WM_ERASEBKGND: return 1;
    case WM_CTLCOLOREDIT: return (LRESULT)GetStockObject(WHITE_BRUSH);
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
        if (!s_canvasBrush) s_canvasBrush = CreateSolidBrush(RGB(255, 255, 255));
        SetBkMode((HDC)wp, TRANSPARENT);
        // The control uses this brush after the call returns, so it has to be one that stays
        // alive.
        return (LRESULT)s_canvasBrush;
    }
    if (g_pOldCanvasProc) return CallWindowProcW(g_pOldCanvasProc, canvas, msg, wp, lp);
    return DefWindowProcW(canvas, msg, wp, lp);
}

// Returns the given cell in every case, so the result does not show whether a picture was chosen.
win *DoFileOpenSaveBmp(HWND main, int open, win *cell)
{
    (void)open;
    if (!cell) return cell;
    wchar_t path[260] = {0};
    std::u16string cur = cell->text ? gbk_to_wide(cell->text, strlen(cell->text)) : std::u16string();
    // Proposes the cell's current text as the file name. A text of 260 characters or more is not
    // proposed, as it would leave no room for the terminator.
    if (cur.size() < 260) memcpy(path, cur.data(), cur.size() * sizeof(wchar_t));
    OPENFILENAMEW ofn;
    memset(&ofn, 0, sizeof ofn);
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = main;
    // Pairs of description and pattern, each ended by a zero; the literal's own terminator
    // supplies the second zero that closes the list.
    ofn.lpstrFilter = L"位图文件 (*.bmp)\0*.bmp\0所有文件 (*.*)\0*.*\0";
    ofn.lpstrFile = path;
    ofn.nMaxFile = 260;
    ofn.lpstrDefExt = L"bmp";
    ofn.lpstrInitialDir = L"D:\\Program Files\\vx\\picture";
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&ofn)) {
        // a proposed name the dialog rejects must not make the chooser unusable
        if (CommDlgExtendedError() != FNERR_INVALIDFILENAME) return cell;
        path[0] = 0;
        if (!GetOpenFileNameW(&ofn)) return cell;
    }
    std::string gbk;
    // a name the form's code page cannot hold could never be found again
    if (!vxs_wide_to_mb(VX_CP_GBK, (const char16_t *)path, wcslen(path), &gbk)) return cell;
    canvas_set_picture(cell, gbk.c_str());
    return cell;
}
