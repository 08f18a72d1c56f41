// Templates and the start screen: 新建 from a sentence, and the screen shown
// when the program starts without a file.
#pragma once
#include "../seam.h"
#include "../base/limits.h"
#include "finder.h"
#include <string>
#include <vector>

void voice_find_ui(vx_hwnd main);
// start screen: 1 when the user chose a form, its path in g_homeFile
int home_ui();
extern char g_homeFile[VX_PATH_MAX];
// remembers the folder of an opened form for the next start screen
void home_note_dir(const char *path);

// ---- the screen's logic (the window is in w32/) ----
extern char g_homeFolder[VX_PATH_MAX]; // the remembered folder
extern int g_homeDone, g_homeOpen;
// path of the remembered-folder file "vexto_lastdir.txt"
int home_ini_path(char *buf, int size);
void home_load_dir();
void home_save_dir();
// the template for the sentence in g_homeFolder: its index in cands (scanned
// in listing order) and its path in buf; -1 for an empty sentence, -2 for a
// folder without forms
int home_best(const char *sentence, char *buf, int size, std::vector<FindCand> *cands = nullptr);
// 找表并填好: 1 and the new form's path in buf when a copy was made and the
// second instance started; otherwise 0 after telling the user why
int home_start(vx_hwnd screen, const char *sentence, char *buf, int size);
int home_pick_dir(); // 1 when a folder was chosen
int home_pick_file(vx_hwnd screen); // 1 when a form was chosen
