// The Win32 half of the canvas: its window procedure and painting.
#pragma once
#include <windows.h>
#include "../doc/canvas.h"

extern WNDPROC g_pOldCanvasProc; // the canvas' own (static control) procedure
LRESULT CALLBACK CanvasWndProc(HWND canvas, UINT msg, WPARAM wp, LPARAM lp);
void PaintCanvasToDC(HWND canvas, HDC dc);
void DrawPicNode(HDC dc, int x, int y, int w, int h);
HCURSOR MakePanCursor();
// the picture chooser of a picture cell; returns the cell
win *DoFileOpenSaveBmp(HWND main, int open, win *cell);
