#!/usr/bin/env python3
"""Writes the seed corpus of the resource-list fuzz target: a mode byte, a variant byte, the input."""
import os
import struct
import sys


def i32(v):
    return struct.pack("<i", v)


def block(data, compressed):
    """A data block: length and bytes, or the framing with stored LZRW blocks (flag 128)."""
    if not compressed:
        return i32(len(data)) + data
    blocks = b""
    for start in range(0, len(data), 32781):
        part = b"\x80" + data[start:start + 32781]
        blocks += i32(len(part)) + part
    return i32(len(blocks)) + blocks


def item(kind, description=b"", ident=0, data=None, compressed=False, save_format=0, image=None):
    flags = (1 if compressed else 0) | (2 if description else 0) | (4 if ident else 0)
    flags |= {0: 0, 1: 0x10, 2: 0x20, 3: 0x40}[save_format]
    body = b""
    if description:
        body += bytes([len(description)]) + description
    if ident:
        body += i32(ident)
    if kind == 0:
        height, width, alloc, masked, count, strip, mask = image
        body += i32(height) + i32(width) + i32(alloc) + bytes([masked]) + i32(count)
        if count > 0:
            body += block(strip, compressed)
            if masked:
                body += block(mask, compressed)
    elif data is not None:
        flags |= 8
        body += block(data, compressed)
    return bytes([flags]) + body


def container(items, with_offsets, base=0):
    head = i32(len(items))
    table_size = 4 * len(items) if with_offsets else 0
    position = base + 4 + table_size
    table, body = b"", b""
    for it in items:
        table += i32(position + len(body))
        body += it
    return head + (table if with_offsets else b"") + body


def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = bytes((x * 37 + y * 11) & 255 for y in range(height) for x in range(row))
    return (b"BM" + i32(54 + len(pixels)) + i32(0) + i32(54) + i32(40) + i32(width) + i32(height) +
            struct.pack("<HH", 1, 24) + i32(0) + i32(len(pixels)) + bytes(16) + pixels)


def wave():
    return (b"RIFF" + i32(40) + b"WAVEfmt " + i32(16) + struct.pack("<HHIIHH", 1, 2, 22050, 88200, 4, 16) +
            b"data" + i32(4) + b"\x11\x22\x33\x44")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    text = b"one\r\ntwo\r\n"
    seeds = {
        "strings": (0, 3, container([item(3, b"a", 7, text), item(3, data=text, compressed=True)], False)),
        "strings_offsets": (0, 7, container([item(3, b"list", 0, text), item(3)], True)),
        "bitmaps": (0, 1, container([item(1, b"pic", 3, bmp(3, 2)), item(1, data=bmp(2, 2), compressed=True,
                                                                          save_format=3)], False)),
        "waves": (0, 6, container([item(2, b"gong", 0, wave(), compressed=True)], True)),
        "images": (0, 0, container([item(0, b"strip", 0, image=(2, 3, 4, 1, 2, bmp(6, 2), bmp(6, 2))),
                                    item(0, image=(16, 16, 4, 0, 0, b"", b""), compressed=True)], False)),
        "item_string": (1, 3, item(3, b"x" * 20, 65537, text, compressed=True)),
        "item_image": (1, 0, item(0, image=(2, 3, 1, 0, 1, bmp(3, 2), b""), compressed=True)),
        "file_bitmaps": (2, 1, b"\x08LUXBML30" + container([item(1, data=bmp(1, 1)), item(1)], True, 9)),
        "file_unknown": (2, 1, b"\x08LUXXXX30" + i32(3)),
        "framing": (3, 0, block(bytes(range(256)) * 3, True)),
        "framing_empty": (3, 0, i32(0)),
        "wave": (4, 0, wave()),
    }
    for name, (mode, variant, data) in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes([mode, variant]) + data)


if __name__ == "__main__":
    main(sys.argv[1])
