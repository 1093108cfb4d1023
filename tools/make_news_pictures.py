#!/usr/bin/env python3
"""Draws the news window's pictures into <out>/<name>.png ("UI/News/<name>"): a castaway's beach
at sunset (welcome) and the cliffs with a gliding pteranodon and a plesiosaur in the bay (dinos).
Flat low-poly shapes over a sky gradient, in the palette of the islands. Standard library only;
run by the build."""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictogram import Canvas, circle, poly, rect, union  # noqa: E402

SIZE = 192
SAND = (226, 200, 140, 255)
SEA = (44, 120, 156, 255)
SEA_LIGHT = (90, 170, 190, 255)
GRASS = (86, 150, 84, 255)
GRASS_DARK = (58, 112, 66, 255)
ROCK = (120, 112, 104, 255)
ROCK_DARK = (88, 82, 78, 255)
TRUNK = (140, 96, 60, 255)
DINO = (70, 92, 80, 255)
SUN = (255, 214, 120, 255)


def sky(top, bottom):
    def colour(u, v):
        t = min(1.0, v / 0.6)
        return tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
    return colour


def welcome():
    c = Canvas(SIZE)
    c.shade(sky((250, 150, 90), (255, 214, 160)))
    c.fill(circle(66, 52, 12), SUN)
    c.fill(rect(0, 56, 96, 96), SEA)
    c.fill(rect(0, 62, 96, 64), SEA_LIGHT)
    c.fill(poly([(0, 96), (0, 74), (30, 66), (62, 70), (96, 82), (96, 96)]), SAND)
    # A palm leaning over the beach.
    c.fill(poly([(22, 72), (26, 72), (34, 34), (31, 33)]), TRUNK)
    for leaf in ([(32, 34), (14, 30), (6, 40)], [(32, 34), (46, 26), (56, 36)], [(32, 34), (24, 20), (16, 22)],
                 [(32, 34), (44, 38), (48, 48)]):
        c.fill(poly(leaf), GRASS)
    c.fill(circle(33, 35, 3), GRASS_DARK)
    # The raft that brought the castaway.
    c.fill(poly([(58, 80), (80, 78), (82, 84), (60, 86)]), TRUNK)
    return c


def dinos():
    c = Canvas(SIZE)
    c.shade(sky((120, 180, 230), (210, 236, 246)))
    c.fill(rect(0, 60, 96, 96), SEA)
    c.fill(poly([(0, 96), (0, 30), (14, 22), (30, 34), (40, 60), (44, 96)]), ROCK)
    c.fill(poly([(0, 96), (0, 50), (18, 46), (34, 70), (36, 96)]), ROCK_DARK)
    c.fill(poly([(0, 30), (14, 22), (30, 34), (22, 34), (12, 30), (0, 36)]), GRASS)
    # A pteranodon gliding: wings, crest and beak.
    c.fill(poly([(48, 26), (60, 30), (78, 22), (64, 34), (58, 36), (46, 32), (34, 24)]), DINO)
    c.fill(poly([(60, 30), (70, 28), (62, 26)]), DINO)
    # A plesiosaur's neck and head rising from the bay.
    c.fill(union(poly([(66, 70), (72, 70), (74, 52), (70, 50)]), circle(73, 50, 3.5)), DINO)
    c.fill(poly([(58, 72), (84, 72), (80, 75), (62, 75)]), (36, 98, 130, 255))
    return c


PICTURES = {"welcome": welcome, "dinos": dinos}


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, draw in PICTURES.items():
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(draw().png())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(PICTURES)} pictures\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
