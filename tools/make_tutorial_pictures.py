#!/usr/bin/env python3
"""Draws the tutorial overlay's pictures into <out>/<name>.png: the pointer frame (a dark veil with
a soft clear window in the middle), the pointing hand and the hand tapping, the glows behind
buttons and cells, the light band of the sweep, the marker's arrow and turn-around arrow, the
frames of the axe, leaf and spear over a target, and the bulb of the message window.
Standard library only; run by the build."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictogram import Canvas, circle, poly, rect, ring, rotated, rounded, union  # noqa: E402


WHITE = (255, 255, 255, 255)
SKIN = (255, 214, 170, 255)
OUTLINE = (70, 44, 30, 255)
GOLD = (240, 176, 64, 255)
WOOD = (150, 100, 56, 255)
STEEL = (196, 204, 214, 255)
GREEN = (110, 190, 80, 255)


def hand_shape(grow=0.0):
    # A hand pointing up with its index finger: the finger on the left, the fist with the other
    # fingers folded beside and below it.
    g = grow
    return union(rounded(24 - g, 4 - g, 40 + g, 60, 8 + g), rounded(22 - g, 40 - g, 80 + g, 92 + g, 14 + g),
                 circle(48, 44, 9 + g), circle(62, 46, 9 + g), circle(74, 50, 8 + g))


def hand_details(c):
    # The folded fingers' creases and the thumb over them.
    crease = (214, 160, 120, 255)
    for x in (55, 68):
        c.fill(rect(x - 1, 42, x + 1, 62), crease)
    c.fill(rounded(30, 62, 66, 72, 5), (246, 198, 152, 255))
    c.fill(rect(30, 71, 66, 73), crease)


def draw(name):
    if name == "Frame":
        c = Canvas(256)
        veil = (10, 14, 20)

        def frame(u, v):
            d = math.hypot(u - 0.5, v - 0.5)
            # Clear inside the window, a soft lit rim, then the veil.
            a = min(1.0, max(0.0, (d - 0.055) / 0.03))
            rim = max(0.0, 1 - abs(d - 0.058) / 0.008)
            if rim > 0 and a < 1:
                return (255, 214, 120, int(255 * rim * 0.9))
            return (*veil, int(150 * a))

        c.shade(frame)
        return c
    c = Canvas(96)
    if name == "Hand":
        c.fill(hand_shape(3), OUTLINE)
        c.fill(hand_shape(), SKIN)
        hand_details(c)
        c.fill(rounded(27, 7, 37, 14, 3), (255, 236, 214, 255))
    elif name == "HandTap":
        c.fill(ring(32, 10, 6, 10), (255, 255, 255, 230))
        c.fill(hand_shape(3), OUTLINE)
        c.fill(hand_shape(), SKIN)
        hand_details(c)
    elif name in ("GlowSmall", "GlowBig", "GlowSlot"):
        edge = {"GlowSmall": 0.35, "GlowBig": 0.5, "GlowSlot": 0.42}[name]

        def glow(u, v):
            # A soft rounded square of light, brightest just inside its rim.
            d = max(abs(u - 0.5), abs(v - 0.5)) * 2
            r = math.hypot(max(0.0, abs(u - 0.5) * 2 - 0.6), max(0.0, abs(v - 0.5) * 2 - 0.6))
            k = max(d, 0.6 + r)
            a = max(0.0, 1 - abs(k - 0.86) / edge) ** 1.5
            return (255, 255, 255, int(a * 255))

        c.shade(glow)
    elif name == "Sweep":
        c.shade(lambda u, v: (255, 255, 255, int(max(0.0, math.sin(u * math.pi)) ** 2 * 200)))
    elif name == "MarkerArrow":
        c.fill(circle(48, 48, 44), (30, 37, 48, 220))
        c.fill(poly([(82, 48), (44, 20), (44, 38), (16, 38), (16, 58), (44, 58), (44, 76)]), GOLD)
    elif name == "MarkerTurn":
        c.fill(circle(48, 48, 44), (30, 37, 48, 220))
        c.fill(ring(48, 44, 14, 26), GOLD)
        c.fill(rect(20, 44, 76, 70), (30, 37, 48, 255))
        c.fill(poly([(10, 44), (40, 44), (25, 66)]), GOLD)
    elif name.startswith("Axe"):
        angle = [-30, -10, 10, 30][int(name[3:])]
        c.fill(rotated(union(rect(44, 22, 52, 88)), angle, 48, 84), WOOD)
        c.fill(rotated(poly([(52, 16), (80, 10), (84, 40), (52, 36)]), angle, 48, 84), STEEL)
    elif name.startswith("Leaf"):
        angle = [-20, -7, 7, 20][int(name[4:])]
        leaf = lambda x, y: ((x - 48) / 22) ** 2 + ((y - 48) / 38) ** 2 <= 1
        c.fill(rotated(leaf, angle, 48, 86), GREEN)
        c.fill(rotated(rect(46, 16, 50, 90), angle, 48, 86), (70, 130, 50, 255))
    elif name.startswith("Spear"):
        dy = [0, 6, 12, 6][int(name[5:])]
        c.fill(rect(45, 24 + dy, 51, 94), WOOD)
        c.fill(poly([(48, 2 + dy), (60, 30 + dy), (36, 30 + dy)]), STEEL)
    elif name == "Bulb":
        c.fill(circle(48, 40, 26), GOLD)
        c.fill(rect(36, 60, 60, 80), (200, 200, 210, 255))
        c.fill(rect(40, 80, 56, 86), (150, 150, 160, 255))
        c.fill(circle(40, 32, 7), (255, 240, 200, 255))
    else:
        raise ValueError(name)
    return c


NAMES = ["Frame", "Hand", "HandTap", "GlowSmall", "GlowBig", "GlowSlot", "Sweep", "MarkerArrow", "MarkerTurn",
         "Bulb"] + [f"{k}{i}" for k in ("Axe", "Leaf", "Spear") for i in range(4)]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in NAMES:
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(draw(name).png())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(NAMES)} pictures\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
