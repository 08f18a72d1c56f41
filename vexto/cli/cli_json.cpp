/*
 * Loads a form or table for the commands and turns its GBK texts into UTF-8 output. cli_load reads
 * the file into the shared model and then builds the in-memory window, canvas and controls, which
 * the commands afterwards use through globals such as g_hwndMain and hwndCanvas. Texts are
 * converted to UTF-8 before they enter a JSON value, because the library expects that encoding.
 * Results go to stdout as one line, load errors to stderr, which keeps the output readable by a
 * program.
 */
#include "cli.h"
#include "../base/gbk.h"
#include "../model/family.h"
#include "../model/load.h"
#include "../base/gbk.h"
#include "../model/model.h"
#include "../seam.h"
#include "../mem/seam_mem.h"
#include "../doc/cellctl.h"
#include "../ui/commands.h"
#include "../ui/startup.h"
#include "../ui/formopen.h"
#include "../doc/view.h"
#include <cstdio>
#include <cstring>

std::string utf8_of_gbk(const char *gbk) { return gbk_to_utf8(gbk); }

// Appends to out without clearing it. The bytes are taken as unsigned, so those of a multi-byte
// UTF-8 character are above 0x20 and are copied unchanged.
void json_str(std::string *out, const char *gbk)
{
    std::string u = utf8_of_gbk(gbk);
    *out += '"';
    for (unsigned char ch : u) {
        switch (ch) {
        case '"': *out += "\\\""; break;
        case '\\': *out += "\\\\"; break;
        case '\n': *out += "\\n"; break;
        case '\r': *out += "\\r"; break;
        case '\t': *out += "\\t"; break;
        default:
            if (ch < 0x20) {
                char buf[8];
                snprintf(buf, sizeof buf, "\\u%04x", ch);
                *out += buf;
            } else {
                *out += (char)ch;
            }
        }
    }
    *out += '"';
}

// The form gets its controls as in the program, only as in-memory records, so
// that reading texts and ticks back before a save goes the same way.
static void cli_show_form()
{
    int w, h;
    form_window_size(&w, &h);
    g_hwndMain = vxm_new_window(filename, w, h);
    if (VxmCtrl *m = vxm_ctrl(g_hwndMain)) {
        m->x = initial.x;
        m->y = initial.y;
    }
    // The canvas is a child of the window, so the window has to exist first, and the controls
    // created below need both.
    hwndCanvas =
        vxs_create_control(g_hwndMain, "STATIC", "Canvas", VX_WS_CHILD | VX_WS_VISIBLE, 0, 0, 0, w, h, ID_CANVAS);
    form_open_view();
    // Made on the first load and kept for later ones in the same run.
    static void *note_font = nullptr;
    if (!note_font) note_font = vxs_font_create(initial.font_name, initial.ziti);
    form_open_controls(g_hwndMain, hwndCanvas, note_font);
    form_open_finish(g_hwndMain);
}

nlohmann::json json_text(const char *gbk) { return nlohmann::json(utf8_of_gbk(gbk)); }

nlohmann::json cli_messages()
{
    nlohmann::json m = nlohmann::json::array();
    for (const VxmBox &b : vxm_boxes())
        m.push_back({{"caption", utf8_of_gbk(b.caption.c_str())}, {"text", utf8_of_gbk(b.text.c_str())}});
    return m;
}

template <class Json> static void print_json(const Json &j)
{
    std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    s += '\n';
    fwrite(s.data(), 1, s.size(), stdout);
}

void cli_print(const nlohmann::json &j) { print_json(j); }
void cli_print_ordered(const nlohmann::ordered_json &j) { print_json(j); }

int cli_load(const char *gbk_path, const char *shown)
{
    if (form_load(gbk_path)) {
        cli_show_form();
        return 1;
    }
    char text[600];
    const char *caption = nullptr;
    // The byte 0x01 stands in for the file name while the message is still GBK. It is replaced
    // after the conversion, because shown is already UTF-8 and must not be converted again.
    if (form_load_message(form_load_error(), "\x01", text, sizeof text, &caption)) {
        // the program's own words, with the name as the user typed it
        std::string line = gbk_to_utf8(text);
        size_t at = line.find('\x01');
        if (at != std::string::npos) line.replace(at, 1, shown);
        fprintf(stderr, "vexto-cli: %s\n", line.c_str());
        return 0;
    }
    switch (form_load_error()) {
    case FL_OPEN: fprintf(stderr, "vexto-cli: cannot open %s\n", shown); break;
    case FL_EMPTY: fprintf(stderr, "vexto-cli: %s is empty\n", shown); break;
    case FL_READ: fprintf(stderr, "vexto-cli: cannot read %s\n", shown); break;
    default: fprintf(stderr, "vexto-cli: %s is not a readable form or table\n", shown); break;
    }
    return 0;
}
