// vexto-cli: headless access to the form core for scripts and tests.
//   vexto-cli dump FILE         the loaded form as one JSON object (UTF-8)
//   vexto-cli convert IN OUT    load IN, save OUT (".vx" form file, ".csv" table)
// Errors: one line on stderr, exit status 1, no output file touched.
#include "cli.h"
#include "model/formfile.h"
#include "model/model.h"
#include "seam.h"
#include "ui/view.h"
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Leaves a comma after the value, so a member must follow: key "rows" with 3 appends "rows":3,
// including the comma. The last member of an object has to be written by hand.
static void put_int(std::string *o, const char *key, long v)
{
    char buf[64];
    snprintf(buf, sizeof buf, "\"%s\":%ld,", key, v);
    *o += buf;
}

static int cmd_dump(const char *path, const char *shown)
{
    // The JSON is collected in one string and written at the end, so a failed load leaves stdout
    // empty.
    if (!cli_load(path, shown)) return 1;
    std::string o = "{";
    put_int(&o, "file_type", file_type);
    put_int(&o, "rows", g_rows);
    put_int(&o, "cols", g_cols);
    o += "\"col_widths\":[";
    // Columns beyond the width array are reported as 7 and rows beyond the height array as 1,
    // which keeps both lists as long as g_cols and g_rows.
    for (int c = 0; c < g_cols; c++) o += (c ? "," : "") + std::to_string(c < g_mm_cap ? mm[c].width : 7);
    o += "],\"row_heights\":[";
    for (int r = 0; r < g_rows; r++) o += (r ? "," : "") + std::to_string(r < g_mm_y_cap ? mm_y[r].height : 1);
    o += "],";
    put_int(&o, "scroll_x", initial.scroll_x);
    put_int(&o, "scroll_y", initial.scroll_y);
    char buf[64];
    // %g keeps up to six significant digits and drops trailing zeros: 1.25 stays 1.25, and 1.0 is
    // written as 1.
    snprintf(buf, sizeof buf, "\"scale\":%g,", (double)initial.scale);
    o += buf;
    put_int(&o, "ziti", initial.ziti);
    o += "\"font_name\":";
    json_str(&o, initial.font_name);
    o += ",";
    put_int(&o, "u_h", initial.u_h);
    put_int(&o, "x_s", initial.x_s);
    put_int(&o, "y_s", initial.y_s);
    put_int(&o, "sizeX", initial.sizeX);
    put_int(&o, "sizeY", initial.sizeY);
    o += "\"note\":";
    // The note sits in the slot right after the last cell, index id_q; the loop below therefore
    // stops at id_q - 1.
    json_str(&o, pwd[initial.id_q]->text);
    o += ",\"cells\":[";
    for (int k = 0; k < initial.id_q; k++) {
        const win *c = pwd[k];
        o += k ? ",{" : "{";
        put_int(&o, "slot", k);
        put_int(&o, "i", c->i);
        put_int(&o, "j", c->j);
        put_int(&o, "used", c->used);
        o += "\"type\":";
        json_str(&o, c->type);
        o += ",";
        put_int(&o, "style", c->style);
        put_int(&o, "status", c->status);
        o += "\"text\":";
        json_str(&o, c->text);
        o += ",\"raw\":";
        json_str(&o, c->raw);
        o += ",";
        put_int(&o, "group", c->group);
        put_int(&o, "fam", c->fam);
        put_int(&o, "output", c->output);
        put_int(&o, "x", c->x);
        // Closes the cell's object itself, because put_int would leave a comma before the brace.
        snprintf(buf, sizeof buf, "\"y\":%d}", c->y);
        o += buf;
    }
    o += "]}\n";
    fwrite(o.data(), 1, o.size(), stdout);
    return 0;
}

static int cmd_convert(const char *in, const char *in_shown, const char *out, const char *out_shown)
{
    // The load comes first, so an unreadable input ends the command before the output path is
    // used.
    if (!cli_load(in, in_shown)) return 1;
    // the window would open at the stored zoom and save it back unchanged
    g_fScale = initial.scale > 0 ? initial.scale : 1.0f;
    // There is no window here, hence the null handle; everything saved comes from the loaded model
    // and g_fScale.
    if (!SaveCurrentFile(nullptr, out)) {
        fprintf(stderr, "vexto-cli: cannot write %s\n", out_shown);
        return 1;
    }
    return 0;
}

static int usage()
{
    fprintf(stderr, "usage: vexto-cli dump FILE | convert IN OUT | values SENTENCE | fill FILE SENTENCE [--clear] [--today YYYY-MM-DD] [-o OUT]\n");
    return 1;
}

// gbk: the arguments as GBK (paths and texts); shown: as UTF-8 for messages
static int run(std::vector<std::string> &gbk, std::vector<std::string> &shown)
{
    size_t n = gbk.size();
    // Element 0 is the program name, so a command needs at least two entries.
    if (n < 2) return usage();
    const std::string &cmd = gbk[1];
    // The argument count is part of the match: "dump a b" has n == 4, fits no branch and ends in
    // the usage line.
    if (cmd == "dump" && n == 3) return cmd_dump(gbk[2].c_str(), shown[2].c_str());
    if (cmd == "convert" && n == 4)
        return cmd_convert(gbk[2].c_str(), shown[2].c_str(), gbk[3].c_str(), shown[3].c_str());
    if (cmd == "values" || cmd == "fill") {
        std::vector<char *> argv;
        // Drops the program name, so the command word becomes argv[0] and the count n - 1, with a
        // closing null as in main. The pointers lead into the strings of gbk, which must stay
        // unchanged until the handler returns.
        for (size_t k = 1; k < n; k++) argv.push_back(&gbk[k][0]);
        argv.push_back(nullptr);
        return cmd == "values" ? cli_values((int)n - 1, argv.data()) : cli_fill((int)n - 1, argv.data());
    }
    return usage();
}

#ifdef _WIN32
int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> gbk, shown;
    for (int k = 0; k < argc; k++) {
        // wchar_t is 16 bits wide on Windows, so the argument can be read as UTF-16 units
        // directly.
        std::u16string w((const char16_t *)argv[k]);
        std::string g, u;
        // One argument that GBK cannot express stops the program before any command runs. The
        // number in the message counts the program name as 0.
        if (!vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) {
            vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &u);
            fprintf(stderr, "vexto-cli: argument %d cannot be written in GBK: %s\n", k, u.c_str());
            return 1;
        }
        vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &u);
        gbk.push_back(g);
        shown.push_back(u);
    }
    return run(gbk, shown);
}
#else
int main(int argc, char **argv)
{
    std::vector<std::string> gbk, shown;
    for (int k = 0; k < argc; k++) {
        // Arguments are taken as UTF-8 here and go through UTF-16 to GBK; malformed UTF-8 and a
        // character GBK lacks end in the same message.
        std::u16string w;
        std::string g;
        if (!vxs_mb_to_wide(VX_CP_UTF8, argv[k], strlen(argv[k]), &w) ||
            !vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) {
            fprintf(stderr, "vexto-cli: argument %d cannot be written in GBK: %s\n", k, argv[k]);
            return 1;
        }
        gbk.push_back(g);
        // The original bytes are already UTF-8 and serve for messages as they are.
        shown.push_back(argv[k]);
    }
    return run(gbk, shown);
}
#endif
