// Picture files of picture cells: uncompressed 24-bit bottom-up BMP only.
// Anything else (other depths, palettes, compression, top-down rows, short
// files, absurd sizes) is refused so the caller draws the placeholder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

enum { BMP_HEADER_SIZE = 54, BMP_MAX_SIDE = 16384 };
// largest pixel block read for one picture (rows padded to 4 bytes)
static const size_t BMP_MAX_PIXEL_BYTES = 64u << 20;

struct BmpImage {
    int width = 0, height = 0;
    size_t stride = 0; // bytes per row, a multiple of 4
    size_t offset = 0; // where the rows start in the file
    unsigned char header[40] = {}; // the information header as stored
    std::vector<unsigned char> pixels; // height rows of stride bytes, bottom row first
};

// Checks the 54 header bytes; 1 with width, height and stride filled in.
int bmp_parse_header(const unsigned char *data, size_t size, BmpImage *img);
// Reads a picture from memory; 0 when it is not a usable picture.
int bmp_read_mem(const unsigned char *data, size_t size, BmpImage *img);
// Reads a picture file (GBK path); 0 when missing or not usable.
int bmp_read_file(const char *path, BmpImage *img);
