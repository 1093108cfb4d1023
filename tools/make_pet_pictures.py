#!/usr/bin/env python3
"""Draws the pictures of the pet screens: each creature's list icon (<out>/icon/<name>_icon.png),
its large picture in each of its colours (<out>/<name>_<COLOUR>.png) and the colour swatches
(<out>/skin/<COLOUR>.png).

The creatures are built as the game builds their bodies (an ellipsoid body, capsule legs, neck,
head and tail, and the kind's extra: plates, dome, crest, mane, wings, flippers or claws) and
rendered by tools/icon_render.py with the item icons' camera and light, so pets and items read as
one set. A colour tints the body as the game tints a coloured pet. Standard library only; run by
the build (see cmake/PetPictures.cmake)."""

import argparse
import math
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icon_render  # noqa: E402
import icon_shapes  # noqa: E402

ICON_SIZE = 96
PICTURE_SIZE = 192

# The body plans of src/creatures/CreatureTemplates.cpp: skin, accent, body length, hip height,
# body width and depth, legs, leg width, neck, head and tail sizes, neck pitch, extra.
PLANS = {
    "Compsognathus": ((0.5, 0.6, 0.3), (0.75, 0.7, 0.45), 0.7, 0.45, 0.3, 0.3, 2, 0.08, 0.3, 0.22, 0.8, 35, None),
    "Litopterna": ((0.6, 0.45, 0.35), (0.8, 0.7, 0.55), 1.4, 0.9, 0.6, 0.6, 4, 0.12, 0.8, 0.35, 0.3, 20, None),
    "Stegosaurus": ((0.45, 0.55, 0.35), (0.75, 0.45, 0.3), 5, 1.8, 2.4, 2.2, 4, 0.45, 0.8, 0.6, 3.5, 75, "Plates"),
    "Pachycephalosaurus": ((0.6, 0.5, 0.35), (0.45, 0.35, 0.3), 2.2, 1.2, 1, 1, 2, 0.22, 0.7, 0.6, 1.8, 30, "Dome"),
    "Pteranodon": ((0.7, 0.55, 0.45), (0.85, 0.4, 0.3), 1.2, 0.9, 0.6, 0.6, 2, 0.1, 0.6, 0.5, 0.3, 25, "Wings"),
    "Allosaurus": ((0.55, 0.4, 0.3), (0.8, 0.7, 0.55), 4.5, 2.4, 1.8, 1.9, 2, 0.4, 1.2, 1.1, 4, 40, "Crest"),
    "Lion": ((0.8, 0.65, 0.35), (0.55, 0.35, 0.2), 1.6, 0.8, 0.7, 0.7, 4, 0.14, 0.3, 0.45, 0.9, 30, "Mane"),
    "Plesiosaurus": ((0.3, 0.45, 0.5), (0.7, 0.75, 0.7), 4, 0.2, 2, 1.4, 0, 0, 3.5, 0.7, 1.5, 25, "Flippers"),
    "Crab": ((0.85, 0.35, 0.2), (0.95, 0.6, 0.4), 0.6, 0.25, 0.9, 0.3, 6, 0.06, 0, 0.1, 0, 0, "Claws"),
}

# The pets' colours, as the game tints them (src/creatures/PlayerPetColors.cpp).
TINTS = {"NORMAL": (1, 1, 1), "BLACK": (0.3, 0.3, 0.32), "BLUE": (0.45, 0.65, 1.6), "GREEN": (0.55, 1.4, 0.55),
         "RED": (1.6, 0.5, 0.45), "YELLOW": (1.5, 1.35, 0.4)}


def rotation(euler):
    """The matrix of degrees about Z, then X, then Y, as the game turns its objects."""
    x, y, z = (math.radians(a) for a in euler)
    rx = ((1, 0, 0), (0, math.cos(x), -math.sin(x)), (0, math.sin(x), math.cos(x)))
    ry = ((math.cos(y), 0, math.sin(y)), (0, 1, 0), (-math.sin(y), 0, math.cos(y)))
    rz = ((math.cos(z), -math.sin(z), 0), (math.sin(z), math.cos(z), 0), (0, 0, 1))
    mul = lambda a, b: tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))
    return mul(ry, mul(rx, rz))


class Frame:
    """A place in the body: where a part's pivot stands and how it is turned."""

    def __init__(self, origin=(0, 0, 0), m=((1, 0, 0), (0, 1, 0), (0, 0, 1))):
        self.origin, self.m = origin, m

    def child(self, at, euler=(0, 0, 0)):
        r = rotation(euler)
        m = tuple(tuple(sum(self.m[i][k] * r[k][j] for k in range(3)) for j in range(3)) for i in range(3))
        return Frame(self.apply(at), m)

    def apply(self, p):
        return tuple(self.origin[i] + sum(self.m[i][k] * p[k] for k in range(3)) for i in range(3))


def ellipsoid(shape, frame, centre, size, colour):
    part = icon_shapes.Shape()
    part.lump((0, 0, 0), tuple(s / 2 for s in size), "body", colour, rings=6, sides=10, rough=0)
    shape.faces += [([frame.apply(tuple(centre[i] + p[i] for i in range(3))) for p in corners], c)
                    for corners, c in part.faces]


def capsule(shape, frame, centre, size, colour):
    # The game's capsule is twice as tall as it is wide before its scale.
    w, h = size[0] / 2, size[1]
    part = icon_shapes.Shape()
    part.tube([(0, -h + w, 0), (0, h - w, 0)] if h > w else [(0, 0, 0), (0, 0.001, 0)], w, 8, colour)
    part.lump((0, h - w, 0), (w, w, w), "cap", colour, rings=3, sides=8, rough=0)
    part.lump((0, -h + w, 0), (w, w, w), "cap", colour, rings=3, sides=8, rough=0)
    shape.faces += [([frame.apply(tuple(centre[i] + p[i] for i in range(3))) for p in corners], c)
                    for corners, c in part.faces]


