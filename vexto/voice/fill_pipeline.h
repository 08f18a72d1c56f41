// One fill of the open form from one sentence, as the window's "输入填表",
// vexto-cli fill and the fill of a new form after an /auto start all do it:
// (clear the values), tick the options the sentence names, write the entries
// and dated ticks it names, and report what was done and why.
#pragma once
#include <string>
#include <vector>
#include "../seam.h"
#include "../stats/autofill.h"
#include "voice_fill.h"

struct FillOptions {
    int rulesOnly = 0; // 1: only the written rules, no wider understanding
    int clearFirst = 0; // 1: untick every option, empty entries, dates and the note first
    int numbers = 1; // 1: the number and date fill after the options
    int undoStep = 0; // 1: the whole fill becomes one undo step (the window)
    int stepLog = 0; // 1: log the fill's steps as "auto:..." (the /auto fill)
    VxTime today = {}; // year 0: the clock
};

struct FillReport {
    std::vector<VBlock> blocks;
    std::vector<win *> cells; // parallel to the blocks' options
    VResult res; // the picks; res.summary joins the picked texts
    std::vector<AfWrite> writes; // entries and dated ticks written, in order
    std::vector<std::string> unsure; // groups left unticked: two options equally likely (GBK)
};

// Runs the fill on the open form (sentence in GBK). Returns the number of
// picks and writes. Marks the form modified when anything changed.
int fill_run(vx_hwnd main, const char *sentence, const FillOptions &opt, FillReport *rep);
// The readable summary (GBK): the ticked options joined by "、", then the
// entries and dates as "label text", then what was left unticked and why.
// Empty when nothing was done and nothing is unsure.
std::string fill_summary(const FillReport &rep);
// Unticks every option and empties entries, dated ticks and the note box.
void fill_clear_values(vx_hwnd main);
