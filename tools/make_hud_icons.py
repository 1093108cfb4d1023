#!/usr/bin/env python3
"""Draws the HUD's pictograms into <out>/<name>.png: the action button's icons (hand, axe, pick,
sword, bow, bag, bed, chest, workbench), the bars' heart, drumstick and paw, the buttons' gear,
cart, gift and egg, the riding buttons' dismount, the pet's three stances and the pet screen's
row states, the character tab's figure, the hit flash, the low-health vignette, the fireball, the
reward window's rays and glow and the craft page's open padlock; and, with --map-out, the map
markers of the island's activators (the well, the cache, the totem) on a dark round badge.
Each is built from a few filled shapes on a transparent 96x96 canvas, light on dark, so it reads
on the HUD's dark buttons. Standard library only; run by the build."""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictogram import Canvas, bar, circle, minus, poly, rect, ring, rounded, union  # noqa: E402

SIZE = 96

WOOD = (176, 122, 70, 255)
STEEL = (214, 222, 230, 255)
GOLD = (240, 176, 64, 255)
SKIN = (236, 196, 150, 255)
RED = (226, 72, 60, 255)
GREEN = (96, 190, 110, 255)
WHITE = (240, 240, 236, 255)
BLUE = (110, 170, 235, 255)
PAPER = (236, 222, 180, 255)


# The pet screen's row states reuse pictograms that already say them.
PET_STATES = {"PetNotTame": "Egg", "PetAlive": "Heart", "PetCall": "Paw"}


