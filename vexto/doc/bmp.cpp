#include "bmp.h"
#include "../seam.h"
#include <cstdio>
#include <cstring>

static uint32_t rd32(const unsigned char *p)
{
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
static uint16_t rd16(const unsigned char *p) { return (uint16_t)(p[0] | (p[1] << 8)); }

int bmp_parse_header(const unsigned char *data, size_t size, BmpImage *img)
{
    if (!data || size < BMP_HEADER_SIZE) return 0;
    if (data[0] != 'B' || data[1] != 'M') return 0;
    const unsigned char *ih = data + 14;
    uint32_t ihsize = rd32(ih);
    if (ihsize < 40 || ihsize > 1024) return 0;
    // Plain files keep their rows right after the 54 header bytes; the longer
    // headers of newer writers say where the rows are.
    size_t offset = ihsize == 40 ? (size_t)BMP_HEADER_SIZE : (size_t)rd32(data + 10);
    if (offset < 14 + (size_t)ihsize || offset > (1u << 20)) return 0;
    int32_t w = (int32_t)rd32(ih + 4), h = (int32_t)rd32(ih + 8);
    // a negative height is a top-down picture: not drawn
    if (w <= 0 || h <= 0 || w > BMP_MAX_SIDE || h > BMP_MAX_SIDE) return 0;
    if (rd16(ih + 12) != 1 || rd16(ih + 14) != 24 || rd32(ih + 16) != 0) return 0;
    size_t stride = ((size_t)w * 3 + 3) & ~(size_t)3;
    if (stride * (size_t)h > BMP_MAX_PIXEL_BYTES) return 0;
    img->width = w;
    img->height = h;
    img->stride = stride;
    img->offset = offset;
    memcpy(img->header, ih, 40);
    // only the plain 40-byte description is handed to the painter
    img->header[0] = 40;
    img->header[1] = img->header[2] = img->header[3] = 0;
    return 1;
}

int bmp_read_mem(const unsigned char *data, size_t size, BmpImage *img)
{
    BmpImage t;
    if (!bmp_parse_header(data, size, &t)) return 0;
    size_t need = t.stride * (size_t)t.height;
    if (size < t.offset || size - t.offset < need) return 0;
    t.pixels.assign(data + t.offset, data + t.offset + need);
    *img = std::move(t);
    return 1;
}

int bmp_read_file(const char *path, BmpImage *img)
{
    if (!path) return 0;
    FILE *f = vxs_fopen(path, "rb");
    if (!f) return 0;
    unsigned char head[BMP_HEADER_SIZE];
    BmpImage t;
    int ok = fread(head, 1, sizeof head, f) == sizeof head && bmp_parse_header(head, sizeof head, &t);
    if (ok) {
        size_t need = t.stride * (size_t)t.height;
        // the file must really hold the rows before they are allocated
        long end = -1;
        if (fseek(f, 0, SEEK_END) == 0) end = ftell(f);
        ok = end >= 0 && (size_t)end >= t.offset && (size_t)end - t.offset >= need &&
            fseek(f, (long)t.offset, SEEK_SET) == 0;
        if (ok) t.pixels.resize(need);
        ok = ok && fread(t.pixels.data(), 1, need, f) == need;
    }
    fclose(f);
    if (!ok) return 0;
    *img = std::move(t);
    return 1;
}
