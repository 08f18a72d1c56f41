#!/usr/bin/env python3
"""Draws the vexto document icon and writes it as a Windows .ico file.

A white form sheet with a blue title band, a few ruled rows with tick boxes,
and a green tick over the lower right corner. Four images: 16, 32 and 48
pixels as 32-bit BGRA with alpha and the 1-bit AND mask, and 256 pixels as
PNG (the form Explorer's large icon views take); no outside libraries.

    python3 tools/make_icon.py [OUT]          (default: res/sample.ico)
    python3 tools/make_icon.py --check [OUT]  exit 1 when OUT is not up to date
"""
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 256)
PNG_FROM = 256  # images this large are stored as PNG
SUB = 4  # supersamples per pixel edge for the anti-aliased tick

EDGE = (0x5A, 0x67, 0x78)
PAPER = (0xFF, 0xFF, 0xFF)
BAND = (0x2F, 0x6F, 0xD0)
RULE = (0xB4, 0xBE, 0xCC)
BOX = (0x7A, 0x86, 0x96)
TICK = (0x1E, 0x9E, 0x4A)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return (qx * qx + qy * qy) ** 0.5


def draw(s):
    """Returns s*s RGBA tuples, top row first."""
    px = [[(0, 0, 0, 0)] * s for _ in range(s)]

    def rect(x0, y0, x1, y1, rgb):
        for y in range(max(0, y0), min(s, y1)):
            for x in range(max(0, x0), min(s, x1)):
                px[y][x] = rgb + (255,)

    u = s / 16.0  # one pixel of the 16 px design
    # sheet: pixel-aligned so its edge stays crisp at every size
    L, T, R, B = round(2 * u), round(0.5 * u), round(14 * u), s - round(0.5 * u)
    if s == 16:
        L, T, R, B = 2, 0, 14, 16
    line = max(1, round(s / 32))
    rect(L, T, R, B, EDGE)
    rect(L + line, T + line, R - line, B - line, PAPER)
    # title band
    bh = max(3, round(3.5 * u))
    rect(L + line, T + line, R - line, T + line + bh, BAND)
    # ruled rows, each with a small tick box at its left
    inner_l, inner_r = L + line + max(1, round(1.0 * u)), R - line - max(1, round(1.0 * u))
    top = T + line + bh + max(1, round(1.5 * u))
    pitch = max(3, round(3 * u))
    for k in range(3):
        y = top + k * pitch
        if y + line > B - line - 1:
            break
        if s >= 32:
            bs = max(3, round(1.6 * u))
            by = y - bs // 2
            rect(inner_l, by, inner_l + bs, by + bs, BOX)
            rect(inner_l + 1, by + 1, inner_l + bs - 1, by + bs - 1, PAPER)
            rect(inner_l + bs + max(1, round(0.8 * u)), y, inner_r, y + line, RULE)
        else:
            rect(inner_l, y, inner_l + 1, y + 1, BOX)
            rect(inner_l + 2, y, inner_r, y + 1, RULE)

    # tick: two strokes with a white halo so it reads over the rows
    pts = ((7.0, 11.3), (9.3, 13.6), (14.7, 7.4))
    pts = [(x * u, y * u) for x, y in pts]
    w = 1.05 * u if s > 16 else 1.0
    halo = w + (0.9 * u if s > 16 else 0.8)
    for y in range(s):
        for x in range(s):
            cov_t = cov_h = 0
            for sy in range(SUB):
                for sx in range(SUB):
                    qx = x + (sx + 0.5) / SUB
                    qy = y + (sy + 0.5) / SUB
                    d = min(seg_dist(qx, qy, *pts[0], *pts[1]),
                            seg_dist(qx, qy, *pts[1], *pts[2]))
                    if d <= w:
                        cov_t += 1
                    if d <= halo:
                        cov_h += 1
            if not cov_h:
                continue
            n = SUB * SUB
            r, g, b, a = px[y][x]
            # premultiplied: the halo over the sheet, then the tick over both
            a /= 255.0
            pr, pg, pb = r * a, g * a, b * a
            for cov, rgb in ((cov_h, PAPER), (cov_t, TICK)):
                c = cov / float(n)
                pr, pg, pb = (rgb[0] * c + pr * (1 - c), rgb[1] * c + pg * (1 - c),
                              rgb[2] * c + pb * (1 - c))
                a = c + a * (1 - c)
            if a > 0:
                pr, pg, pb = pr / a, pg / a, pb / a
            px[y][x] = (int(round(min(255, pr))), int(round(min(255, pg))),
                        int(round(min(255, pb))), int(round(a * 255)))
    return px


def dib(s, px):
    """BITMAPINFOHEADER, bottom-up BGRA rows, then the AND mask."""
    head = struct.pack('<IiiHHIIiiII', 40, s, 2 * s, 1, 32, 0, 0, 0, 0, 0, 0)
    xor = bytearray()
    for y in range(s - 1, -1, -1):
        for r, g, b, a in px[y]:
            xor += bytes((b, g, r, a))
    stride = ((s + 31) // 32) * 4
    mask = bytearray()
    for y in range(s - 1, -1, -1):
        row = bytearray(stride)
        for x in range(s):
            if px[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    return head + bytes(xor) + bytes(mask)


def png(s, px):
    """RGBA PNG, no interlace, one IDAT."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = bytearray()
    for row in px:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    head = struct.pack('>IIBBBBB', s, s, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', head) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def ico():
    images = [(png if s >= PNG_FROM else dib)(s, draw(s)) for s in SIZES]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, img in zip(SIZES, images):
        # a size of 256 is written as 0
        out += struct.pack('<BBBBHHII', s % 256, s % 256, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    return out + b''.join(images)


def main(argv):
    check = '--check' in argv
    args = [a for a in argv if a != '--check']
    here = os.path.dirname(os.path.abspath(__file__))
    path = args[0] if args else os.path.join(here, '..', 'res', 'sample.ico')
    data = ico()
    if check:
        try:
            with open(path, 'rb') as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print('%s is not what tools/make_icon.py draws' % path, file=sys.stderr)
        return 0 if same else 1
    with open(path, 'wb') as f:
        f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
