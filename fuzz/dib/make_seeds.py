#!/usr/bin/env python3
"""Writes small valid bitmaps into the fuzz corpus folder given as the argument.

The first byte of every input selects the reader: 0 a packed DIB, 1 a BMP file."""
import os
import struct
import sys


def info_header(width, height, bits, compression=0, image_size=0, colors_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 0, 0,
                       colors_used, 0)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def seeds():
    yield "rgb24", info_header(3, 2, 24) + bytes(range(stride(3, 24) * 2))
    yield "rgb24_topdown", info_header(3, -2, 24) + bytes(range(stride(3, 24) * 2))
    yield "rgb32", info_header(2, 2, 32) + bytes(range(16))
    yield "bitfields565", info_header(2, 1, 16, 3) + struct.pack("<III", 0xF800, 0x7E0, 0x1F) + bytes(4)
    yield "pal8_16", info_header(4, 1, 8, 0, 0, 16) + bytes(64) + bytes([1, 2, 3, 4])
    yield "pal1", info_header(9, 2, 1) + bytes(8) + bytes(8)
    yield "pal4", info_header(5, 1, 4) + bytes(64) + bytes(4)
    yield "core8", struct.pack("<IHHHH", 12, 2, 1, 1, 8) + bytes(768) + bytes(4)
    rle8 = bytes([3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 2, 1, 0, 0, 1])
    yield "rle8", info_header(4, 3, 8, 1, len(rle8)) + bytes(1024) + rle8
    rle4 = bytes([5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 0, 1])
    yield "rle4", info_header(6, 2, 4, 2, len(rle4)) + bytes(64) + rle4


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, dib in seeds():
        with open(os.path.join(folder, "seed_" + name), "wb") as f:
            f.write(b"\0" + dib)
        info = 40 if dib[0] == 40 else 12
        file_header = struct.pack("<HIHHI", 0x4D42, 14 + len(dib), 0, 0, 14 + info)
        with open(os.path.join(folder, "seed_file_" + name), "wb") as f:
            f.write(b"\1" + file_header + dib)


if __name__ == "__main__":
    main()
