#!/usr/bin/env python3
"""Writes the seed corpus of the LZRW fuzz target: each file is a mode byte and its input."""
import os
import sys


def compress(src):
    """The block encoder as the format describes it, to make valid encoded seeds."""
    size = len(src)
    out = bytearray(size + 6)
    out[0] = 64
    table = [0xFFFF] * 4096
    op, cp, cw, bits, x = 3, 1, 0, 0, 0

    def at(i):
        return src[i] if i < size else 0

    while x < size and op <= size:
        if bits > 15:
            out[cp], out[cp + 1] = cw >> 8, cw & 255
            cp, op, cw, bits = op, op + 2, 0, 0
        run = 1
        while run < 4095 and x + run < size and src[x + run] == src[x]:
            run += 1
        if run >= 16:
            out[op:op + 4] = bytes([0, (run - 16) >> 8, (run - 16) & 255, src[x]])
            op, x, cw = op + 4, x + run, (cw << 1 | 1) & 0xFFFF
        else:
            h = (((((src[x] << 4) ^ at(x + 1)) << 4) ^ at(x + 2)) * 40543 >> 4) & 4095
            p, table[h] = table[h], x
            length = 0
            signed = p - 65536 if p >= 32768 else p
            if p != 0xFFFF and x - signed < 4096:
                while length < 18 and x + length < size and src[p + length] == src[x + length]:
                    length += 1
            if length >= 3:
                d = x - p
                out[op:op + 2] = bytes([(d >> 4) & 255, ((d & 15) << 4) | (length - 3)])
                op, x, cw = op + 2, x + length, (cw << 1 | 1) & 0xFFFF
            else:
                out[op] = src[x]
                op, x, cw = op + 1, x + 1, (cw << 1) & 0xFFFF
        bits += 1
    cw = (cw << (16 - bits)) & 0xFFFF
    out[cp], out[cp + 1] = cw >> 8, cw & 255
    if op > size:
        return bytes([128]) + bytes(src)
    return bytes(out[:op])


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    text = b"reel spin wild scatter bonus gamble jackpot line " * 700
    sources = {
        "run": b"Q" * 20,
        "short-run": b"ABC" + b"x" * 15,
        "overlap": b"abcdefabcdefabcdefab",
        "mixed": bytes(range(200)) + b"\x00" * 300 + bytes(range(200)),
        "text": text[:32781],
    }
    for name, source in sources.items():
        with open(os.path.join(folder, "block-" + name), "wb") as f:
            f.write(b"\x00\x00" + compress(source))
        with open(os.path.join(folder, "source-" + name), "wb") as f:
            f.write(b"\x01" + source[:4000])
    with open(os.path.join(folder, "block-stored"), "wb") as f:
        f.write(b"\x00\x02\x80" + bytes(range(100)))
    for name, armoured in {"abc": b"3:HF9S", "empty": b"0:8200", "four": b"4:HF9SI20P"}.items():
        with open(os.path.join(folder, "armour-" + name), "wb") as f:
            f.write(b"\x02" + armoured)


if __name__ == "__main__":
    main()
