/*
 * Turns a stored cell text into kind, status, text, family, group and position, and converts frame
 * texts to sizes and back. get_excel_data sends bar-separated texts to the old-layout parser; the
 * rest get their kind from a leading symbol, from an option cell before them, or become plain
 * labels. Groups and families draw on the shared counter s_grpNext, so the order in which cells
 * are parsed decides their numbers.
 */
#include "cellparse.h"
#include "../base/gbk.h"
#include "family.h"
#include <cstdlib>
#include <cstring>
#include <string>

int frame_number(const char *s)
{
    if (!s) return 0;
    while (*s == ' ' || *s == '\t') s++;
    long v = strtol(s, nullptr, 10);
    // strtol saturates on overflow, so an overlong number also lands here and gives 0. Trailing
    // text is ignored: "12px" gives 12.
    if (v > 1000000 || v < -1000000) return 0;
    return (int)v;
}

int frame_size(const win *frame, int lo, int hi, int dflt)
{
    // A missing or unused frame counts as 0, which leads to dflt whenever lo is above 0.
    int v = frame && frame->used ? frame_number(frame->raw) : 0;
    return v >= lo && v <= hi ? v : dflt;
}

void frame_write(win *frame, int value)
{
    if (!frame) return;
    char num[16];
    snprintf(num, sizeof num, "%d", value);
    // only the stored text: the frame's own text stays empty, as a load leaves it
    win_set_raw(frame, num);
    // Without this mark frame_size would ignore the number just stored.
    frame->used = 1;
    if (!frame->type[0]) strcpy(frame->type, "S");
}

static void place(win *cell, int column, int row, int number)
{
    if (mm && initial.mm_s > 0) {
        // Positions past the last unit are clamped to it: with mm_s at 10, column 12 takes
        // mm[9].start.
        int c = column < initial.mm_s ? column : initial.mm_s - 1;
        if (c < 0) c = 0;
        cell->x = mm[c].start;
    }
    if (mm_y && initial.mm_y_s > 0) {
        int r = row < initial.mm_y_s ? row : initial.mm_y_s - 1;
        if (r < 0) r = 0;
        cell->y = mm_y[r].start;
    }
    cell->number = number;
}

int cell_strip_symbol(win *cell, const char *text)
{
    // Every symbol is exactly two bytes, "T|" included, which is why the comparison and the text
    // offset both use 2.
    static const struct {
        const char *sym;
        char kind;
        int status;
    } syms[] = {
        {VX_SYM_R_ON, 'R', 1}, {VX_SYM_R_OFF, 'R', 0}, {VX_SYM_C_ON, 'C', 1},  {VX_SYM_C_OFF, 'C', 0},
        {VX_SYM_D_ON, 'D', 1}, {VX_SYM_D_OFF, 'D', 0}, {VX_SYM_D_ON2, 'D', 1}, {VX_SYM_D_OFF2, 'D', 0},
        {VX_SYM_E, 'E', 1},    {"T|", 'T', 1},         {VX_SYM_T, 'T', 1},
    };
    for (const auto &s : syms) {
        if (strncmp(text, s.sym, 2) != 0) continue;
        // A null cell only asks whether a symbol is there.
        if (cell) {
            cell->type[0] = s.kind;
            cell->type[1] = 0;
            cell->status = s.status;
        }
        int k = 2;
        while (text[k] == ' ' || text[k] == '\t') k++;
        return k;
    }
    return -1;
}

static void set_style(win *cell)
{
    int k = kind_index(cell->type);
    if (k >= 0) cell->style = k;
}

int get_excel_data(win *cell, win *context, int column, int row, int number, int unused, const char *text)
{
    if (!text || !cell) return 0;
    // The bar's byte 0x7C can also be the second byte of a GBK character, so a plain strchr could
    // split one.
    if (gbk_find_byte(text, '|') && strncmp(text, "T|", 2) != 0) {
        cell->number = number;
        return get_excel_data_old(cell, context, column, row, unused, ++s_grpNext, text);
    }
    const char *body = text;
    bool has_symbol = cell_strip_symbol(nullptr, text) >= 0;
    // A text without a symbol, right after an R or C cell of the same row, becomes another option:
    // same kind and family, but unticked and with a group of its own.
    if (context && context->i == cell->i && !has_symbol && kind_in(context, "RC")) {
        cell->type[0] = context->type[0];
        cell->type[1] = 0;
        cell->status = 0;
        cell->fam = context->fam;
        cell->group = ++s_grpNext;
    } else if (has_symbol) {
        body = text + cell_strip_symbol(cell, text);
        // Needs the type that cell_strip_symbol has just set, since family_of_cell chooses by
        // kind.
        cell->fam = family_of_cell(cell, context, body);
        cell->group = ++s_grpNext;
    } else {
        strcpy(cell->type, "S");
        cell->status = 1;
        cell->fam = 0;
        cell->group = ++s_grpNext;
    }
    set_style(cell);
    win_set_text(cell, body);
    place(cell, column, row, number);
    return 1;
}

int get_excel_data_old(win *cell, win *context, int column, int row, int unused, int counter, const char *text)
{
    if (!text || !cell) return 0;
    std::string parts[11];
    int np = 0;
    const char *p = text;
    while (np < 11) {
        const char *bar = gbk_find_byte(p, '|');
        // The eleventh part takes the whole remainder, further bars included.
        if (!bar || np == 10) {
            parts[np++] = p;
            break;
        }
        parts[np++].assign(p, (size_t)(bar - p));
        p = bar + 1;
    }
    for (int k = np; k < 11; k++) parts[k] = "1";
    bool continued = false;
    // Two or more bytes before the first bar are text, not a kind letter, so the kind comes from
    // the context. "R|红色" has a single letter there and names its own kind.
    if (parts[0].size() >= 2 && context) {
        memcpy(cell->type, context->type, sizeof cell->type);
        cell->type[sizeof cell->type - 1] = 0;
        continued = true;
    }
    int cur = 0;
    if (parts[cur].size() == 1) {
        cell->type[0] = parts[cur][0];
        cell->type[1] = 0;
        cur++;
    }
    if (!parts[cur].empty()) win_set_text(cell, parts[cur].c_str());
    if (continued && context && strcmp(cell->type, context->type) == 0 && kind_in(cell, "BCR"))
        cell->group = context->group;
    else if (context)
        cell->group = context->group + 1;
    else
        cell->group = counter;
    cell->fam = cell->group;
    set_style(cell);
    place(cell, column, row, cell->number);
    if (file_type == 0) {
        // With file_type 0, C, R and D cells start unticked and the others get status 1.
        bool opt = kind_in(cell, "CRD");
        cell->status = opt ? 0 : 1;
    }
    return 1;
}
