// Undo and redo of the form's values (check states and entry texts). The
// structure is not covered: every structural edit restarts the history.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "../seam.h"

// One snapshot, indexed by cell number 0 .. id_q-1 at the time it was taken.
struct Snap {
    std::vector<int32_t> statuses; // status of every table cell (0 for an empty slot)
    std::vector<std::string> texts; // main-control text of E, D, T cells; empty otherwise
};

enum { UNDO_MAX = 40 };

extern std::vector<Snap> g_undo; // oldest first
extern int g_undoPos; // entry matching the current state; -1 before undo_init
extern int g_undoBusy; // 1 while a snapshot is pushed into the controls

void undo_init();
void undo_commit();
void undo_do(vx_hwnd hwnd);
void redo_do(vx_hwnd hwnd);

void snap_take(Snap *snap);
int snap_same(const Snap &a, const Snap &b);
void snap_apply(vx_hwnd hwnd, const Snap &snap);
