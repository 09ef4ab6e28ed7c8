#!/usr/bin/env python3
"""Prints "WIDTH HEIGHT COLOURS" of a PNG (COLOURS: distinct pixels, so 1 means
a blank picture). No interlace: neither the driver nor the asset pack writes it."""
import struct
import sys
import zlib


def pixels(path):
    """Rows of 8-bit RGBA bytes. The driver's shots are RGBA; the asset pack also
    stores palette and RGB pictures (8-bit, or palettes of 1, 2 or 4 bits)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(path + ": not a PNG")
    pos, idat, w, h, depth, colour = 8, b"", 0, 0, 0, 0
    palette, alpha = b"", b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body[:13])
            known = (depth, colour) in ((8, 6), (8, 2)) or (colour == 3 and depth in (1, 2, 4, 8))
            if not known or interlace:
                raise SystemExit(path + ": not an 8-bit RGBA, RGB or palette PNG")
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    channels = {6: 4, 2: 3, 3: 1}[colour]
    stride = (w * channels * depth + 7) // 8
    bpp = max(1, channels * depth // 8)
    raw, prev, rows = zlib.decompress(idat), bytearray(stride), []
    for r in range(h):
        kind, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if colour == 6:
            rows.append(bytes(line))
        elif colour == 2:
            rows.append(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, 3 * w, 3)))
        else:
            out = bytearray()
            for x in range(w):
                bit = x * depth
                k = (line[bit // 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1)
                out += palette[3 * k:3 * k + 3] + bytes([alpha[k] if k < len(alpha) else 255])
            rows.append(bytes(out))
    return w, h, rows

w, h, rows = pixels(sys.argv[1])
colours = {row[i:i + 4] for row in rows for i in range(0, len(row), 4)}
print(w, h, len(colours))
