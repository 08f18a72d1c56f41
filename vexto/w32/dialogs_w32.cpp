#include "dialogs_w32.h"
#include "../dialogs.h"
#include "../seam.h"

int vxs_dialog(vx_hwnd owner, int which, void *data)
{
    HWND o = (HWND)owner;
    switch (which) {
    case VX_DLG_ROW_ADD: return dlg_row_add_w32(o, data);
    case VX_DLG_GROUP_INSERT: return dlg_group_insert_w32(o, data);
    case VX_DLG_GROUP_KIND: return dlg_group_kind_w32(o, data);
    case VX_DLG_GROUP_DEL: return dlg_group_del_w32(o, data);
    case VX_DLG_HELPER: return dlg_helper_w32(o, data);
    case VX_DLG_DOC: return dlg_doc_w32(o, data);
    case VX_DLG_ABOUT: return dlg_about_w32(o, data);
    case VX_DLG_HOME: return dlg_home_w32(o, data);
    }
    return 0;
}
