#!/usr/bin/env python3
"""Draws the main menu's promotion pictures into <out>/<name>.png ("UI/Promo/<name>"): the window's
frame (a driftwood board with a rope-gold edge around a dark inset for the game's picture), the
round plate behind the promotion button's icon and the soft glow that pulses behind it. Flat shapes
in the islands' palette. Standard library only; run by the build."""

import argparse
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pictogram import encode_png  # noqa: E402

WOOD = (120, 84, 54)
WOOD_DARK = (86, 58, 38)
GOLD = (240, 176, 48)
INSET = (20, 28, 38)
SEA = (44, 120, 156)


def png(width, height, pixel):
    return encode_png(width, height,
                      b"".join(struct.pack("4B", *pixel(x, y)) for y in range(height) for x in range(width)))


def rounded_distance(x, y, w, h, r):
    # Signed distance to a rounded rectangle from (0, 0) to (w, h); negative inside.
    qx = abs(x - w / 2) - (w / 2 - r)
    qy = abs(y - h / 2) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def cover(d):
    # Coverage of a pixel whose centre is d from an edge: a one-pixel smooth step.
    return max(0.0, min(1.0, 0.5 - d))


def frame():
    w, h = 480, 300

    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        d = rounded_distance(cx, cy, w, h, 26)
        a = cover(d)
        if a <= 0:
            return (0, 0, 0, 0)
        # Planks: horizontal bands with darker seams.
        plank = (cy / 30) % 1.0
        base = WOOD_DARK if plank < 0.06 else WOOD
        colour = base
        if d > -7:
            colour = GOLD
        elif d > -10:
            colour = WOOD_DARK
        inner = rounded_distance(cx - 22, cy - 22, w - 44, h - 44, 12)
        if inner < 0:
            t = cover(inner + 1)
            colour = tuple(int(c * t + b * (1 - t)) for c, b in zip(INSET, colour))
        return colour + (int(255 * a),)

    return w, h, pixel


def plate():
    n = 160

    def pixel(x, y):
        cx, cy = x + 0.5 - n / 2, y + 0.5 - n / 2
        r = math.hypot(cx, cy)
        a = cover(r - (n / 2 - 2))
        if a <= 0:
            return (0, 0, 0, 0)
        if r > n / 2 - 12:
            colour = GOLD
        else:
            # The sea darkens toward the rim; a thin dark line sets the rim off.
            t = r / (n / 2)
            colour = tuple(int(s * (1.1 - 0.4 * t)) for s in SEA)
            if r > n / 2 - 16:
                colour = WOOD_DARK
        return tuple(min(255, c) for c in colour) + (int(255 * a),)

    return n, n, pixel


def glow():
    n = 192

    def pixel(x, y):
        r = math.hypot(x + 0.5 - n / 2, y + 0.5 - n / 2) / (n / 2)
        a = max(0.0, 1 - r) ** 1.6
        return GOLD + (int(230 * a),)

    return n, n, pixel


PICTURES = {"Frame": frame, "Plate": plate, "Glow": glow}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw in PICTURES.items():
        w, h, pixel = draw()
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(png(w, h, pixel))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(PICTURES)} pictures\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
