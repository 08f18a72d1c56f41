/*
 * Converts the GBK paths to UTF-16 before writing any header, so a list with nothing in it yields
 * an empty string instead of a bare header.
 */
#include "droplist.h"
#include "gbk.h"
#include <cstdint>
#include <cstring>

static void put_u32(std::string *b, uint32_t v)
{
    // Low byte first on any host: 20 becomes 14 00 00 00.
    for (int k = 0; k < 4; k++) b->push_back((char)((v >> (8 * k)) & 0xFF));
}

std::string drop_files_block(const std::vector<std::string> &gbk_paths)
{
    std::u16string list;
    for (const std::string &p : gbk_paths) {
        std::u16string w = gbk_to_wide(p);
        // An empty entry would read as the end of the list and hide later paths.
        if (w.empty()) continue;
        list += w;
        list.push_back(u'\0');
    }
    if (list.empty()) return std::string();
    list.push_back(u'\0');
    std::string b;
    put_u32(&b, VX_DROP_HEADER); // offset of the file list
    put_u32(&b, 0); // drop point x
    put_u32(&b, 0); // drop point y
    put_u32(&b, 0); // non-client area flag
    put_u32(&b, 1); // wide characters
    for (char16_t ch : list) {
        b.push_back((char)(ch & 0xFF));
        b.push_back((char)(ch >> 8));
    }
    return b;
}
