// The canvas painting and the cell-control subclass on real Win32 windows
// (Windows build only): pixels of pictures, placeholder and frame, and the
// keys, wheel and paste of a subclassed edit.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>
#include "testutil.h"
#include "w32/canvas_w32.h"
#include "doc/cellctl.h"
#include "w32/childproc.h"

namespace {

// A top-level window that records what reaches it, standing in for the main window.
struct Seen {
    UINT msg;
    WPARAM wp;
};
// Filled in the order messages arrive and cleared at the end of window setup, so a test can count
// its own messages from index 0.
std::vector<Seen> g_seen;

// Keeps the four message kinds the tests ask about and answers them itself; the rest gets the
// default handling.
LRESULT CALLBACK RecordWndProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_MOUSEWHEEL || msg == WM_APP + 2 || msg == WM_LBUTTONDOWN || msg == WM_COMMAND) {
        g_seen.push_back({msg, wp});
        // 77 is an arbitrary mark: a test that gets it back from SendMessageW knows the wheel
        // message came this far and its result was handed back.
        return msg == WM_MOUSEWHEEL ? 77 : 0;
    }
    return DefWindowProcW(w, msg, wp, lp);
}

// Each test gets a recording main window, a subclassed canvas inside it, a one-row form, and a
// memory bitmap whose pixels can be read directly.
struct Win32Canvas : ::testing::Test {
    HWND main = nullptr, canvas = nullptr;
    HDC mem = nullptr;
    HBITMAP dib = nullptr;
    uint32_t *bits = nullptr;
    int cw = 400, ch = 300;

    void SetUp() override
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = RecordWndProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"vexto_test_main";
        // From the second test in a process on, the class already exists and this call fails; the
        // result is ignored because the first registration still serves.
        RegisterClassW(&wc);
        main = CreateWindowExW(0, L"vexto_test_main", L"t", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr,
                               wc.hInstance, nullptr);
        ASSERT_NE(main, nullptr);
        canvas = CreateWindowExW(0, L"STATIC", L"Canvas", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, cw, ch, main,
                                 (HMENU)(INT_PTR)100001, wc.hInstance, nullptr);
        ASSERT_NE(canvas, nullptr);
        // The swap returns the STATIC control's own procedure, which is kept in g_pOldCanvasProc.
        g_pOldCanvasProc = (WNDPROC)SetWindowLongPtrW(canvas, GWLP_WNDPROC, (LONG_PTR)CanvasWndProc);
        g_seen.clear();

        model_free();
        vxm_reset();
        TuForm f;
        // Each text is also the base name of a picture: "logo" goes with logo.bmp. No file is
        // written for "none".
        f.rows = {{"T:logo", "T:none", "T:gone", "T:topdn"}};
        tu_build(f);
        initial.x_s = 10;
        initial.y_s = 20;
        for (int k = 0; k < initial.id_q; k++) pwd[k]->h = 3; // 60 pixels high
        // The heights must be set before this, since the layout rectangles below are computed from
        // the cells as they stand.
        int pad = cell_left_pad(pwd, initial.id_q, 1);
        for (int k = 0; k < initial.id_q; k++) cell_layout_rect(pwd[k], pad);
        g_fScale = 1.0f;
        g_scrollX = g_scrollY = 0;
        g_canvasLogicW = 1200;
        g_canvasLogicH = 900;
        point_ij = {0, 0, 0};

        HDC screen = GetDC(nullptr);
        mem = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cw;
        // A negative height puts the top row first in memory, so px() can index with y * cw + x
        // without flipping y.
        bi.bmiHeader.biHeight = -ch;
        bi.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel fills one uint32_t and rows need no padding.
        bi.bmiHeader.biBitCount = 32;
        dib = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, (void **)&bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        SelectObject(mem, dib);
    }
    void TearDown() override
    {
        // The DC goes first because a bitmap cannot be deleted while it is selected into one.
        if (mem) DeleteDC(mem);
        if (dib) DeleteObject(dib);
        // Destroying the main window takes the canvas and its controls with it.
        if (main) DestroyWindow(main);
        model_free();
        vxm_reset();
    }
    COLORREF px(int x, int y)
    {
        // GDI may batch drawing calls; without the flush the bits could be read before the drawing
        // has landed.
        GdiFlush();
        uint32_t v = bits[y * cw + x];
        // The bitmap holds 0x00RRGGBB but a COLORREF is 0x00BBGGRR, so the channels are taken
        // apart and repacked: 0x00019FE6 gives RGB(1, 159, 230).
        return RGB((v >> 16) & 255, (v >> 8) & 255, v & 255);
    }
    // centre of a cell's box on the screen
    POINT centre(const win *c)
    {
        int b[4];
        canvas_screen_box(c->rect, g_fScale, g_scrollX, g_scrollY, b);
        // The box is left, top, width and height, not two corners.
        return {b[0] + b[2] / 2, b[1] + b[3] / 2};
    }
};

