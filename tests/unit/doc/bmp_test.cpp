// Picture files: only complete uncompressed 24-bit bottom-up pictures are
// read; everything else is refused without reading past the data.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "doc/bmp.h"
#include "seam.h"

namespace {

// Writes v in little-endian order, as BMP headers store it. The vector is not grown: at + 3 must
// already lie inside it.
void put32(std::vector<unsigned char> &b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; k++) b[at + k] = (unsigned char)(v >> (8 * k));
}
void put16(std::vector<unsigned char> &b, size_t at, uint16_t v)
{
    b[at] = (unsigned char)v;
    b[at + 1] = (unsigned char)(v >> 8);
}

// A picture of w x h with the given depth; rows padded to 4 bytes.
std::vector<unsigned char> make_bmp(int32_t w, int32_t h, int bits = 24, uint32_t ihsize = 40)
{
    // The stride assumes 3 bytes per pixel whatever bits says, so the depth cases differ from a
    // good file only in the header. Width 3 gives 9 bytes, padded to 12.
    size_t stride = ((size_t)(w > 0 ? w : 1) * 3 + 3) & ~(size_t)3;
    size_t rows = (size_t)(h > 0 ? h : -h);
    // 14 is the size of the file header; the info header of ihsize bytes follows it, then the
    // rows.
    size_t off = 14 + ihsize;
    if (rows > 64) rows = 0; // no pixels for the absurd cases
    std::vector<unsigned char> b(off + stride * rows, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)b.size());
    put32(b, 10, (uint32_t)off);
    put32(b, 14, ihsize);
    put32(b, 18, (uint32_t)w);
    put32(b, 22, (uint32_t)h);
    put16(b, 26, 1);
    put16(b, 28, (uint16_t)bits);
    // Each byte holds the low 8 bits of its own offset, so a test can tell where a pixel was read
    // from. This runs after the header writes and, for the 12-byte header, covers the ones that
    // fall among the rows.
    for (size_t k = off; k < b.size(); k++) b[k] = (unsigned char)k;
    return b;
}

TEST(Bmp, ReadsAPlainPicture)
{
    // Two rows of 12 bytes after a 54-byte header make 78 bytes.
    auto b = make_bmp(3, 2);
    BmpImage img;
    ASSERT_EQ(bmp_read_mem(b.data(), b.size(), &img), 1);
    EXPECT_EQ(img.width, 3);
    EXPECT_EQ(img.height, 2);
    EXPECT_EQ(img.stride, 12u);
    ASSERT_EQ(img.pixels.size(), 24u);
    EXPECT_EQ(img.pixels[0], b[54]);
    EXPECT_EQ(img.header[0], 40);
    // a longer header: the rows are where the file says
    auto v5 = make_bmp(2, 2, 24, 124);
    // img is reused, so the second read has to replace the first result. The rows now start at 14
    // + 124 = 138.
    ASSERT_EQ(bmp_read_mem(v5.data(), v5.size(), &img), 1);
    EXPECT_EQ(img.pixels[0], v5[138]);
    EXPECT_EQ(img.header[0], 40); // handed on as a plain description
}

TEST(Bmp, RefusesWhatIsNotAPlain24BitPicture)
{
    // "huge width" carries its complete row of 300000 bytes, so it must be refused for its size
    // and not for missing data. "huge both" and "max int" are headers without pixels.
    struct Case {
        const char *what;
        std::vector<unsigned char> data;
    } cases[] = {
        {"8-bit", make_bmp(3, 2, 8)},
        {"32-bit", make_bmp(3, 2, 32)},
        {"1-bit", make_bmp(3, 2, 1)},
        {"top-down", make_bmp(3, -2)},
        {"zero width", make_bmp(0, 2)},
        {"zero height", make_bmp(3, 0)},
        {"negative width", make_bmp(-3, 2)},
        {"huge width", make_bmp(100000, 1)},
        {"huge both", make_bmp(16384, 16384)},
        {"max int", make_bmp(0x7fffffff, 0x7fffffff)},
        {"core header", make_bmp(3, 2, 24, 12)},
    };
    for (auto &c : cases) {
        BmpImage img;
        EXPECT_EQ(bmp_read_mem(c.data.data(), c.data.size(), &img), 0) << c.what;
        EXPECT_TRUE(img.pixels.empty()) << c.what;
    }
    // Each of these four differs from a readable picture in one field: compression, plane count,
    // signature or pixel offset.
    auto compressed = make_bmp(3, 2);
    put32(compressed, 30, 1);
    auto planes = make_bmp(3, 2);
    put16(planes, 26, 2);
    auto magic = make_bmp(3, 2);
    magic[0] = 'X';
    auto offset = make_bmp(3, 2, 24, 124);
    put32(offset, 10, 20); // rows said to start inside the header
    for (auto *b : {&compressed, &planes, &magic, &offset}) {
        BmpImage img;
        EXPECT_EQ(bmp_read_mem(b->data(), b->size(), &img), 0);
    }
    BmpImage img;
    // The size is not zero, so the null pointer itself has to be caught before a read.
    EXPECT_EQ(bmp_read_mem(nullptr, 100, &img), 0);
}

TEST(Bmp, EveryTruncationIsRefused)
{
    auto b = make_bmp(5, 3);
    // The picture has 54 + 3 * 16 = 102 bytes. At n = 101 only the last row's padding byte is
    // missing, and that is refused too.
    for (size_t n = 0; n < b.size(); n++) {
        BmpImage img;
        EXPECT_EQ(bmp_read_mem(b.data(), n, &img), 0) << n;
    }
}

std::string temp_path(const char *name)
{
    // The process id keeps test runs at the same time apart. The name is joined directly, so the
    // folder must end in a separator.
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    return std::string(dir) + std::to_string(vxs_process_id()) + "_" + name;
}

void write_file(const std::string &path, const std::vector<unsigned char> &b, size_t n)
{
    // "wb" empties an existing file, so a shorter case leaves no bytes of a longer one behind. n
    // may not exceed b.size().
    FILE *f = vxs_fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(b.data(), 1, n, f);
    fclose(f);
}

TEST(Bmp, ReadsFilesAndRefusesShortOnes)
{
    std::string path = temp_path("vexto_bmp_test.bmp");
    auto b = make_bmp(4, 4);
    // The full file is 54 + 48 = 102 bytes. Length 54 has complete headers but no pixels; 53 and
    // 10 end inside the headers.
    struct Case {
        size_t len;
        int ok;
    } cases[] = {
        {b.size(), 1}, {b.size() - 1, 0}, {54, 0}, {53, 0}, {10, 0}, {0, 0},
    };
    for (const Case &c : cases) {
        write_file(path, b, c.len);
        BmpImage img;
        EXPECT_EQ(bmp_read_file(path.c_str(), &img), c.ok) << c.len;
        if (c.ok) {
            EXPECT_EQ(img.pixels.size(), 48u);
        }
    }
    // a header claiming a large picture over a short file is not allocated
    auto big = make_bmp(4000, 4000);
    // make_bmp leaves out the rows above 64, so this file is 54 bytes long while its header
    // promises 4000 rows of 12000 bytes.
    write_file(path, big, big.size());
    BmpImage img;
    EXPECT_EQ(bmp_read_file(path.c_str(), &img), 0);
    // Once removed, the same path serves as the missing-file case.
    vxs_remove(path.c_str());
    EXPECT_EQ(bmp_read_file(path.c_str(), &img), 0);
    EXPECT_EQ(bmp_read_file(nullptr, &img), 0);
}

} // namespace
