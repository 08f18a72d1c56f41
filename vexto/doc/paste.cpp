// The cleaning of pasted text for a cell's edit control.
#include "paste.h"
#include "../base/gbk.h"
#include "../model/encoding.h"
#include "../seam.h"
#include <cstring>
#include <vector>

std::string paste_clean(const char *text, int multiline)
{
    std::string out;
    if (!text) return out;
    size_t n = strlen(text);
    out.reserve(2 * n);
    for (size_t k = 0; k < n; k++) {
        char ch = text[k];
        if (ch == '\t') {
            out += ' ';
        } else if (ch == '\r' || ch == '\n') {
            if (!multiline) {
                out += ' ';
            } else {
                out += "\r\n";
                // a CR LF pair is one line break, not two
                if (ch == '\r' && k + 1 < n && text[k + 1] == '\n') k++;
            }
        } else {
            out += ch;
        }
    }
    return out;
}

// The first bytes of a GBK text, at most max, without half a character.
static std::string gbk_head(const char *s, size_t max) { return std::string(s, gbk_cut_len(s, strlen(s), max)); }

int paste_prepare(const std::u16string *unicode, const char *ansi, int multiline, std::string *out)
{
    out->clear();
    std::string got;
    int have = 0;
    if (unicode) {
        std::string g;
        if (vxs_wide_to_mb(VX_CP_GBK, unicode->data(), unicode->size(), &g) && g.size() + 1 <= 1024) {
            // the text ends at its first NUL, as the clipboard's would
            size_t z = g.find('\0');
            if (z != std::string::npos) g.resize(z);
            got = g;
            have = 1;
        }
    }
    if (!have && ansi) {
        // 1023 bytes may end inside a character
        got = gbk_head(ansi, 1023);
        std::vector<char> buf(got.begin(), got.end());
        buf.push_back('\0');
        fix_utf8_mojibake(buf.data());
        got = buf.data();
    }
    if (got.empty()) return 0;
    *out = paste_clean(got.c_str(), multiline);
    return out->empty() ? 0 : 1;
}
