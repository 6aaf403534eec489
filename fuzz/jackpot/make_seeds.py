#!/usr/bin/env python3
"""Writes the seed corpus of the jackpot-answer fuzz target: one answer per file."""
import os
import sys

SEEDS = [
    b"",
    b"JUPDATE*120.5*1500*9000*250000*30000*Good luck!*2*",
    b"JWIN2500.00*3*",
    b"JWIN77.5*4*JUPDATE*11*22*33*44*3000*Drumvale paid!*4*",
    b"JUPDATE*1*2*3*4*500*m*0*",
    b"JUPDATE*1e300*2E-3*  3 *+4*-1*x*4.5*",
    b"JWIN*1*",
    b"JWIN100*",
    b"JUPDATE*1*2*3*",
    b"<html><body>502 Bad gateway</body></html>",
    b"Parse error: syntax error in jquest5.php",
    b"JUPDATE*1*2*3*4*3000*message with * inside*1*",
    b"\x00\xffJWIN\x00*\x01*",
    b"XXXX9999*4*JWIN",
    b"JWIN500.5*2*JUPDATE*1*2*3*4*3000*m*0*<html>",
    b"JWIN1e300*2*JUPDATE*1*2*999999999999.01*4*3000*m*0*",
    b"JUPDATEx1*2*3*4*3000*m*1*",
    b"JWIN123.45*2*7*9*",
]


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for i, seed in enumerate(SEEDS):
        with open(os.path.join(out, "seed-%02d" % i), "wb") as f:
            f.write(seed)


if __name__ == "__main__":
    main()
