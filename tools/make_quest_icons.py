#!/usr/bin/env python3
"""Draws the quest screens' pictures into <out>: the quest button's scroll ("quest/button"), the
indicators ("quest/indicators/indicator-attention|question|repeat|done|time"), the alarm clock,
the check mark, the games-service buttons, the world markers' pin ("quest/marker"), and one picture per quest topic ("quest_<topic>").
Built from the HUD icons' shapes (tools/make_hud_icons.py), light on transparent, so they read
on the quest screens' dark planks. Standard library only; run by the build."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictogram import Canvas, bar, circle, minus, poly, rect, ring, union  # noqa: E402
from make_hud_icons import BLUE, GOLD, GREEN, PAPER, RED, STEEL, WHITE, WOOD  # noqa: E402

DARK = (40, 44, 52, 255)
ORANGE = (236, 140, 50, 255)


def scroll(c):
    c.fill(rect(22, 18, 74, 78), PAPER)
    c.fill(union(circle(22, 22, 8), circle(74, 22, 8)), WOOD)
    c.fill(union(circle(22, 76, 8), circle(74, 76, 8)), WOOD)
    for y in (34, 46, 58):
        c.fill(rect(32, y, 64, y + 4), DARK)


def badge(c, colour):
    c.fill(circle(48, 48, 44), colour)
    c.fill(ring(48, 48, 40, 44), (255, 255, 255, 120))


def clock(c, colour):
    c.fill(circle(48, 52, 34), colour)
    c.fill(circle(48, 52, 27), WHITE)
    c.fill(bar(48, 52, 48, 32, 6), DARK)
    c.fill(bar(48, 52, 62, 58, 6), DARK)
    c.fill(union(circle(24, 20, 10), circle(72, 20, 10)), colour)


def check(c, colour):
    c.fill(bar(20, 50, 40, 70, 12), colour)
    c.fill(bar(40, 70, 78, 26, 12), colour)


def draw(name):
    c = Canvas()
    if name == "quest/button":
        scroll(c)
    elif name == "quest/indicators/indicator-attention":
        badge(c, ORANGE)
        c.fill(rect(42, 18, 54, 60), WHITE)
        c.fill(circle(48, 74, 7), WHITE)
    elif name == "quest/indicators/indicator-question":
        badge(c, BLUE)
        c.fill(minus(ring(48, 36, 10, 20), rect(20, 36, 46, 60)), WHITE)
        c.fill(rect(42, 50, 54, 62), WHITE)
        c.fill(circle(48, 76, 7), WHITE)
    elif name == "quest/indicators/indicator-repeat":
        badge(c, (130, 90, 200, 255))
        c.fill(minus(ring(48, 48, 16, 26), poly([(48, 48), (80, 20), (80, 48)])), WHITE)
        c.fill(poly([(60, 14), (82, 30), (58, 40)]), WHITE)
    elif name == "quest/indicators/indicator-done":
        badge(c, GREEN)
        check(c, WHITE)
    elif name == "quest/indicators/indicator-time":
        badge(c, (200, 80, 60, 255))
        c.fill(ring(48, 48, 22, 28), WHITE)
        c.fill(bar(48, 48, 48, 30, 6), WHITE)
        c.fill(bar(48, 48, 60, 54, 6), WHITE)
    elif name == "quest/marker":
        # A map pin: it points down at the object it marks.
        c.fill(union(circle(48, 36, 26), poly([(26, 48), (70, 48), (48, 90)])), (20, 24, 30, 200))
        c.fill(union(circle(48, 36, 22), poly([(30, 46), (66, 46), (48, 84)])), GOLD)
        c.fill(circle(48, 36, 10), WHITE)
    elif name == "quest/alarm":
        clock(c, RED)
    elif name == "quest/check":
        check(c, GREEN)
    elif name == "quest/achievements":
        c.fill(poly([(28, 16), (68, 16), (64, 46), (48, 58), (32, 46)]), GOLD)
        c.fill(rect(44, 56, 52, 72), GOLD)
        c.fill(rect(32, 72, 64, 80), GOLD)
    elif name == "quest/leaderboard":
        c.fill(rect(14, 50, 36, 80), STEEL)
        c.fill(rect(38, 30, 60, 80), GOLD)
        c.fill(rect(62, 60, 84, 80), WOOD)
    elif name in TOPICS:
        TOPICS[name](c)
    else:
        raise ValueError(name)
    return c


def apple(c):
    c.fill(union(circle(40, 54, 24), circle(58, 54, 24)), RED)
    c.fill(bar(48, 30, 54, 14, 5), WOOD)
    c.fill(poly([(54, 24), (74, 14), (66, 30)]), GREEN)


def bite(c):
    apple(c)
    c.fill(union(circle(78, 46, 10), circle(78, 64, 10)), DARK)


def rope(c):
    for i in range(5):
        c.fill(ring(48, 22 + i * 13, 6, 11), (200, 170, 110, 255))


def log(c):
    c.fill(rect(16, 36, 80, 62), WOOD)
    c.fill(circle(80, 49, 13), (214, 170, 110, 255))
    c.fill(ring(80, 49, 5, 8), WOOD)


def stone(c):
    c.fill(poly([(18, 70), (30, 34), (56, 22), (78, 40), (80, 72)]), STEEL)
    c.fill(poly([(30, 60), (44, 40), (58, 50)]), (170, 178, 186, 255))


def spear(c):
    c.fill(bar(20, 80, 68, 28, 7), WOOD)
    c.fill(poly([(62, 22), (82, 14), (74, 34)]), STEEL)


def fire(c):
    c.fill(bar(22, 78, 74, 66, 8), WOOD)
    c.fill(bar(22, 66, 74, 78, 8), WOOD)
    c.fill(poly([(48, 14), (66, 46), (60, 66), (36, 66), (30, 46)]), ORANGE)
    c.fill(poly([(48, 34), (56, 52), (52, 64), (44, 64), (40, 52)]), GOLD)


def house(c):
    c.fill(poly([(14, 46), (48, 16), (82, 46)]), RED)
    c.fill(rect(24, 46, 72, 80), WOOD)
    c.fill(rect(42, 58, 54, 80), DARK)


def hunt(c):
    c.fill(ring(48, 48, 26, 34), RED)
    c.fill(ring(48, 48, 10, 16), RED)
    c.fill(circle(48, 48, 5), RED)


def leather(c):
    c.fill(poly([(20, 24), (76, 24), (84, 50), (70, 76), (26, 76), (12, 50)]), (150, 96, 60, 255))
    c.fill(ring(48, 50, 18, 21), (110, 70, 44, 255))


def tame(c):
    c.fill(circle(48, 60, 18), (214, 170, 110, 255))
    for x, y in ((24, 36), (38, 24), (58, 24), (72, 36)):
        c.fill(circle(x, y, 8), (214, 170, 110, 255))


def wood(c):
    log(c)
    c.fill(rect(16, 66, 64, 84), WOOD)


TOPICS = {"quest_001": apple, "quest_002": bite, "quest_003": rope, "quest_004": log, "quest_005": stone,
          "quest_006": spear, "quest_007": fire, "quest_house": house, "quest_hunt": hunt,
          "quest_leather": leather, "quest_tame": tame, "quest_wood": wood}

NAMES = ["quest/button", "quest/indicators/indicator-attention", "quest/indicators/indicator-question",
         "quest/indicators/indicator-repeat", "quest/indicators/indicator-done",
         "quest/indicators/indicator-time", "quest/marker", "quest/alarm", "quest/check", "quest/achievements",
         "quest/leaderboard"] + list(TOPICS)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    for name in NAMES:
        path = os.path.join(args.out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(draw(name).png())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(NAMES)} icons\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
