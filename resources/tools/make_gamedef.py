#!/usr/bin/env python3
"""The game-definition file: one packed 904-byte little-endian record,
written to resources/data/EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191-gres.txt.

    python3 make_gamedef.py [resources-dir]

Layout (strings are a length byte followed by the characters, padded with
zeros to their capacity; everything the game does not read is zero):

    offset  size  content
         0   101  string[100]  a description, not used by the game
       101   191  string[190]  a second description, not used by the game
       292     4  i32          feature type
       296     4  i32          read and not used (0)
       300     4  i32          read and not used (0)
       304   101  string[100]  game name
       405   101  string[100]  not read (empty)
       506   101  string[100]  not read (empty)
       607     1  padding (0)
       608     4  i32          game id: 36
       612     4  padding (0)
       616     8  currency     credit value x 10,000 as i64: 0.02 -> 200
       624   280  not read (0)
"""

import os
import struct
import sys

PREFIX = "EC7BD1A5-6F2F-4755-B8A8-78B5ED38E191"
SIZE = 904

GAME_ID = 36
GAME_NAME = "Quintessa Hearts"
FEATURE_TYPE = 3              # three-stage bonus feature; shown only by the owner menu
CREDIT_VALUE = 0.02           # dollars per credit
DESCRIPTION = "Zelmora game definition"
DESCRIPTION2 = "Quintessa Hearts: 25-line video slot, 5 x 3, 6 x 3 and 6 x 4 reels"


def short_string(text, capacity):
    data = text.encode("latin-1")
    if len(data) > capacity:
        raise ValueError("%r is longer than %d characters" % (text, capacity))
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def record():
    buf = bytearray(SIZE)

    def put(offset, data):
        buf[offset:offset + len(data)] = data

    put(0, short_string(DESCRIPTION, 100))
    put(101, short_string(DESCRIPTION2, 190))
    put(292, struct.pack("<i", FEATURE_TYPE))
    put(296, struct.pack("<i", 0))
    put(300, struct.pack("<i", 0))
    put(304, short_string(GAME_NAME, 100))
    put(405, short_string("", 100))
    put(506, short_string("", 100))
    put(608, struct.pack("<i", GAME_ID))
    put(616, struct.pack("<q", int(round(CREDIT_VALUE * 10000))))
    assert len(buf) == SIZE
    return bytes(buf)


def main():
    res = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    out = os.path.join(res, "data")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, PREFIX + "-gres.txt"), "wb") as f:
        f.write(record())


if __name__ == "__main__":
    main()
