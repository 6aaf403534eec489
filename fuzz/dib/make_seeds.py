#!/usr/bin/env python3
"""Writes small valid bitmaps into the fuzz corpus folder given as the argument.

The first byte of every input selects the reader: 0 a packed DIB and 1 a BMP file for the
drawing components, 2 a packed DIB and 3 a BMP file for the framework bitmap, 4 a BMP file for
the skin's bitmap-member reader."""
import os
import struct
import sys


def info_header(width, height, bits, compression=0, image_size=0, colors_used=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, image_size, 0, 0,
                       colors_used, 0)


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def pixels_at(dib):
    """The offset of the pixels in a packed DIB: after the header, its masks and its table."""
    size = struct.unpack_from("<I", dib)[0]
    if size == 12:
        bits = struct.unpack_from("<H", dib, 10)[0]
        return 12 + (3 << bits if bits <= 8 else 0)
    bits, compression = struct.unpack_from("<HI", dib, 14)
    used = struct.unpack_from("<I", dib, 32)[0]
    masks = 12 if compression == 3 and size == 40 else 0
    entries = used if used else (1 << bits if bits <= 8 else 0)
    return size + masks + 4 * entries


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
    # Longer headers holding their masks in their own fields (V3: 56 bytes, V4: 108 bytes).
    masks444 = struct.pack("<III", 0xF00, 0xF0, 0xF)
    v3 = struct.pack("<IiiHHIIiiII", 56, 2, 1, 1, 16, 3, 0, 0, 0, 0, 0) + masks444 + bytes(4)
    yield "bitfields444_v3", v3 + bytes([0, 0x0F, 0x0F, 0])
    v4 = (struct.pack("<IiiHHIIiiII", 108, 2, 2, 1, 32, 3, 0, 0, 0, 0, 0)
          + struct.pack("<IIII", 0xFF0000, 0xFF00, 0xFF, 0) + bytes(52))
    yield "bitfields32_v4", v4 + bytes(range(16))
    yield "core24", struct.pack("<IHHHH", 12, 3, 2, 1, 24) + bytes(range(24))
    yield "core1", struct.pack("<IHHHH", 12, 9, 2, 1, 1) + bytes([0, 0, 0, 255, 255, 255]) + bytes(8)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, dib in seeds():
        info = struct.unpack_from("<I", dib)[0]
        palette = pixels_at(dib) - info
        file_header = struct.pack("<HIHHI", 0x4D42, 14 + len(dib), 0, 0, 14 + info + palette)
        for mode, prefix in ((0, "dx"), (2, "framework")):
            with open(os.path.join(folder, "seed_%s_%s" % (prefix, name)), "wb") as f:
                f.write(bytes([mode]) + dib)
        for mode, prefix in ((1, "dx_file"), (3, "framework_file"), (4, "skin_member")):
            with open(os.path.join(folder, "seed_%s_%s" % (prefix, name)), "wb") as f:
                f.write(bytes([mode]) + file_header + dib)


if __name__ == "__main__":
    main()
