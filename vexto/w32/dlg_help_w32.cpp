// Dialogs of the Help menu (stand-ins until they are built).
#include "dialogs_w32.h"

int dlg_helper_w32(HWND, void *) { return 0; }
int dlg_doc_w32(HWND, void *) { return 0; }
int dlg_about_w32(HWND, void *) { return 0; }
