#!/usr/bin/env python3
"""Draws one icon per item of the item table into <out>/<name>.png.

The shape and colour say the item's kind, the big letter is the first letter of its name and the
row of dots at the bottom is taken from a checksum of the name, so no two items share an icon.
Standard library only; run by the build (see cmake/ItemIcons.cmake)."""

import argparse
import os
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SIZE = 64

# Kind -> (shape, colour). The two kinds with a Cyrillic letter are written as the table writes them.
KINDS = {
    "None": ("square", (120, 120, 120)),
    "Hand": ("diamond", (214, 160, 120)),
    "Axe": ("diamond", (196, 92, 52)),
    "Pick": ("diamond", (150, 110, 200)),
    "Bow": ("triangle", (60, 150, 70)),
    "Lanc\u0435": ("triangle", (40, 120, 170)),
    "Sword": ("triangle", (170, 40, 50)),
    "\u0421lub": ("triangle", (130, 90, 40)),
    "Ammunition": ("triangle", (200, 180, 60)),
    "Special": ("diamond", (235, 140, 20)),
    "Helmet": ("shield", (90, 110, 150)),
    "Armor": ("shield", (70, 90, 120)),
    "Pants": ("shield", (110, 80, 140)),
    "Boots": ("shield", (120, 70, 50)),
    "Decor": ("square", (200, 100, 160)),
    "BuildingsOther": ("house", (210, 120, 40)),
    "BuildingsWood": ("house", (150, 100, 50)),
    "BuildingsStone": ("house", (130, 130, 140)),
    "BuildingsInterior": ("house", (180, 140, 100)),
    "Resource": ("circle", (110, 150, 90)),
    "Food": ("circle", (220, 70, 70)),
    "Egg": ("egg", (235, 225, 190)),
    "Ingredient": ("octagon", (90, 170, 170)),
}

# 5x7 capital letters and digits, one string of 7 rows per glyph.
FONT = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "?": "01110 10001 00001 00010 00100 00000 00100",
}


def inside(shape, x, y):
    """Whether pixel centre (x, y) in [0, 1] coordinates is inside the shape."""
    cx, cy = x - 0.5, y - 0.5
    if shape == "circle":
        return cx * cx + cy * cy <= 0.44 ** 2
    if shape == "egg":
        k = 1.0 + 0.35 * cy  # wider at the bottom
        return (cx / (0.34 * k)) ** 2 + (cy / 0.45) ** 2 <= 1.0
    if shape == "diamond":
        return abs(cx) + abs(cy) <= 0.47
    if shape == "triangle":
        return y >= 0.08 and y <= 0.92 and abs(cx) <= (y - 0.08) * 0.55
    if shape == "shield":
        if y < 0.08 or y > 0.94:
            return False
        if y < 0.55:
            return abs(cx) <= 0.40
        return abs(cx) <= 0.40 * (0.94 - y) / 0.39
    if shape == "house":
        if 0.45 <= y <= 0.92:
            return abs(cx) <= 0.38
        return 0.08 <= y < 0.45 and abs(cx) <= (y - 0.08) * 1.25
    if shape == "octagon":
        return abs(cx) <= 0.44 and abs(cy) <= 0.44 and abs(cx) + abs(cy) <= 0.62
    return abs(cx) <= 0.44 and abs(cy) <= 0.44  # square


def draw(name, kind, look=None):
    shape, colour = look or KINDS.get(kind, KINDS["None"])
    px = bytearray(SIZE * SIZE * 4)

    def put(x, y, rgba):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            i = (y * SIZE + x) * 4
            px[i:i + 4] = bytes(rgba)

    dark = tuple(max(0, c - 70) for c in colour)
    for y in range(SIZE):
        for x in range(SIZE):
            fx, fy = (x + 0.5) / SIZE, (y + 0.5) / SIZE
            if inside(shape, fx, fy):
                edge = not all(inside(shape, (x + 0.5 + dx * 2) / SIZE, (y + 0.5 + dy * 2) / SIZE)
                               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                put(x, y, (*(dark if edge else colour), 255))

    glyph = FONT.get(name[:1].upper(), FONT["?"]).split()
    scale, gx, gy = 4, (SIZE - 5 * 4) // 2, 14
    for row, bits in enumerate(glyph):
        for col, bit in enumerate(bits):
            if bit != "1":
                continue
            for dy in range(-1, scale + 1):  # outline first, then the letter
                for dx in range(-1, scale + 1):
                    put(gx + col * scale + dx, gy + row * scale + dy, (20, 20, 20, 255))
    for row, bits in enumerate(glyph):
        for col, bit in enumerate(bits):
            if bit == "1":
                for dy in range(scale):
                    for dx in range(scale):
                        put(gx + col * scale + dx, gy + row * scale + dy, (250, 250, 250, 255))

    code = zlib.crc32(name.encode("utf-8")) & 0xFFFF
    for bit in range(16):
        x0, y0 = 8 + (bit % 8) * 6, 46 + (bit // 8) * 6
        on = (code >> bit) & 1
        for dy in range(4):
            for dx in range(4):
                put(x0 + dx, y0 + dy, (250, 250, 250, 255) if on else (20, 20, 20, 255))
    return bytes(px)


# The wallet's pictures: currency -> (file, shape, colour, letter).
CURRENCIES = [("coin", "circle", (232, 184, 48), "G"), ("egg", "egg", (120, 200, 230), "C"),
              ("ancillary", "octagon", (170, 120, 210), "T")]


def png(rgba):
    raw = b"".join(b"\x00" + rgba[y * SIZE * 4:(y + 1) * SIZE * 4] for y in range(SIZE))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--items", required=True, help="the item table (data/items.xml)")
    ap.add_argument("--out", required=True, help="folder that receives <name>.png")
    ap.add_argument("--currency-out", help="folder that receives the currency pictures")
    ap.add_argument("--stamp", help="file touched when done")
    args = ap.parse_args()

    root = ET.parse(args.items).getroot()
    os.makedirs(args.out, exist_ok=True)
    seen = {}
    for item in root.findall("item_template"):
        name = item.get("name", "")
        if not name or "/" in name or name.startswith("."):
            print(f"make_item_icons: unusable item name {name!r}", file=sys.stderr)
            return 1
        pixels = draw(name, item.get("type", "None"))
        if pixels in seen:
            print(f"make_item_icons: {name} and {seen[pixels]} would share an icon", file=sys.stderr)
            return 1
        seen[pixels] = name
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png(pixels))
    if args.currency_out:
        os.makedirs(args.currency_out, exist_ok=True)
        for file, shape, colour, letter in CURRENCIES:
            with open(os.path.join(args.currency_out, file + ".png"), "wb") as f:
                f.write(png(draw(letter + file, None, (shape, colour))))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(seen)} icons\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