// a solid 24-bit picture of one colour
void write_bmp(const std::string &path, int w, int h, unsigned char r, unsigned char g, unsigned char b,
               int top_down = 0)
{
    // BMP rows are padded to a multiple of 4 bytes: 8 pixels take 24 as they are, 5 pixels take 15
    // rounded up to 16.
    int stride = (w * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header; fields not set below stay zero,
    // which also means no compression.
    std::vector<unsigned char> d(54 + stride * h, 0);
    d[0] = 'B';
    d[1] = 'M';
    // Writes the lowest byte first, as the format wants, whatever the alignment of the offset.
    auto put32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; k++) d[at + k] = (unsigned char)(v >> (8 * k));
    };
    put32(2, (uint32_t)d.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    // A negative height marks rows stored top first; -8 is written as 0xFFFFFFF8.
    put32(22, top_down ? (uint32_t)-h : (uint32_t)h);
    d[26] = 1;
    d[28] = 24;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            unsigned char *p = &d[54 + y * stride + x * 3];
            // Pixels are stored blue, green, red.
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    FILE *f = vxs_fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(d.data(), 1, d.size(), f);
    fclose(f);
}

TEST_F(Win32Canvas, PaintsPicturesPlaceholderAndFrame)
{
    char tmp[260];
    vxs_temp_dir(tmp, sizeof tmp);
    snprintf(g_picture_dir, sizeof g_picture_dir, "%s", tmp);
    std::string logo = std::string(tmp) + "logo.bmp", gone = std::string(tmp) + "gone.bmp";
    write_bmp(logo, 8, 8, 250, 10, 20);
    write_bmp(gone, 8, 8, 250, 10, 20);
    std::string topdn = std::string(tmp) + "topdn.bmp";
    write_bmp(topdn, 8, 8, 250, 10, 20, 1);
    win *cl = tu_cell(1, 1), *cn = tu_cell(1, 2), *cg = tu_cell(1, 3), *ct = tu_cell(1, 4);
    // gone.bmp does exist, so the white pixel expected below comes from the hidden flag and not
    // from a missing file.
    cg->hidden = 1; // deleted: neither picture nor placeholder
    cn->selected = 1;
    point_ij = {1, 2, 1};

    PaintCanvasToDC(canvas, mem);
    POINT p = centre(cl);
    EXPECT_EQ(px(p.x, p.y), RGB(250, 10, 20));
    p = centre(cn);
    EXPECT_EQ(px(p.x, p.y), RGB(1, 159, 230)); // missing file: the dot
    p = centre(cg);
    EXPECT_EQ(px(p.x, p.y), RGB(255, 255, 255));
    p = centre(ct);
    EXPECT_EQ(px(p.x, p.y), RGB(1, 159, 230)); // top-down rows: the dot
    int b[4];
    canvas_screen_box(cn->rect, 1.0f, 0, 0, b);
    EXPECT_EQ(px(b[0], b[1] + 5), RGB(200, 200, 200)); // left edge
    // The box covers b[0] up to but not including b[0] + b[2], hence the -1 for its last column.
    EXPECT_EQ(px(b[0] + b[2] - 1, b[1] + 5), RGB(200, 200, 200)); // right edge
    EXPECT_EQ(px(b[0] + 5, b[1] + b[3] - 1), RGB(200, 200, 200)); // bottom edge
    EXPECT_EQ(px(b[0] + 3, b[1] + 3), RGB(255, 255, 255)); // inside: untouched

    // zoomed and scrolled, the picture moves with its box
    g_fScale = 2.0f;
    g_scrollX = 30;
    PaintCanvasToDC(canvas, mem);
    // centre() reads the current scale and scroll, so the point has to be taken again after they
    // change.
    p = centre(cl);
    EXPECT_EQ(px(p.x, p.y), RGB(250, 10, 20));
    vxs_remove(logo.c_str());
    vxs_remove(gone.c_str());
    vxs_remove(topdn.c_str());
}

TEST_F(Win32Canvas, ForwardsInputToTheMainWindow)
{
    EXPECT_EQ(SendMessageW(canvas, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 77);
    SendMessageW(canvas, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
    SendMessageW(canvas, WM_COMMAND, 7, 0);
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].msg, (UINT)WM_MOUSEWHEEL);
    EXPECT_EQ(g_seen[2].wp, 7u);
    // Returning 1 tells Windows the background is dealt with, so it is not erased separately.
    EXPECT_EQ(SendMessageW(canvas, WM_ERASEBKGND, 0, 0), 1);
}

