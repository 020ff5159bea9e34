#!/usr/bin/env python3
"""Makes the game's program icon at build time from the kitty drawing, in the sizes a desktop
shows, with rsvg-convert:

  make-icon.py ico DRAWING.svg OUT.ico SIZE...      a Windows icon: each size a PNG inside
  make-icon.py x11 DRAWING.svg OUT.h NAME SIZE...   a C++ header: the sizes as _NET_WM_ICON's
                                                    items (width, height, then ARGB pixels, rows
                                                    top first), in an array NAME
"""
import os
import struct
import subprocess
import sys
import zlib


def render(drawing, size):
    return subprocess.run(
        ["rsvg-convert", "-w", str(size), "-h", str(size), drawing],
        check=True, capture_output=True).stdout


def ico(pngs):
    """An ICO file whose images are PNGs, as Windows Vista and later read them (256 is 0)."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries, images = b"", b""
    for size, png in pngs:
        side = size % 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset)
        images += png
        offset += len(png)
    return header + entries + images


def paeth(left, up, up_left):
    estimate = left + up - up_left
    distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
    return (left, up, up_left)[distances.index(min(distances))]


def rgba_rows(png):
    """The rows of an 8-bit RGBA, non-interlaced PNG (what rsvg-convert writes)."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, data = 8, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA, non-interlaced"
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    raw, stride, rows, previous = zlib.decompress(data), width * 4, [], bytearray(width * 4)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - 4] if x >= 4 else 0
            up_left = previous[x - 4] if x >= 4 else 0
            predicted = (0, left, previous[x], (left + previous[x]) // 2,
                         paeth(left, previous[x], up_left))[kind]
            row[x] = (row[x] + predicted) & 0xFF
        rows.append(row)
        previous = row
    return width, height, rows


def x11_header(pngs, name):
    items = []
    for _, png in pngs:
        width, height, rows = rgba_rows(png)
        items += [width, height]
        for row in rows:
            for x in range(0, len(row), 4):
                red, green, blue, alpha = row[x:x + 4]
                items.append(alpha << 24 | red << 16 | green << 8 | blue)
    lines = [", ".join("0x%08x" % item for item in items[at:at + 8])
             for at in range(0, len(items), 8)]
    return ("// Made at build time by tools/make-icon.py from the kitty drawing.\n"
            "#pragma once\n#include <cstdint>\n\n"
            "inline constexpr std::uint32_t %s[] = {\n    %s,\n};\n" % (name, ",\n    ".join(lines)))


def main(arguments):
    kind, drawing, output = arguments[:3]
    if kind == "ico":
        sizes = [int(size) for size in arguments[3:]]
        content = ico([(size, render(drawing, size)) for size in sizes])
        mode = "wb"
    elif kind == "x11":
        name, sizes = arguments[3], [int(size) for size in arguments[4:]]
        content = x11_header([(size, render(drawing, size)) for size in sizes], name)
        mode = "w"
    else:
        sys.exit(__doc__)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, mode) as file:
        file.write(content)


if __name__ == "__main__":
    main(sys.argv[1:])