def draw(name):
    if name in PET_STATES:
        return draw(PET_STATES[name])
    if name in ("GachaGold", "GachaCrystal"):
        return draw_gacha_egg(name)
    c = Canvas()
    if name == "PetDie":
        # A grey cross: the pet waits to be brought back.
        c.fill(rect(40, 12, 56, 84), (150, 150, 156, 255))
        c.fill(rect(22, 30, 74, 46), (150, 150, 156, 255))
        return c
    if name == "Axe":
        c.fill(bar(30, 80, 66, 18, 9), WOOD)
        c.fill(poly([(52, 14), (80, 26), (74, 52), (58, 38)]), STEEL)
    elif name == "Kirk":
        c.fill(bar(28, 82, 60, 24, 9), WOOD)
        c.fill(poly([(20, 30), (46, 12), (82, 20), (84, 28), (50, 22), (26, 36)]), STEEL)
    elif name == "Hand":
        c.fill(union(rect(28, 44, 68, 80), circle(48, 80, 20)), SKIN)
        for i, h in enumerate((26, 16, 14, 20)):
            x = 32 + i * 10
            c.fill(union(rect(x - 4, h, x + 4, 50), circle(x, h, 4)), SKIN)
        c.fill(bar(26, 60, 14, 42, 9), SKIN)
    elif name in ("Sword", "SwordAttack"):
        colour = RED if name == "SwordAttack" else STEEL
        c.fill(poly([(70, 14), (80, 16), (82, 26), (40, 66), (30, 58)]), colour)
        c.fill(bar(24, 52, 46, 74, 8), GOLD)
        c.fill(bar(34, 64, 18, 80, 8), WOOD)
        if name == "SwordAttack":
            c.fill(ring(48, 48, 40, 44), RED)
    elif name == "BowShoot":
        c.fill(minus(ring(28, 48, 34, 40), rect(0, 0, 28, 96)), WOOD)
        c.fill(rect(27, 10, 30, 86), WHITE)
        c.fill(bar(22, 48, 84, 48, 4), STEEL)
        c.fill(poly([(84, 40), (94, 48), (84, 56)]), STEEL)
    elif name == "Dropbox":
        c.fill(union(circle(48, 60, 28), poly([(36, 22), (60, 22), (54, 40), (42, 40)])), WOOD)
        c.fill(bar(36, 36, 60, 36, 6), GOLD)
    elif name == "SavePoint":
        c.fill(rect(12, 50, 84, 66), WOOD)
        c.fill(rect(12, 36, 20, 80), WOOD)
        c.fill(rect(76, 56, 84, 80), WOOD)
        c.fill(rect(24, 40, 44, 50), WHITE)
        c.fill(rect(44, 42, 80, 50), BLUE)
    elif name == "PlayerChest":
        c.fill(rect(14, 40, 82, 80), WOOD)
        c.fill(union(rect(14, 26, 82, 40), circle(48, 40, 1)), (150, 100, 56, 255))
        c.fill(rect(14, 38, 82, 43), GOLD)
        c.fill(rect(42, 36, 54, 52), GOLD)
    elif name == "CraftDefault":
        # A hammer over an anvil: the workbench.
        c.fill(poly([(14, 70), (82, 70), (70, 80), (26, 80)]), STEEL)
        c.fill(rect(36, 80, 60, 90), STEEL)
        c.fill(bar(26, 62, 60, 20, 8), WOOD)
        c.fill(poly([(50, 8), (74, 28), (64, 38), (40, 18)]), (150, 156, 166, 255))
    elif name == "Heart":
        c.fill(union(circle(34, 38, 18), circle(62, 38, 18), poly([(17, 44), (79, 44), (48, 82)])), RED)
    elif name == "Food":
        c.fill(circle(56, 40, 24), (200, 120, 70, 255))
        c.fill(bar(40, 58, 22, 78, 9), WHITE)
        c.fill(circle(18, 76, 7), WHITE)
        c.fill(circle(26, 84, 7), WHITE)
    elif name == "Paw":
        c.fill(circle(48, 62, 18), SKIN)
        for x, y in ((26, 38), (40, 24), (56, 24), (70, 38)):
            c.fill(circle(x, y, 8), SKIN)
    elif name == "StanceAggressive":
        # Three claw marks: the pet goes for whatever comes near.
        for dx in (-22, 0, 22):
            c.fill(poly([(34 + dx, 14), (44 + dx, 14), (62 + dx, 82), (54 + dx, 82)]), RED)
    elif name == "StanceGuard":
        # A shield: the pet fights for the player.
        c.fill(poly([(20, 16), (76, 16), (76, 46), (48, 84), (20, 46)]), BLUE)
        c.fill(poly([(44, 22), (52, 22), (52, 72), (48, 76), (44, 72)]), WHITE)
    elif name == "StanceIndifferent":
        # A closed eye: the pet keeps out of fights.
        c.fill(minus(circle(48, 30, 40), circle(48, 22, 40)), WHITE)
        for x in (26, 48, 70):
            c.fill(rect(x - 3, 58, x + 3, 74), WHITE)
    elif name == "Gear":
        teeth = lambda x, y: (math.atan2(y - 48, x - 48) * 8 / math.pi) % 2 < 1
        c.fill(minus(union(circle(48, 48, 28), lambda x, y: circle(48, 48, 38)(x, y) and teeth(x, y)),
                     circle(48, 48, 12)), WHITE)
    elif name == "Shop":
        c.fill(poly([(10, 22), (22, 22), (30, 62), (76, 62), (84, 32), (26, 32)]), GOLD)
        c.fill(circle(36, 76, 7), GOLD)
        c.fill(circle(70, 76, 7), GOLD)
    elif name == "Gift":
        c.fill(rect(16, 40, 80, 82), RED)
        c.fill(rect(12, 30, 84, 42), (240, 96, 84, 255))
        c.fill(rect(43, 30, 53, 82), GOLD)
        c.fill(ring(38, 26, 4, 9), GOLD)
        c.fill(ring(58, 26, 4, 9), GOLD)
    elif name == "Parachute":
        # A striped canopy on its lines, which meet where the chest hangs.
        dome = minus(circle(48, 52, 42), rect(0, 52.5, 96, 96))
        line = (70, 60, 56, 255)
        for x0 in (8, 28, 68, 88):
            c.fill(bar(x0, 52, 48, 94, 2.5), line)
        c.fill(dome, RED)
        c.fill(lambda x, y: dome(x, y) and int((x - 6) // 14) % 2 == 1, WHITE)
    elif name == "Egg":
        c.fill(lambda x, y: ((x - 48) / 26) ** 2 + ((y - 52) / (34 if y > 52 else 38)) ** 2 <= 1, WHITE)
        c.fill(bar(28, 52, 68, 52, 5), BLUE)
    elif name == "News":
        # A folded newspaper: a headline bar, a picture and lines of text.
        c.fill(rect(14, 18, 82, 80), PAPER)
        c.fill(rect(20, 24, 76, 32), (70, 70, 76, 255))
        c.fill(rect(20, 38, 44, 58), BLUE)
        for y in (38, 46, 54, 64, 72):
            c.fill(rect(50 if y < 60 else 20, y, 76, y + 3), (110, 104, 92, 255))
    elif name == "Camera":
        # A camera: a body with its viewfinder hump, a lens ring and a flash.
        c.fill(rounded(12, 30, 84, 78, 8), STEEL)
        c.fill(rect(34, 20, 60, 32), STEEL)
        c.fill(circle(48, 54, 18), (54, 62, 72, 255))
        c.fill(circle(48, 54, 11), BLUE)
        c.fill(rect(68, 36, 78, 42), GOLD)
    elif name in ("Star", "StarEmpty"):
        # A five-pointed star: gold when chosen, a dim outline of it when not.
        pts = []
        for k in range(10):
            r = 44 if k % 2 == 0 else 18
            a = -math.pi / 2 + k * math.pi / 5
            pts.append((48 + r * math.cos(a), 50 + r * math.sin(a)))
        c.fill(poly(pts), GOLD if name == "Star" else (90, 100, 110, 255))
    elif name == "Dot":
        # The unread mark: a red disc with a light rim.
        c.fill(circle(48, 48, 44), WHITE)
        c.fill(circle(48, 48, 36), RED)
    elif name == "CraftIt":
        # An open golden padlock: making this opens further recipes.
        c.fill(minus(ring(58, 26, 14, 22), rect(30, 26, 84, 96)), STEEL)
        c.fill(union(rect(36, 26, 44, 46), rect(72, 26, 80, 34)), STEEL)
        c.fill(rounded(12, 42, 68, 88, 8), GOLD)
        c.fill(union(circle(40, 60, 7), rect(37, 62, 43, 76)), (110, 70, 20, 255))
    elif name == "Info":
        # A lower-case i on a blue disc: there is more to read.
        c.fill(circle(48, 48, 44), BLUE)
        c.fill(circle(48, 26, 8), WHITE)
        c.fill(rounded(41, 40, 55, 78, 4), WHITE)
    elif name == "Twinkle":
        # A four-point twinkle.
        c.fill(union(poly([(48, 4), (56, 40), (48, 92), (40, 40)]), poly([(4, 48), (40, 40), (92, 48), (40, 56)]),
                     poly([(40, 56), (92, 48), (56, 56), (48, 92)])), WHITE)
        c.fill(circle(48, 48, 12), WHITE)
    elif name in ("SliderOpen", "SliderClose"):
        # A chevron: down folds the shortcuts out, up folds them back.
        tip, base = (30, 62) if name == "SliderOpen" else (66, 34)
        c.fill(union(bar(18, base, 48, tip, 9), bar(48, tip, 78, base, 9)), WHITE)
    elif name == "Player":
        # A figure, head and shoulders: the character page.
        c.fill(circle(48, 30, 16), SKIN)
        c.fill(union(circle(48, 80, 30), rect(18, 80, 78, 92)), (220, 110, 64, 255))
    elif name == "Plus":
        c.fill(union(rect(40, 16, 56, 80), rect(16, 40, 80, 56)), WHITE)
    elif name == "Up":
        c.fill(poly([(48, 14), (84, 60), (12, 60)]), WHITE)
        c.fill(rect(38, 58, 58, 82), WHITE)
    elif name == "Down":
        c.fill(poly([(48, 82), (84, 36), (12, 36)]), WHITE)
        c.fill(rect(38, 14, 58, 38), WHITE)
    elif name == "Map":
        c.fill(poly([(10, 22), (36, 12), (60, 22), (86, 12), (86, 74), (60, 84), (36, 74), (10, 84)]), PAPER)
        c.fill(union(bar(36, 14, 36, 74, 3), bar(60, 22, 60, 82, 3)), (150, 124, 80, 255))
        c.fill(circle(48, 46, 8), RED)
    elif name == "Jump":
        c.fill(poly([(48, 10), (82, 46), (62, 46), (62, 70), (34, 70), (34, 46), (14, 46)]), WHITE)
        c.fill(rect(24, 78, 72, 86), WHITE)
    elif name == "Run":
        for x0 in (14, 40):
            c.fill(poly([(x0, 16), (x0 + 20, 16), (x0 + 44, 48), (x0 + 20, 80), (x0, 80), (x0 + 24, 48)]), WHITE)
    elif name == "Stick":
        c.fill(ring(48, 48, 40, 46), (255, 255, 255, 200))
        c.fill(circle(48, 48, 40), (255, 255, 255, 60))
    elif name == "Knob":
        c.fill(circle(48, 48, 44), (255, 255, 255, 220))
    elif name == "Dismount":
        # A saddle with an arrow down and away from it: off the pet.
        c.fill(poly([(12, 30), (30, 40), (66, 40), (84, 30), (78, 52), (18, 52)]), WOOD)
        c.fill(poly([(52, 58), (84, 58), (68, 86)]), WHITE)
        c.fill(rect(62, 46, 74, 60), WHITE)
    elif name == "HitFlash":
        # A ragged red splash with a few drops: a hit on the screen.
        ragged = lambda x, y: math.hypot(x - 48, y - 48) <= 26 + 6 * math.sin(7 * math.atan2(y - 48, x - 48))
        c.fill(union(ragged, circle(16, 22, 6), circle(80, 30, 5), circle(76, 78, 7), circle(20, 72, 4)),
               (200, 20, 20, 220))
    elif name == "LowHP":
        # A red vignette: clear in the middle, darkening to the edges; stretched over the screen.
        for y in range(SIZE):
            for x in range(SIZE):
                d = max(abs(x + 0.5 - 48), abs(y + 0.5 - 48)) / 48
                a = max(0.0, min(1.0, (d - 0.55) / 0.45)) ** 1.5
                c.px[y][x] = (180, 0, 0, int(a * 200))
    elif name == "RewardRays":
        # Twelve soft white rays from the middle, fading outward: the burst behind a prize.
        for y in range(SIZE):
            for x in range(SIZE):
                dx, dy = x + 0.5 - 48, y + 0.5 - 48
                r = math.hypot(dx, dy) / 48
                if r >= 1:
                    continue
                wedge = max(0.0, math.cos(6 * math.atan2(dy, dx))) ** 6
                a = wedge * (1 - r) ** 1.2 * min(1.0, r * 4)
                c.px[y][x] = (255, 255, 255, int(a * 255))
    elif name == "RewardGlow":
        # A round glow, brightest in the middle and gone at the rim.
        for y in range(SIZE):
            for x in range(SIZE):
                r = math.hypot(x + 0.5 - 48, y + 0.5 - 48) / 48
                c.px[y][x] = (255, 255, 255, int(max(0.0, 1 - r) ** 2 * 255))
    elif name == "View":
        # An open eye: switch between looking out of the character's eyes and over its shoulder.
        eye = lambda x, y: abs(y - 48) <= 26 * max(0.0, 1 - ((x - 48) / 40) ** 2) ** 0.8
        c.fill(eye, WHITE)
        c.fill(circle(48, 48, 14), BLUE)
        c.fill(circle(48, 48, 6), (30, 37, 48, 255))
    elif name == "Fireball":
        c.fill(union(circle(48, 56, 26), poly([(26, 48), (40, 10), (48, 36), (58, 14), (70, 48)])),
               (240, 120, 30, 255))
        c.fill(circle(48, 60, 14), GOLD)
    else:
        raise ValueError(name)
    return c


def egg_shape(x, y):
    # Narrower above its middle, like a hen's egg.
    return ((x - 48) / 27) ** 2 + ((y - 54) / (34 if y > 54 else 46)) ** 2 <= 1


def draw_gacha_egg(name):
    """The gacha's big egg: shaded shell, a highlight, and the currency's marks (gold speckles, or
    crystal facets)."""
    c = Canvas(192)
    if name == "GachaGold":
        dark, mid, light = (150, 96, 24, 255), (226, 168, 52, 255), (250, 222, 130, 255)
    else:
        dark, mid, light = (40, 110, 150, 255), (92, 182, 214, 255), (196, 240, 250, 255)
    c.fill(lambda x, y: egg_shape(x, y + 2) and x > 48, (0, 0, 0, 60))
    c.fill(egg_shape, dark)
    c.fill(lambda x, y: egg_shape(x + 4, y + 4), mid)
    c.fill(lambda x, y: ((x - 39) / 7) ** 2 + ((y - 34) / 13) ** 2 <= 1, light)
    if name == "GachaGold":
        for (sx, sy, r) in ((56, 34, 3), (62, 58, 3.5), (44, 68, 3), (52, 80, 3), (34, 54, 2.5), (64, 74, 2.5)):
            c.fill(circle(sx, sy, r), dark)
    else:
        for points in (((48, 10), (38, 42), (48, 54)), ((48, 54), (60, 36), (72, 62)), ((26, 62), (48, 54), (50, 86))):
            c.fill(poly(list(points)), (255, 255, 255, 70))
    return c


NAMES = ["Axe", "Kirk", "Hand", "Sword", "SwordAttack", "BowShoot", "Dropbox", "SavePoint", "PlayerChest",
         "CraftDefault", "Heart", "Food", "Paw", "Gear", "Shop", "Gift", "Parachute", "Egg", "Plus", "Up", "Down",
         "Map", "Jump", "Run", "Stick", "Knob", "Dismount", "Player", "HitFlash", "LowHP", "Fireball",
         "StanceAggressive", "StanceGuard", "StanceIndifferent", "PetNotTame", "PetAlive",
         "PetCall", "PetDie", "RewardRays", "RewardGlow", "View", "News", "Dot", "Star", "StarEmpty",
         "SliderOpen", "SliderClose", "GachaGold", "GachaCrystal", "Twinkle", "Info", "Camera", "CraftIt"]


BADGE = (34, 40, 46, 235)
STONE = (170, 170, 176, 255)
WATER = (70, 130, 190, 255)
ROOF = (196, 92, 64, 255)
TEAL = (80, 170, 156, 255)


def draw_map(name):
    c = Canvas()
    c.fill(circle(48, 48, 44), BADGE)
    c.fill(ring(48, 48, 41, 44), GOLD)
    if name == "MapWell":
        # A round stone well under a pitched roof.
        c.fill(poly([(22, 40), (48, 18), (74, 40)]), ROOF)
        c.fill(rect(29, 40, 33, 62), WOOD)
        c.fill(rect(63, 40, 67, 62), WOOD)
        c.fill(rect(24, 58, 72, 78), STONE)
        c.fill(rect(28, 58, 68, 63), WATER)
    elif name == "MapCache":
        # A banded chest with its lock.
        c.fill(rect(22, 36, 74, 46), (130, 86, 48, 255))
        c.fill(rect(24, 46, 72, 74), WOOD)
        c.fill(rect(34, 36, 39, 74), STEEL)
        c.fill(rect(57, 36, 62, 74), STEEL)
        c.fill(rect(44, 44, 52, 54), GOLD)
    elif name == "MapTotem":
        # Stacked carved blocks with spread wings.
        c.fill(rect(18, 22, 78, 30), RED)
        for i, colour in enumerate((WOOD, TEAL, WOOD)):
            y = 32 + i * 16
            c.fill(rect(36, y, 60, y + 14), colour)
            c.fill(rect(40, y + 4, 44, y + 7), GOLD)
            c.fill(rect(52, y + 4, 56, y + 7), GOLD)
        c.fill(poly([(42, 22), (48, 12), (54, 22)]), GOLD)
    else:
        raise ValueError(name)
    return c


MAP_NAMES = ["MapWell", "MapCache", "MapTotem"]


def draw_offer(name):
    """The offer list's picture of an offer ("icon/offer/<icon>"): what it sells, on a badge."""
    c = Canvas()
    c.fill(rounded(4, 4, 92, 92, 14), BADGE)
    if name == "offer_watch_ads":
        c.fill(rounded(14, 22, 82, 70, 6), (70, 80, 96, 255))
        c.fill(poly([(40, 32), (62, 46), (40, 60)]), WHITE)
        c.fill(rect(38, 72, 58, 78), (70, 80, 96, 255))
    elif name in ("offer_dino_allosaurus", "offer_dino_pteranodon", "offer_pachy"):
        colour = {"offer_dino_allosaurus": (196, 110, 70, 255), "offer_dino_pteranodon": (110, 160, 200, 255),
                  "offer_pachy": (120, 170, 90, 255)}[name]
        c.fill(circle(48, 60, 18), colour)
        for x, y in ((26, 36), (40, 22), (56, 22), (70, 36)):
            c.fill(circle(x, y, 8), colour)
    elif name == "offer_first_purchase":
        c.fill(rect(20, 42, 76, 80), RED)
        c.fill(rect(16, 32, 80, 44), (240, 96, 84, 255))
        c.fill(rect(43, 32, 53, 80), GOLD)
        c.fill(ring(38, 28, 4, 9), GOLD)
        c.fill(ring(58, 28, 4, 9), GOLD)
    elif name == "offer_resources_sp":
        c.fill(bar(18, 64, 66, 44, 10), WOOD)
        c.fill(circle(66, 44, 10), (214, 170, 110, 255))
        c.fill(circle(34, 70, 14), STONE)
    elif name == "offer_resources_sp2":
        c.fill(poly([(16, 70), (26, 50), (62, 50), (72, 70)]), STEEL)
        c.fill(poly([(40, 46), (48, 28), (80, 28), (86, 46)]), (150, 96, 60, 255))
    elif name == "offer_noads":
        c.fill(rounded(14, 22, 82, 70, 6), (70, 80, 96, 255))
        c.fill(poly([(40, 32), (62, 46), (40, 60)]), WHITE)
        c.fill(bar(18, 80, 78, 14, 7), RED)
    elif name == "offer_dividends":
        c.fill(rounded(14, 20, 82, 82, 6), PAPER)
        c.fill(rect(14, 20, 82, 34), RED)
        c.fill(rect(28, 12, 34, 28), STEEL)
        c.fill(rect(62, 12, 68, 28), STEEL)
        c.fill(lambda x, y: ((x - 48) / 13) ** 2 + ((y - 60) / (14 if y > 58 else 18)) ** 2 <= 1, (92, 182, 214, 255))
    elif name == "offer_mystery":
        # A tied sack with a gold question on it.
        c.fill(lambda x, y: ((x - 48) / 32) ** 2 + ((y - 60) / 28) ** 2 <= 1, (160, 112, 64, 255))
        c.fill(poly([(36, 36), (60, 36), (66, 18), (30, 18)]), (160, 112, 64, 255))
        c.fill(rect(34, 32, 62, 38), (110, 72, 40, 255))
        c.fill(minus(ring(48, 54, 6, 11), rect(36, 56, 48, 66)), GOLD)
        c.fill(rect(46, 62, 51, 70), GOLD)
        c.fill(circle(48.5, 77, 3), GOLD)
    else:
        raise ValueError(name)
    return c


OFFER_NAMES = ["offer_watch_ads", "offer_dino_allosaurus", "offer_dino_pteranodon", "offer_pachy",
               "offer_first_purchase", "offer_resources_sp", "offer_resources_sp2", "offer_noads",
               "offer_dividends", "offer_mystery"]


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--stamp")
    ap.add_argument("--map-out")
    ap.add_argument("--offer-out")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in NAMES:
        with open(os.path.join(args.out, name + ".png"), "wb") as f:
            f.write(draw(name).png())
    if args.map_out:
        os.makedirs(args.map_out, exist_ok=True)
        for name in MAP_NAMES:
            with open(os.path.join(args.map_out, name + ".png"), "wb") as f:
                f.write(draw_map(name).png())
    if args.offer_out:
        os.makedirs(args.offer_out, exist_ok=True)
        for name in OFFER_NAMES:
            with open(os.path.join(args.offer_out, name + ".png"), "wb") as f:
                f.write(draw_offer(name).png())
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(NAMES)} icons\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