struct Win32Child : Win32Canvas {
    HWND edit(DWORD style)
    {
        HWND e = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 40, canvas,
                                 (HMENU)(INT_PTR)5, GetModuleHandleW(nullptr), nullptr);
        // Called directly with the control, in the form EnumChildWindows would use.
        EnumSubclassChild(e, 0);
        return e;
    }
    std::u16string text(HWND e)
    {
        wchar_t buf[256];
        int n = GetWindowTextW(e, buf, 256);
        // wchar_t is 16 bits on Windows, so the cast keeps the UTF-16 units; text beyond 255 units
        // would be cut.
        return std::u16string((const char16_t *)buf, n);
    }
};

TEST_F(Win32Child, KeysAndWheel)
{
    HWND e = edit(ES_AUTOHSCROLL);
    EnumSubclassChild(e, 0); // a second time must not loop
    EXPECT_EQ(SendMessageW(e, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), 77);
    SendMessageW(e, WM_KEYDOWN, VK_CONTROL, 0);
    EXPECT_EQ(g_bCtrlKey, 1);
    SendMessageW(e, WM_KEYUP, VK_CONTROL, 0);
    EXPECT_EQ(g_bCtrlKey, 0);
    // Return posts WM_APP + 2 rather than sending it, so it waits in the queue and is counted
    // there instead of in g_seen.
    SendMessageW(e, WM_KEYDOWN, VK_RETURN, 0);
    MSG m;
    int posted = 0;
    while (PeekMessageW(&m, main, WM_APP + 2, WM_APP + 2, PM_REMOVE)) posted++;
    EXPECT_EQ(posted, 1);
    g_bCtrlKey = 1;
    EXPECT_EQ(SendMessageW(e, WM_KEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_EQ(g_bCtrlKey, 0);
    // typing still reaches the control
    SendMessageW(e, WM_CHAR, 'a', 0);
    EXPECT_EQ(text(e), u"a");
    // The Escape character is swallowed, leaving the text as it was.
    SendMessageW(e, WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(text(e), u"a");
}

TEST_F(Win32Child, FocusLossAndPanCursor)
{
    HWND e = edit(ES_AUTOHSCROLL);
    HWND b = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 0, 0, 20, 20, canvas,
                             (HMENU)(INT_PTR)6, GetModuleHandleW(nullptr), nullptr);
    EnumSubclassChild(b, 0);
    MSG m;
    // Empties the queue first so that only posts caused by the focus loss are counted.
    while (PeekMessageW(&m, main, WM_APP + 2, WM_APP + 2, PM_REMOVE)) {}
    struct Case {
        HWND ctl;
        int posts;
    } cases[] = {{e, 1}, {b, 0}};
    for (const Case &c : cases) {
        // Set again for each control, so each one must clear the flag itself.
        g_bCtrlKey = 1;
        SendMessageW(c.ctl, WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(g_bCtrlKey, 0);
        int posted = 0;
        while (PeekMessageW(&m, main, WM_APP + 2, WM_APP + 2, PM_REMOVE)) posted++;
        EXPECT_EQ(posted, c.posts);
    }
    g_bMidDrag = 1;
    EXPECT_EQ(SendMessageW(e, WM_SETCURSOR, (WPARAM)e, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(GetCursor(), MakePanCursor());
    g_bMidDrag = 0;
    // System cursors are shared, so loading one again gives the same handle and the two can be
    // compared.
    EXPECT_EQ(MakePanCursor(), LoadCursor(nullptr, IDC_SIZEALL));
}

// Replaces the clipboard text and returns 1, or returns 0 if the clipboard cannot be opened or
// refuses the data.
int clip_put(const wchar_t *s)
{
    if (!OpenClipboard(nullptr)) return 0;
    EmptyClipboard();
    size_t n = (wcslen(s) + 1) * sizeof(wchar_t);
    // The clipboard requires movable memory; once SetClipboardData succeeds the system owns the
    // block and it must not be freed here.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(h), s, n);
    GlobalUnlock(h);
    int ok = SetClipboardData(CF_UNICODETEXT, h) != nullptr;
    CloseClipboard();
    return ok;
}

TEST_F(Win32Child, PasteIsCleanedForTheControl)
{
    if (!clip_put(L"客户\t北汽\r\n7寸")) GTEST_SKIP() << "no clipboard";
    HWND single = edit(ES_AUTOHSCROLL), multi = edit(ES_MULTILINE | ES_AUTOHSCROLL);
    SendMessageW(single, WM_PASTE, 0, 0);
    // The tab, the carriage return and the line feed each become one space, hence two spaces
    // before 7寸; the multiline edit below keeps its line break.
    EXPECT_EQ(text(single), u"客户 北汽  7寸");
    SendMessageW(multi, WM_PASTE, 0, 0);
    EXPECT_EQ(text(multi), u"客户 北汽\r\n7寸");
    // the paste is one undoable step
    SendMessageW(multi, EM_UNDO, 0, 0);
    EXPECT_EQ(text(multi), u"");
}

} // namespace
#endif
