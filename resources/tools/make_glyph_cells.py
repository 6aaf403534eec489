#!/usr/bin/env python3
"""Writes controls/glyph_cells.bmp: the control library's small glyphs, eight cells of 13 x 14
pixels side by side in one 16-colour bitmap (104 x 14), black on magenta (the key colour).

    python3 make_glyph_cells.py [resources-dir]

Cells, left to right (cell 1 is the leftmost): 1 drop-down arrow, 2 up arrow, 3 left arrow,
4 right arrow, 5 check mark, 6 cross, 7 ellipsis, 8 plus.
"""
import os
import struct
import sys

W, H, CELLS = 13, 14, 8
# The standard 16-colour palette (blue, green, red, reserved).
PALETTE = [
    (0, 0, 0), (0, 0, 128), (0, 128, 0), (0, 128, 128), (128, 0, 0), (128, 0, 128), (128, 128, 0),
    (192, 192, 192), (128, 128, 128), (0, 0, 255), (0, 255, 0), (0, 255, 255), (255, 0, 0), (255, 0, 255),
    (255, 255, 0), (255, 255, 255),
]  # in red-green-blue order
BLACK, KEY = 0, 13


def down(x, y):
    # rows 4..8: widths 9, 7, 5, 3, 1, centred on column 6
    return 4 <= y <= 8 and abs(x - 6) <= 4 - (y - 4)


def up(x, y):
    return 4 <= y <= 8 and abs(x - 6) <= y - 4


def left(x, y):
    return 4 <= x <= 8 and abs(y - 6) <= x - 4


def right(x, y):
    return 4 <= x <= 8 and abs(y - 6) <= 8 - x


def check(x, y):
    # a short stroke down to the right, then a long one up to the right, two pixels thick
    if 2 <= x <= 5:
        return y in (x + 4, x + 5)
    if 5 < x <= 10:
        return y in (14 - x, 15 - x)
    return False


def cross(x, y):
    return 2 <= x <= 10 and 3 <= y <= 11 and (x - 2 == y - 3 or x - 2 == 11 - y)


def ellipsis(x, y):
    return y in (9, 10) and x in (1, 2, 5, 6, 9, 10)


def plus(x, y):
    return (x == 6 and 2 <= y <= 11) or (y == 6 and 1 <= x <= 11)


SHAPES = [down, up, left, right, check, cross, ellipsis, plus]


def pixel(x, y):
    cell, cx = divmod(x, W)
    return BLACK if SHAPES[cell](cx, y) else KEY


def main():
    width = W * CELLS
    stride = (width * 4 + 31) // 32 * 4
    rows = []
    for y in reversed(range(H)):  # bottom-up
        row = bytearray()
        for x in range(0, width, 2):
            row.append(pixel(x, y) << 4 | (pixel(x + 1, y) if x + 1 < width else 0))
        row.extend(b"\0" * (stride - len(row)))
        rows.append(bytes(row))
    pixels = b"".join(rows)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, H, 1, 4, 0, len(pixels), 2835, 2835, 16, 16)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    resources = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    path = os.path.join(resources, "controls", "glyph_cells.bmp")
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    main()
