// The Help menu: the command helper, the function documentation and About.
#pragma once
#include <cstdint>
#include "../seam.h"

void helper_cmd_ui(vx_hwnd main);
void helper_doc_ui(vx_hwnd main);
void about_vexto_ui(vx_hwnd main);

// One phrase of the command helper and the menu command it runs (the
// identifiers of the main window's command table).
struct HlpCmd {
    const char *phrase; // GBK
    int32_t id;
    int32_t reserved;
};
enum { HLP_CMD_COUNT = 33 };
extern const HlpCmd g_cmdTab[HLP_CMD_COUNT];

// The row of g_cmdTab whose phrase occurs in the sentence (byte-exact GBK,
// on character boundaries): the longest one, the earlier row on ties; -1 when
// none matches or the sentence is null. *length (when given) gets the
// phrase's bytes, 0 when none.
int helper_match(const char *sentence, int *length);

extern int g_hlpCmd; // the command the helper chose; -1 = none
extern int g_hlpWantDoc; // 1 = open the documentation after the helper closed
extern const char g_funcDoc[]; // the documentation text
