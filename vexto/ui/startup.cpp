#include "startup.h"
#include "../model/model.h"
#include "../doc/cellctl.h"
#include "../model/replace_write.h"
#include "../model/formfile.h"
#include "../model/load.h"
#include <cstring>
#include <string>
#include <unordered_set>

void cells_dump(FILE *f)
{
    if (!pwd) return;
    int n = initial.id_q < g_slots ? initial.id_q : g_slots;
    for (int k = 0; k < n; k++) {
        const win *c = pwd[k];
        if (!c) continue;
        fprintf(f, "%3d i=%2d j=%2d type=%-2s grp=%4d fam=%4d out=%2d st=%d p=[%s]\n", k, c->i, c->j, c->type, c->group,
                c->fam, c->output, c->status, c->text ? c->text : "");
    }
}

void radio_cleanup()
{
    int n = pwd ? (initial.id_q < g_slots ? initial.id_q : g_slots) : 0;
    // backwards: the first checked radio met of a letter and family is the
    // last one in reading order, and every earlier one of them is cleared
    std::unordered_set<long long> seen;
    for (int k = n - 1; k >= 0; k--) {
        win *c = pwd[k];
        if (!c || !is_radio(c) || c->status != 1 || c->fam <= 0) continue;
        long long key = ((long long)(unsigned char)c->type[0] << 32) | (unsigned)c->fam;
        if (!seen.insert(key).second) c->status = 0;
    }
}

void set_check_marks()
{
    int n = pwd && panniu ? (initial.id_q < g_slots ? initial.id_q : g_slots) : 0;
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!kind_in(c, "RCD")) continue;
        if (c->number < 0 || c->number >= g_slots) continue;
        vx_hwnd b = panniu[c->number];
        // a new button is unchecked: only a tick needs the call
        if (b && (c->status == 1 || vxs_get_check(b))) vxs_set_check(b, c->status == 1);
    }
}

// A killed save may have left only part of its content: a form must load
// whole, a table must end with its closing line.
static bool leftover_complete(const std::string &tmp)
{
    int vx = form_file_is_vx(tmp.c_str());
    if (vx < 0) return false;
    if (vx == 0) {
        FILE *f = vxs_fopen(tmp.c_str(), "rb");
        if (!f) return false;
        bool ends = fseek(f, -1, SEEK_END) == 0 && fgetc(f) == '\n';
        fclose(f);
        return ends;
    }
    // the reader fills the model and the file globals: keep them as they were
    std::string name = filename, dir = directory;
    int type = file_type;
    bool ok = form_load(tmp.c_str()) == 1;
    model_free();
    snprintf(filename, sizeof filename, "%s", name.c_str());
    snprintf(directory, sizeof directory, "%s", dir.c_str());
    file_type = type;
    return ok;
}

int leftover_at_open(vx_hwnd owner, const char *path)
{
    int kind = write_leftover(path);
    if (kind == 0) return 0;
    std::string tmp = write_temp_name(path);
    if (kind == 1 && !leftover_complete(tmp)) kind = 2; // a part is of no use
    if (kind == 2) {
        // the form is there, or the leftover is incomplete: it is stale
        vxs_remove(tmp.c_str());
        return 0;
    }
    std::string msg = std::string("这张表上次保存时被中断，保存中的内容还在：\n") + tmp + "\n要用它恢复这张表吗？";
    int a = vxs_msgbox(owner, msg.c_str(), "提示", VX_MB_YESNO | VX_MB_ICONQUESTION);
    // on No the leftover stays: it may be the only copy of the form
    if (a != VX_IDYES) return 0;
    if (vxs_replace_file(tmp.c_str(), path)) return 1;
    vxs_msgbox(owner, "恢复失败.", "错误信息", VX_MB_OK | VX_MB_ICONWARNING);
    return 0;
}
