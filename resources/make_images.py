#!/usr/bin/env python3
"""Draws the two logos compiled into the program, with nothing but the standard library.

TarvoLogo.png: 156 x 50, 8-bit palette - the maker's word mark.
drn.png:       430 x 40, RGBA          - the product name "DORREN ZAVE".

Run it from anywhere; it writes the images beside itself.
"""
import os
import struct
import zlib

# 5 x 7 block letters, one string of five cells per row.
GLYPHS = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "N": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    " ": ["     "] * 7,
}


def text_mask(text, scale, spacing):
    """Returns (width, height, set of lit pixels) of the text at the given scale."""
    lit = set()
    x = 0
    for ch in text:
        rows = GLYPHS[ch]
        for gy, row in enumerate(rows):
            for gx, cell in enumerate(row):
                if cell == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            lit.add((x + gx * scale + dx, gy * scale + dy))
        x += 5 * scale + spacing
    return x - spacing, 7 * scale, lit


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(path, width, height, colour_type, rows, palette=None):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    chunks = [png_chunk(b"IHDR", header)]
    if palette is not None:
        chunks.append(png_chunk(b"PLTE", b"".join(bytes(c) for c in palette)))
    chunks.append(png_chunk(b"IDAT", zlib.compress(raw, 9)))
    chunks.append(png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + b"".join(chunks))


def tarvo_logo(path):
    width, height = 156, 50
    # Palette: 0 background plate, 1 letters, 2 underline accent.
    palette = [(0x2B, 0x3A, 0x55), (0xF2, 0xF2, 0xF2), (0xE0, 0x5A, 0x2B)]
    tw, th, lit = text_mask("TARVO", 4, 4)
    ox, oy = (width - tw) // 2, 6
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if (x - ox, y - oy) in lit:
                row.append(1)
            elif 40 <= y <= 42 and ox <= x < ox + tw:
                row.append(2)
            else:
                row.append(0)
        rows.append(row)
    write_png(path, width, height, 3, rows, palette)


def product_logo(path):
    width, height = 430, 40
    tw, th, lit = text_mask("DORREN ZAVE", 4, 6)
    ox, oy = (width - tw) // 2, (height - th) // 2
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            if (x - ox, y - oy) in lit:
                row += [0x1E, 0x2A, 0x3C, 0xFF]
            elif (x - ox + 2, y - oy - 2) in lit:
                row += [0x00, 0x00, 0x00, 0x50]  # soft shadow
            else:
                row += [0, 0, 0, 0]
        rows.append(row)
    write_png(path, width, height, 6, rows)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    tarvo_logo(os.path.join(here, "TarvoLogo.png"))
    product_logo(os.path.join(here, "drn.png"))
