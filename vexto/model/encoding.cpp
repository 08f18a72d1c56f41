/*
 * Recognises UTF-8, converts misplaced UTF-8 bytes to GBK in a caller's buffer, and rewrites GBK
 * files as UTF-8. The repair relies on the strict counter before it decodes anything, while the
 * file rewrite converts everything in memory before it touches the disk.
 */
#include "encoding.h"
#include "replace_write.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>
#include <string>

int IsUtf8Text(const unsigned char *p, size_t n)
{
    int count = 0;
    size_t k = 0;
    while (k < n) {
        unsigned char b = p[k];
        if (b < 0x80) {
            k++;
            continue;
        }
        size_t more;
        if (b >= 0xC0 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            more = 2;
        else if (b >= 0xF0 && b <= 0xF7)
            more = 3;
        else
            return 0;
        // k + more is the index of the last byte the sequence needs. E4 B8 at the end of the data
        // has k 0, more 2 and n 2, so it is cut short and fails.
        if (k + more >= n) return 0;
        for (size_t m = 1; m <= more; m++)
            if (p[k + m] < 0x80 || p[k + m] > 0xBF) return 0;
        k += more + 1;
        count++;
    }
    return count;
}

int utf8_seq_count(const char *text)
{
    const unsigned char *p = (const unsigned char *)text;
    if (!p) return 0;
    size_t n = strlen(text);
    int count = 0;
    for (size_t k = 0; k < n;) {
        unsigned char b = p[k];
        if (b < 0x80) {
            k++;
            continue;
        }
        size_t more;
        // C0, C1 and F5 upwards cannot occur in well-formed UTF-8, unlike in the lenient ranges of
        // IsUtf8Text.
        if (b >= 0xC2 && b <= 0xDF)
            more = 1;
        else if (b >= 0xE0 && b <= 0xEF)
            more = 2;
        else if (b >= 0xF0 && b <= 0xF4)
            more = 3;
        else
            return -1;
        if (k + more >= n) return -1;
        for (size_t m = 1; m <= more; m++)
            if (p[k + m] < 0x80 || p[k + m] > 0xBF) return -1;
        unsigned char s = p[k + 1];
        // The second byte rules out overlong forms (after E0 and F0), surrogates (after ED) and
        // values above U+10FFFF (after F4). E0 80 80 fails here although both trailing bytes are
        // in range.
        if ((b == 0xE0 && s <= 0x9F) || (b == 0xED && s > 0x9F) || (b == 0xF0 && s <= 0x8F) || (b == 0xF4 && s > 0x8F))
            return -1;
        k += more + 1;
        count++;
    }
    return count;
}

int fix_utf8_mojibake(char *text)
{
    if (!text) return 0;
    int seqs = utf8_seq_count(text);
    // Pure ASCII (0) and malformed text (-1) are both left alone.
    if (seqs <= 0) return 0;
    size_t n = strlen(text);
    std::u16string w;
    if (!vxs_mb_to_wide(VX_CP_UTF8, text, n, &w)) return 0;
    // Short GBK text can be well-formed UTF-8 by chance: C4 A3 is one GBK character and also
    // U+0123. Asking for a Chinese character keeps such text unchanged.
    bool han = false;
    for (char16_t ch : w)
        if (ch >= 0x4E00 && ch <= 0x9FFF) han = true;
    if (!han) return 0;
    std::string g;
    if (!vxs_wide_to_mb(VX_CP_GBK, w.data(), w.size(), &g)) return 0;
    // GBK takes two bytes where UTF-8 takes two or three, so it always fits.
    if (g.size() + 1 > 520 || g.size() > n) return 0;
    memcpy(text, g.c_str(), g.size() + 1);
    return 1;
}

int read_whole_file(const char *path, std::string *out)
{
    out->clear();
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return 0;
    char buf[65536];
    size_t got;
    while ((got = fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart. After an
    // error, out holds the part read so far.
    int ok = !ferror(f);
    fclose(f);
    return ok;
}

int CsvConvertToUtf8Bom(const char *path)
{
    std::string data;
    if (!read_whole_file(path, &data) || data.empty()) return 0;
    // Text from the first NUL on is dropped from the rewritten file.
    size_t z = data.find('\0');
    if (z != std::string::npos) data.resize(z);
    std::u16string w;
    std::string u;
    if (!vxs_mb_to_wide(VX_CP_GBK, data.data(), data.size(), &w) || !vxs_wide_to_mb(VX_CP_UTF8, w.data(), w.size(), &u))
        return 0; // the GBK file stays as written
    // in one step, so a failed write keeps the GBK text
    return write_replacing(path, [&u](FILE *f) {
               return fwrite("\xEF\xBB\xBF", 1, 3, f) == 3 && fwrite(u.data(), 1, u.size(), f) == u.size();
           }) == VX_WRITE_OK;
}
