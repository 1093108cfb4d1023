#!/usr/bin/env python3
"""Writes a sample of the maker's content server into <out>: the banner list and the other-games
list of this game (config/<bundle>.txt, otherApp/<bundle>.txt, JSON with one array per market),
each game's banner (banners/<market>/<name>.png, 384x96) and icon (icon/<name>.png, 96x96). The
pictures are low-poly scenes of the three games in the game's palette: a reef with a sail, a
volcano island, a sky island with a kite. Developers serve the folder to try the banners and the
other-games window (--content-server); the tests serve it from a local server. Standard library
only; run by the build."""

import argparse
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictogram import Canvas, circle, poly, rect, rounded  # noqa: E402

GAMES = [
    {"name": "Reefwatch", "id": "com.tovalink.reefwatch", "icon": "reefwatch", "cost": "Free",
     "text": "Sail between coral reefs, chart the lagoons and keep your boat afloat through storms.",
     "sky": ((120, 190, 230), (230, 240, 236)), "sea": (40, 120, 170)},
    {"name": "Emberpeak", "id": "com.tovalink.emberpeak", "icon": "emberpeak", "cost": "$1.99",
     "text": "Climb a smoking volcano, forge tools from its stone and outrun the lava at night.",
     "sky": ((240, 150, 90), (250, 220, 170)), "sea": (50, 90, 120)},
    {"name": "Skyloft", "id": "com.tovalink.skyloft", "icon": "skyloft", "cost": "Free",
     "text": "Build a village on floating islands and fly kites between them on the trade winds.",
     "sky": ((90, 150, 220), (200, 226, 246)), "sea": (110, 160, 200)},
]

SAND = (232, 208, 150, 255)
GRASS = (96, 170, 90, 255)
DARK_GRASS = (64, 130, 72, 255)
ROCK = (110, 96, 90, 255)
LAVA = (240, 110, 50, 255)
WHITE = (246, 246, 240, 255)
WOOD = (150, 100, 60, 255)
RED = (210, 70, 60, 255)


class Wide:
    """A width x height picture drawn in its own pixel units, supersampled 2x2."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[(0, 0, 0, 255)] * width for _ in range(height)]

    def sky(self, top, bottom):
        for y in range(self.h):
            t = y / (self.h - 1)
            c = tuple(int(top[k] + (bottom[k] - top[k]) * t) for k in range(3)) + (255,)
            self.px[y] = [c] * self.w

    def fill(self, inside, colour):
        for y in range(self.h):
            for x in range(self.w):
                hit = sum(inside(x + sx, y + sy) for sx in (0.25, 0.75) for sy in (0.25, 0.75))
                if hit:
                    a = hit / 4 * colour[3] / 255
                    r, g, b, _ = self.px[y][x]
                    self.px[y][x] = (int(colour[0] * a + r * (1 - a)), int(colour[1] * a + g * (1 - a)),
                                     int(colour[2] * a + b * (1 - a)), 255)

    def png(self):
        import struct
        import zlib
        raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in self.px)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def scene(c, game, ox, scale):
    """One game's motif on canvas c, its 96-unit square placed at x = ox, scaled."""
    def P(pts):
        return poly([(ox + x * scale, y * scale) for x, y in pts])
    sea = game["sea"] + (255,)
    c.fill(lambda x, y: y >= 70 * scale and ox <= x <= ox + 96 * scale * 4, sea)
    if game["icon"] == "reefwatch":
        c.fill(P([(10, 72), (30, 62), (56, 60), (80, 66), (90, 72)]), SAND)
        c.fill(P([(40, 66), (46, 30), (48, 66)]), WOOD)
        c.fill(P([(48, 32), (70, 60), (48, 60)]), WHITE)
        c.fill(P([(30, 66), (66, 66), (60, 74), (36, 74)]), RED)
    elif game["icon"] == "emberpeak":
        c.fill(P([(6, 74), (36, 26), (58, 26), (90, 74)]), ROCK)
        c.fill(P([(36, 26), (58, 26), (52, 36), (42, 36)]), LAVA)
        c.fill(P([(44, 36), (50, 36), (62, 74), (56, 74)]), LAVA)
        c.fill(P([(6, 74), (24, 58), (40, 74)]), DARK_GRASS)
    else:
        c.fill(P([(16, 44), (80, 44), (64, 62), (32, 62)]), ROCK)
        c.fill(P([(14, 44), (82, 44), (76, 36), (22, 36)]), GRASS)
        c.fill(P([(58, 12), (68, 20), (58, 30), (48, 20)]), RED)
        c.fill(P([(58, 30), (60, 30), (52, 44), (50, 44)]), WOOD)
        c.fill(P([(28, 36), (34, 24), (40, 36)]), DARK_GRASS)


def icon(game):
    c = Canvas()
    top, bottom = game["sky"]
    c.fill(rounded(2, 2, 94, 94, 14), top + (255,))
    c.fill(lambda x, y: rounded(2, 2, 94, 94, 14)(x, y) and y > 48, bottom + (255,))
    sea = game["sea"] + (255,)
    c.fill(lambda x, y: rounded(2, 2, 94, 94, 14)(x, y) and y >= 70, sea)
    scene_on_square(c, game)
    c.fill(circle(80, 16, 8), (250, 236, 170, 255))
    return c


def scene_on_square(c, game):
    """The motif on the icon's square, kept inside its rounded corners."""
    class Shim:
        def fill(self, inside, colour):
            c.fill(lambda x, y: rounded(2, 2, 94, 94, 14)(x, y) and inside(x, y), colour)
    scene(Shim(), game, 0, 1)


def banner(game):
    c = Wide(384, 96)
    c.sky(*game["sky"])
    c.fill(circle(340, 22, 12), (250, 236, 170, 255))
    scene(c, game, 0, 1)
    scene(c, game, 150, 1)
    # A plain frame so the banner reads as a card on the menu.
    c.fill(lambda x, y: x < 3 or y < 3 or x > 380 or y > 92, (30, 40, 48, 255))
    c.fill(rect(260, 60, 372, 84), (58, 168, 96, 255))
    return c


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--bundle", required=True)
    ap.add_argument("--stamp")
    args = ap.parse_args()
    for folder in ("config", "otherApp", "icon", "banners/google", "banners/ios"):
        os.makedirs(os.path.join(args.out, folder), exist_ok=True)
    banners = [{"AppName": g["name"], "AppURl": g["id"]} for g in GAMES]
    apps = [{"AppName": g["name"], "AppDescription": g["text"], "AppURl": g["id"], "AppIcon": g["icon"],
             "AppCost": g["cost"]} for g in GAMES]
    with open(os.path.join(args.out, "config", args.bundle + ".txt"), "w") as f:
        json.dump({"google": banners, "ios": [], "amazon": []}, f, indent=1)
    with open(os.path.join(args.out, "otherApp", args.bundle + ".txt"), "w") as f:
        json.dump({"google": apps, "ios": [], "amazon": []}, f, indent=1)
    for g in GAMES:
        picture = banner(g).png()
        for market in ("google", "ios"):
            with open(os.path.join(args.out, "banners", market, g["name"] + ".png"), "wb") as f:
                f.write(picture)
        with open(os.path.join(args.out, "icon", g["icon"] + ".png"), "wb") as f:
            f.write(icon(g).png())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(GAMES)} games\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
