#include "startup.h"
#include "../model/model.h"
#include <cstring>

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
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!c || !is_radio(c) || c->status != 1 || c->fam <= 0) continue;
        for (int m = k + 1; m < n; m++) {
            win *o = pwd[m];
            if (o && o->type[0] == c->type[0] && o->status == 1 && o->fam == c->fam) {
                c->status = 0;
                break;
            }
        }
    }
}

void set_check_marks()
{
    int n = pwd && panniu ? (initial.id_q < g_slots ? initial.id_q : g_slots) : 0;
    for (int k = 0; k < n; k++) {
        win *c = pwd[k];
        if (!c || !(c->type[0] == 'R' || c->type[0] == 'C' || c->type[0] == 'D')) continue;
        if (c->number < 0 || c->number >= g_slots) continue;
        if (vx_hwnd b = panniu[c->number]) vxs_set_check(b, c->status == 1);
    }
}
