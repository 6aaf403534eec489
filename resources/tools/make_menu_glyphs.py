#!/usr/bin/env python3
"""The glyphs of the skinned system menu: skins/paltexmenu.bmp, a 24-bit BMP strip of four
16 x 16 glyphs on white (white is the image list's mask colour), in the order of the menu
items' image indices: 0 restore, 1 maximise, 2 minimise, 3 close.

    python3 make_menu_glyphs.py [resources-dir]
"""

import os
import struct
import sys

SIZE = 16
INK = (42, 10, 24)
WHITE = (255, 255, 255)


def box(pixels, x0, y0, x1, y1, top=1):
    """A window outline from (x0, y0) to (x1, y1) inclusive, its top edge `top` pixels thick."""
    for x in range(x0, x1 + 1):
        for t in range(top):
            pixels[y0 + t][x] = INK
        pixels[y1][x] = INK
    for y in range(y0, y1 + 1):
        pixels[y][x0] = INK
        pixels[y][x1] = INK


def glyph(kind):
    pixels = [[WHITE] * SIZE for _ in range(SIZE)]
    if kind == "restore":
        box(pixels, 5, 2, 13, 9, top=2)
        box(pixels, 2, 6, 10, 13, top=2)
        for y in range(8, 13):
            for x in range(3, 10):
                pixels[y][x] = WHITE
    elif kind == "maximize":
        box(pixels, 2, 2, 13, 13, top=2)
    elif kind == "minimize":
        for y in (11, 12):
            for x in range(3, 11):
                pixels[y][x] = INK
    else:  # close
        for i in range(3, 13):
            for d in (0, 1):
                if i + d < SIZE:
                    pixels[i][i + d] = INK
                    pixels[i][SIZE - 1 - i - d] = INK
    return pixels


def write_bmp(path, rows):
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        data += line
    header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    glyphs = [glyph(k) for k in ("restore", "maximize", "minimize", "close")]
    rows = [sum((g[y] for g in glyphs), []) for y in range(SIZE)]
    write_bmp(os.path.join(res, "skins", "paltexmenu.bmp"), rows)


if __name__ == "__main__":
    main()
