#!/usr/bin/env python3
"""Writes a PNG of noise at the pixel budget (2048 x 2048, true colour): the costliest kitty a
player may give the game, which no compression makes cheap to decode.
   budget-picture.py OUTPUT.png"""
import random
import struct
import sys
import zlib

SIDE = 2048


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main(path):
    noise = random.Random(1)
    rows = b"".join(b"\0" + noise.randbytes(SIDE * 3) for _ in range(SIDE))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(rows, 1)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    main(sys.argv[1])
