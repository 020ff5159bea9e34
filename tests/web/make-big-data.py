#!/usr/bin/env python3
"""Writes the large data files the web's memory test plays: make-big-data.py FOLDER.

kitty-at-budget.png: 2048 x 2048, the most pixels a picture may have; its left half opaque white,
the right half clear, so that a drawn kitty is a half-square where an empty picture is a square.
kitty-over-budget.png: 4097 x 1024, one row of 1024 pixels over the budget, within any texture
size. mew-two-minutes.mp3, mew-eleven-minutes.mp3: silent stereo MPEG-1 layer III frames at 32 kbps,
within and over the sound budget.
"""
import os
import struct
import sys
import zlib


def png(path, width, height, row):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    compressor = zlib.compressobj(6)
    rows = b''.join(compressor.compress(b'\0' + row) for _ in range(height)) + compressor.flush()
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', rows) +
                  chunk(b'IEND', b''))


def silent_mp3(path, seconds):
    # 32 kbps at 44.1 kHz, stereo: 104-byte frames of 1152 samples; zero side information and
    # no main data decode as silence.
    frame = b'\xff\xfb\x10\x00' + bytes(100)
    frames = seconds * 44100 // 1152 + 1
    with open(path, 'wb') as out:
        out.write(frame * frames)


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
half = 1024
png(os.path.join(folder, 'kitty-at-budget.png'), 2048, 2048,
    b'\xff\xff\xff\xff' * half + b'\0\0\0\0' * half)
png(os.path.join(folder, 'kitty-over-budget.png'), 4097, 1024, b'\xff\xff\xff\xff' * 4097)
silent_mp3(os.path.join(folder, 'mew-two-minutes.mp3'), 120)
silent_mp3(os.path.join(folder, 'mew-eleven-minutes.mp3'), 660)
