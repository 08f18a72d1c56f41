// The fill of an instance started with /auto on a new copy of a template.
#pragma once
#include "../seam.h"
#include "../voice/fill_pipeline.h"

void auto_fill_after_open(vx_hwnd main);

// the whole run of auto_fill_after_open with what the fill did (report may
// be null), for vexto-cli
void auto_fill_run(vx_hwnd main, FillReport *report);
// reads the hand-over file of the folder (prefix) into g_voiceText and
// deletes it at once, so a later 新建 in the same folder cannot replace it
// before this instance has taken its own sentence
void auto_take_handover(const char *prefix);
// the same, at the very start of an /auto instance (form_path: the form of
// its command line), so the sentence is safe long before the fill runs
void auto_take_handover_early(const char *form_path);
