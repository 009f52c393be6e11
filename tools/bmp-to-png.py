#!/usr/bin/env python3
"""Turns the options window's screenshot (a 24- or 32-bit BMP that the Wine
test test_app_program writes to <build>/linkhaul-options-window.bmp) into the
PNG the README shows: tools/bmp-to-png.py BMP PNG."""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y  # bottom-up unless the height is negative
        line = data[offset + source * stride: offset + source * stride + width * step]
        rows.append(b"".join(bytes((line[x + 2], line[x + 1], line[x])) for x in range(0, width * step, step)))
    return width, abs(height), rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


if __name__ == "__main__":
    write_png(sys.argv[2], *read_bmp(sys.argv[1]))
