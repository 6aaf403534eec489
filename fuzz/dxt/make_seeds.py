#!/usr/bin/env python3
"""Writes a few small valid "dxt:" texture-image files into the folder given: a palette image
with a name and a transparent colour, an RGB image with two mip levels and an alpha image, and a
file with a chunk the reader passes over."""
import os
import struct
import sys


def chunk(ident, body):
    return struct.pack("<II", ident, len(body)) + body


def image_block(kind, level, header, pixels, name=None, transparent=None, subs=()):
    body = chunk(259, struct.pack("<II", kind, level)) + chunk(257, header)
    if name is not None:
        body += chunk(260, name.encode() + b"\0")
    if transparent is not None:
        body += chunk(261, struct.pack("<BI", 1, transparent))
    body += chunk(258, struct.pack("<I", 0) + pixels)
    for sub in subs:
        body += chunk(2, struct.pack("<I", 256) + sub)
    return body + chunk(1, b"")


def rgb_header(width, height, bits, masks, pitch=0):
    return struct.pack("<BIIII", 1, width, height, bits, pitch) + struct.pack("<IIII", *masks)


def palette_header(width, height, bits, index_mask=0xFF):
    palette = b"".join(struct.pack("<BBBB", (i * 7) & 255, (i * 13) & 255, (i * 29) & 255, 0) for i in range(256))
    return struct.pack("<BIIII", 0, width, height, bits, 0) + struct.pack("<II", index_mask, 0) + palette


def dxt_file(block, extra=b""):
    return b"dxt:\0" + struct.pack("<I", 256) + extra + chunk(2, struct.pack("<I", 256) + block) + chunk(0, b"")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    seeds = {}
    # 5 x 3 at 4 bits: rows of 3 bytes padded to 4.
    seeds["palette4"] = dxt_file(image_block(0, 0, palette_header(5, 3, 4), bytes(range(1, 13)), "cells", 0x00FF00FF))
    m565 = (0xF800, 0x07E0, 0x001F, 0)
    base = image_block(0, 0, rgb_header(4, 4, 16, m565), bytes(range(32)))
    level1 = image_block(0, 1, rgb_header(2, 2, 16, m565), bytes(range(100, 108)))
    level2 = image_block(0, 2, rgb_header(1, 1, 16, m565), bytes([7, 9, 0, 0]))
    alpha = image_block(1, 0, rgb_header(4, 4, 8, (0, 0xFF, 0, 0)), bytes(range(200, 216)))
    seeds["rgb565_mips_alpha"] = dxt_file(base[:-8] + chunk(2, struct.pack("<I", 256) + level1)
                                          + chunk(2, struct.pack("<I", 256) + level2)
                                          + chunk(2, struct.pack("<I", 256) + alpha) + chunk(1, b""))
    argb = (0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    seeds["argb32_unknown_chunk"] = dxt_file(image_block(0, 0, rgb_header(2, 2, 32, argb, 8), bytes(range(16))),
                                             extra=chunk(77, b"skipped"))
    for name, data in seeds.items():
        with open(os.path.join(folder, name + ".dxt"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