def box(shape, frame, centre, size, colour):
    part = icon_shapes.Shape()
    part.box((0, 0, 0), size, colour)
    shape.faces += [([frame.apply(tuple(centre[i] + p[i] for i in range(3))) for p in corners], c)
                    for corners, c in part.faces]


def creature(plan, tint):
    skin, accent, length, hip, bw, bh, legs, leg_w, neck, head, tail, pitch, extra = plan
    paint = lambda c: tuple(min(255, int(round(255 * min(1.0, c[i] * tint[i])))) for i in range(3))
    skin, accent = paint(skin), paint(accent)
    s = icon_shapes.Shape()
    model = Frame()
    body_y = hip + bh * 0.25
    ellipsoid(s, model, (0, body_y, 0), (bw, bh, length), skin)
    leg_len = max(hip, 0.05)
    pairs = legs // 2
    for i in range(legs):
        pair, side = i // 2, -1 if i % 2 == 0 else 1
        z = -0.1 * length if pairs == 1 else length * (0.3 - 0.6 * pair / (pairs - 1))
        x = side * (bw * 0.55 if legs == 6 else bw * 0.32)
        joint = model.child((x, hip + 0.02, z), (0, 0, side * 50) if legs == 6 else (0, 0, 0))
        capsule(s, joint, (0, -leg_len * 0.5, 0), (leg_w, leg_len * 0.5, leg_w), skin)
    if neck > 0 or head > 0:
        # The game's necks lean forward about X; +Z is the creature's front.
        n = model.child((0, body_y + bh * 0.2, length * 0.42), (pitch, 0, 0))
        if neck > 0:
            capsule(s, n, (0, neck * 0.5, 0), (head * 0.6, neck * 0.5 + head * 0.3, head * 0.6), skin)
        h = n.child((0, neck, 0), (-pitch, 0, 0))
        ellipsoid(s, h, (0, 0, head * 0.3), (head, head * 0.8, head * 1.6), skin)
        ellipsoid(s, h, (0, -head * 0.25, head * 0.45), (head * 0.75, head * 0.35, head * 1.2), accent)
        if extra == "Dome":
            ellipsoid(s, h, (0, head * 0.4, head * 0.1), (head * 1.05,) * 3, accent)
        if extra == "Crest":
            box(s, h, (0, head * 0.45, head * 0.3), (head * 0.12, head * 0.3, head * 0.9), accent)
        if extra == "Mane":
            ellipsoid(s, h, (0, 0, 0), (head * 1.7,) * 3, accent)
        if extra == "Wings":
            beak = h.child((0, 0, head * 1.4), (90, 0, 0))
            capsule(s, beak, (0, 0, 0), (head * 0.2, head * 0.9, head * 0.2), accent)
    if tail > 0:
        t = model.child((0, body_y, -length * 0.42), (-100, 0, 0))
        capsule(s, t, (0, tail * 0.5, 0), (bw * 0.22, tail * 0.5, bw * 0.22), skin)
    if extra == "Plates":
        for i in range(5):
            z = length * (0.3 - 0.15 * i)
            box(s, model, (0, body_y + bh * 0.5, z), (0.15, bh * (0.45 - 0.05 * abs(i - 1.5)), length * 0.14), accent)
    if extra == "Wings":
        for side in (-1, 1):
            w = model.child((side * bw * 0.45, body_y + bh * 0.2, 0))
            box(s, w, (side * length * 1.1, 0, 0), (length * 2.2, 0.06, length * 0.8), accent)
    if extra == "Flippers":
        for i in range(4):
            side = -1 if i % 2 == 0 else 1
            z = length * 0.25 if i < 2 else -length * 0.25
            f = model.child((side * bw * 0.45, body_y - bh * 0.2, z))
            ellipsoid(s, f, (side * bw * 0.5, 0, 0), (bw * 1.1, 0.12, bw * 0.4), accent)
    if extra == "Claws":
        for side in (-1, 1):
            a = model.child((side * bw * 0.35, body_y, length * 0.5))
            ellipsoid(s, a, (0, 0, bw * 0.3), (bw * 0.35, bw * 0.25, bw * 0.5), accent)
    return s


def swatch(tint):
    base = (0.72, 0.62, 0.5)
    s = icon_shapes.Shape()
    s.lump((0, 0, 0), (1, 1, 1), "swatch",
           tuple(min(255, int(round(255 * min(1.0, base[i] * tint[i])))) for i in range(3)), rings=8, sides=14,
           rough=0)
    return s


def write(path, shape, size, **view):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(icon_render.png(icon_render.render(shape.faces, size, **view), size))


# Seen from the front left and a little above, the head toward the viewer's right.
VIEW = {"yaw": -62.0, "pitch": 16.0}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--npcs", required=True, help="the creature table, data/npcs.xml")
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    names = [n.get("name") for n in ET.parse(args.npcs).getroot().iter("npc_template")]
    missing = [n for n in names if n not in PLANS]
    if missing:
        print("no body plan for " + ", ".join(missing), file=sys.stderr)
        return 1
    for name in names:
        plan = PLANS[name]
        write(os.path.join(args.out, "icon", name + "_icon.png"), creature(plan, TINTS["NORMAL"]), ICON_SIZE, **VIEW)
        for colour, tint in TINTS.items():
            write(os.path.join(args.out, name + "_" + colour + ".png"), creature(plan, tint), PICTURE_SIZE, **VIEW)
    for colour, tint in TINTS.items():
        write(os.path.join(args.out, "skin", colour + ".png"), swatch(tint), ICON_SIZE, **VIEW)
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(names)} creatures\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
