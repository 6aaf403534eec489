#!/usr/bin/env python3
"""Writes the picture the jackpot bar's fill (LUXKV) tiles over the bar: a 4 x 43 strip of dark
violet shading with a gold rim at top and bottom, stored in forms/TFormMainGame_jackpot.form as
the fill's bitmap data (a 4-byte length and a 24-bit BMP file, in hexadecimal).

    python3 make_jackpot_bar.py [resources-dir]

The fill stretches the strip over the bar inside its frame, so that the rims stay at its edges
whatever height the bar takes on the screen.
"""
import os
import re
import struct
import sys

W, H = 4, 43


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def pixel(x, y):
    gold, shade = (200, 160, 64), (120, 92, 40)
    if y in (0, H - 1):
        return shade
    if y in (1, H - 2):
        return gold
    top, middle, bottom = (54, 36, 92), (14, 8, 26), (34, 22, 60)
    t = (y - 2) / (H - 5)
    colour = lerp(top, middle, t / 0.55) if t < 0.55 else lerp(middle, bottom, (t - 0.55) / 0.45)
    # A faint grain: every other column a shade lighter.
    if x % 2 == 0:
        colour = tuple(min(255, c + 4) for c in colour)
    return colour


def bmp():
    row = W * 3
    pad = (4 - row % 4) % 4
    pixels = bytearray()
    for y in range(H - 1, -1, -1):  # bottom-up
        for x in range(W):
            r, g, b = pixel(x, y)
            pixels += bytes((b, g, r))
        pixels += b"\0" * pad
    header = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    return file_header + header + bytes(pixels)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    data = bmp()
    stored = struct.pack("<I", len(data)) + data
    form = os.path.join(res, "forms", "TFormMainGame_jackpot.form")
    with open(form) as f:
        text = f.read()
    line = "FillObject.Bitmap.Data = {" + stored.hex().upper() + "}"
    text, count = re.subn(r"FillObject\.Bitmap\.Data = \{[0-9A-F]*\}", line, text)
    if count != 1:
        sys.exit("make_jackpot_bar.py: the form holds no bar picture to replace")
    with open(form, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
