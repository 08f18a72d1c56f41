// Renaming a group's options from one sentence (修改成组名称): the words
// before a separator phrase name the row, the words after it are the new
// list. Works on GBK bytes, always on character boundaries.
#pragma once
#include <string>
#include <vector>
#include "../model/model.h"
#include "../seam.h"

void voice_group_ui(vx_hwnd main);
// group-rename trace flag and its start-up hook
extern int g_vgLog;
void vg_debug_run(vx_hwnd main);
// when non-empty the command takes its sentence from here and shows no box
extern char g_vgAuto[512];

// How a sentence splits: the row key and the names (at most 64 of at most
// 79 bytes). `in` is the trimmed sentence of at most 511 bytes.
struct VgParse {
    std::string in, key;
    std::vector<std::string> names;
};
// splits the sentence; the key may still be empty (then the caller looks for
// a row label at the start of `in`)
void vg_parse(const char *sentence, VgParse *out);

void vg_trim(char *s); // space, TAB, CR, LF off both ends
int vg_endswith(const char *s, const char *tail); // on a character boundary
int vg_chop_tail(char *s, const char *tail); // 1 when it was cut
void vg_norm_seps(char *s); // 、，；　 to ",", ： to ":"
void vg_marker_prefix(const char *text, char *marker, int size); // "○" / "○ " / ""
void vg_set_label(win *cell, const char *name, const char *marker);
void vg_calc_rect(win *cell);
void vg_logs(const char *fmt, ...);
