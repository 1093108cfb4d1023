"""The building pieces as their icons show them: the same parts, sizes and colours as the pieces the
game puts together when one is placed (src/world/BuildingPieces.cpp), so a wall with a window in
the bag looks like the wall with a window on the island. Keep the two in step."""

import math
from collections import namedtuple

from icon_render import Unlit
from icon_shapes import Shape, flame, shade_of, sphere_profile

CELL = 10.0
FOUNDATION_HEIGHT = 4.0
WALL_HEIGHT, WALL_THICKNESS = 3.5, 0.5
FLOOR_THICKNESS = 0.4
ROOF_HEIGHT = 2.5
DOOR_WIDTH, DOOR_HEIGHT = 1.8, 2.6
WINDOW_WIDTH, WINDOW_BOTTOM, WINDOW_TOP = 2.0, 1.2, 2.4

# The island's building materials: main, trim and roof colours.
FAMILIES = {
    "Wood": ((0.60, 0.42, 0.24), (0.40, 0.27, 0.15), (0.70, 0.55, 0.30)),
    "Stone": ((0.63, 0.63, 0.60), (0.47, 0.47, 0.46), (0.44, 0.41, 0.39)),
    "Clay": ((0.76, 0.50, 0.34), (0.56, 0.35, 0.24), (0.64, 0.31, 0.22)),
    "Iron": ((0.52, 0.54, 0.58), (0.34, 0.35, 0.39), (0.40, 0.42, 0.47)),
}


Family = namedtuple("Family", "name main trim roof")


def c8(colour):
    return tuple(int(round(v * 255)) for v in colour)


class Piece(Shape):
    def part(self, at, size, colour, yaw=0.0, roll=0.0):
        """A box of the given size, rolled about Z, turned about Y, then set at its place."""
        b = Shape()
        b.box((0, 0, 0), size, c8(colour) if isinstance(colour[0], float) else colour)
        self.add(b.moved((0, 0, 0), rotate_z=roll).turned(yaw).moved(at))

    def ball(self, at, scale, colour, bands=(6, 8)):
        b = Shape()
        b.lathe(sphere_profile(0.5, bands[0]), bands[1], c8(colour) if isinstance(colour[0], float) else colour)
        self.add(b.scaled(scale).moved(at))

    def rod(self, at, scale, colour, yaw=0.0, roll=0.0):
        """The game's cylinder: radius 0.5 and height 2 before scaling."""
        r = Shape()
        r.prism(-1, 1, 0.5, 0.5, 8, c8(colour))
        self.add(r.scaled(scale).moved((0, 0, 0), rotate_z=roll).turned(yaw).moved(at))


def _minus(rect, hole):
    """The parts of rect (u0, u1, v0, v1) outside hole."""
    u0, u1, v0, v1 = rect
    h0, h1, k0, k1 = hole
    if h0 >= u1 or h1 <= u0 or k0 >= v1 or k1 <= v0:
        return [rect]
    parts = [(u0, h0, v0, v1), (h1, u1, v0, v1), (max(u0, h0), min(u1, h1), v0, k0),
             (max(u0, h0), min(u1, h1), k1, v1)]
    return [r for r in parts if r[1] - r[0] > 1e-6 and r[3] - r[2] > 1e-6]


def marks(p, family, face, frame, width, height, colour, holes=()):
    """What the material looks like on a face, so that pieces of one shape but another material
    differ at a glance: boards and shingles of wood, courses of blocks or slates of stone, clay's
    beam ends and tiles, iron's riveted plates. The face ("wall", "deck" or "roof", whose v runs
    down the slope) spans u in [-width/2, width/2] and v in [0, height]; frame(u, v, out) places
    a point of the face's space in the piece."""
    line = 0.12
    across = lambda step: [(u - line / 2, u + line / 2, 0, height) for u in _steps(-width / 2, width / 2, step)]
    along = lambda step: [(-width / 2, width / 2, v - line / 2, v + line / 2) for v in _steps(0, height, step)]
    strips, studs = [], []
    if family == "Wood":
        strips = along(0.8) if face == "roof" else across(1.0)
    elif family == "Stone":
        course = 0.75 if face == "wall" else 1.25
        for row, v in enumerate(_steps(0, height, course, ends=True)):
            if 0 < v < height:
                strips.append((-width / 2, width / 2, v - line / 2, v + line / 2))
            for u in _steps(-width / 2 + course * (row % 2), width / 2, 2 * course, ends=True):
                if -width / 2 < u < width / 2:
                    strips.append((u - line / 2, u + line / 2, v, min(height, v + course)))
    elif family == "Clay":
        if face == "wall":
            studs = [(u, height * 0.82, 0.35, 0.3) for u in _steps(-width / 2, width / 2, 2.0)]
        else:
            strips = across(0.7) + (along(1.25) if face == "deck" else [])
    elif family == "Iron":
        for u in _steps(-width / 2, width / 2, 2.5):
            strips.append((u - line / 2, u + line / 2, 0, height))
            studs += [(u + side * 0.3, v, 0.16, 0.1) for side in (-1, 1) for v in _steps(0, height, 0.8)]
    for hole in holes:
        strips = [r for s in strips for r in _minus(s, hole)]
        studs = [s for s in studs if not (hole[0] - s[2] < s[0] < hole[1] + s[2] and
                                          hole[2] - s[2] < s[1] < hole[3] + s[2])]
    for u0, u1, v0, v1 in strips:
        b = Shape()
        b.box(((u0 + u1) / 2, (v0 + v1) / 2, 0.02), (u1 - u0, v1 - v0, 0.04), colour)
        p.add(b.transformed(lambda q: frame(*q)))
    for u, v, size, out in studs:
        b = Shape()
        b.box((u, v, out / 2), (size, size, out), colour)
        p.add(b.transformed(lambda q: frame(*q)))


def _steps(start, end, step, ends=False):
    """Evenly spaced marks from start to end, the ends themselves only when asked."""
    count = int(round((end - start) / step))
    return [start + step * k for k in range(0 if ends else 1, count + (1 if ends else 0))]


def foundation(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    h = FOUNDATION_HEIGHT
    # The ground it stands on: without it the deck on its pillars would read as a table.
    p.part((0, -0.2, 0.6), (CELL + 2.5, 0.4, CELL + 3.5), (0.42, 0.58, 0.3))
    p.part((0, h - 0.3, 0), (CELL, 0.6, CELL), main)
    marks(p, f.name, "deck", lambda u, v, out: (u, h + out, v - CELL / 2), CELL, CELL, trim)
    for x in (-1, 1):
        for z in (-1, 1):
            p.part((x * 4.5, (h - 0.6) / 2, z * 4.5), (0.9, h - 0.6, 0.9), trim)
    for z in (-1, 1):
        p.part((0, h - 0.8, z * 4.7), (CELL, 0.4, 0.5), trim)
    for i in range(3):
        p.part((0, h - 0.6 - i * 0.9, CELL / 2 + 0.7 + 0.5 * i), (2.4, 0.35, 0.6), trim)
    return p


def floor(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    p.part((0, 0, 0), (CELL, FLOOR_THICKNESS, CELL), main)
    for k in range(5):
        p.part((-4 + 2 * k, FLOOR_THICKNESS / 2, 0), (0.08, 0.02, CELL), trim)
    return p


def roof_piece(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    slope = math.degrees(math.atan2(ROOF_HEIGHT, CELL / 2))
    run = math.hypot(CELL / 2, ROOF_HEIGHT) + 0.4
    for side in (-1, 1):
        board = Piece()
        board.part((0, 0, 0), (run, 0.3, CELL + 0.6), roof)
        # u along the ridge, v from the ridge down to the eave
        marks(board, f.name, "roof", lambda u, v, out: (side * (v - run / 2), 0.15 + out, u), CELL + 0.6, run,
              shade_of(roof, 0.75))
        p.add(board.moved((0, 0, 0), rotate_z=-side * slope).moved((side * CELL / 4, ROOF_HEIGHT / 2, 0)))
    p.part((0, ROOF_HEIGHT, 0), (0.5, 0.5, CELL + 0.8), trim)
    for z in (-1, 1):
        p.part((0, ROOF_HEIGHT * 0.3, z * (CELL / 2 - 0.2)), (CELL * 0.55, ROOF_HEIGHT * 0.6, 0.3), main)
    return p


def stairs(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    steps = 8
    for i in range(steps):
        h = FOUNDATION_HEIGHT * (i + 1) / steps
        p.part((0, h / 2, -CELL / 2 + CELL * (i + 0.5) / steps), (3.2, h, CELL / steps), main if i % 2 else trim)
    return p


def wall(f, opening=None):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    h, t, half = WALL_HEIGHT, WALL_THICKNESS, CELL / 2
    if opening is None:
        p.part((0, h / 2, 0), (t, h, CELL), main)
    elif opening == "door":
        w = DOOR_WIDTH / 2
        side = half - w
        for s in (-1, 1):
            p.part((0, h / 2, s * (w + side / 2)), (t, h, side), main)
        p.part((0, (h + DOOR_HEIGHT) / 2, 0), (t, h - DOOR_HEIGHT, DOOR_WIDTH), main)
        p.part((0, DOOR_HEIGHT + 0.1, 0), (t + 0.1, 0.2, DOOR_WIDTH + 0.3), trim)
    else:
        w = WINDOW_WIDTH / 2
        side = half - w
        for s in (-1, 1):
            p.part((0, h / 2, s * (w + side / 2)), (t, h, side), main)
        p.part((0, WINDOW_BOTTOM / 2, 0), (t, WINDOW_BOTTOM, WINDOW_WIDTH), main)
        p.part((0, (h + WINDOW_TOP) / 2, 0), (t, h - WINDOW_TOP, WINDOW_WIDTH), main)
        p.part((0, WINDOW_BOTTOM, 0), (t + 0.2, 0.15, WINDOW_WIDTH + 0.3), trim)
    holes = {None: (), "door": [(-DOOR_WIDTH / 2, DOOR_WIDTH / 2, 0, DOOR_HEIGHT + 0.2)],
             "window": [(-WINDOW_WIDTH / 2, WINDOW_WIDTH / 2, WINDOW_BOTTOM - 0.1, WINDOW_TOP)]}[opening]
    marks(p, f.name, "wall", lambda u, v, out: (t / 2 + out, v, u), CELL, h, trim, holes)  # the side the icon shows
    p.part((0, h - 0.1, 0), (t + 0.1, 0.2, CELL), trim)
    p.part((0, 0.15, 0), (t + 0.1, 0.3, CELL), trim)
    for z in (-(half - 0.1), half - 0.1):  # the posts it stands between once it meets others
        p.part((0, h / 2, z), (0.7, h + 0.1, 0.7), trim)
    return p


def fence(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    h = 1.4
    for y in (0.5, 1.1):
        p.part((0, y, 0), (0.15, 0.18, CELL), main)
    for k in range(5):
        p.part((0, h / 2, -4 + 2 * k), (0.2, h, 0.25), trim)
    for z in (-(CELL / 2 - 0.1), CELL / 2 - 0.1):
        p.part((0, h / 2, z), (0.7, h + 0.1, 0.7), trim)
    return p


def door(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    w, h = DOOR_WIDTH - 0.05, DOOR_HEIGHT - 0.05
    p.part((0, h / 2, 0), (0.12, h, w), main)
    p.part((0.07, h / 2, 0), (0.04, 0.2, w * 0.9), trim)
    for y in (h * 0.15, h * 0.85):  # the brace's rails, so the leaf reads at icon size
        p.part((0.07, y, 0), (0.04, 0.16, w * 0.9), trim)
    p.ball((0.12, h * 0.45, w * 0.35), (0.14, 0.14, 0.14), (0.85, 0.75, 0.3))
    return p


def window(f):
    main, trim, roof = f.main, f.trim, f.roof
    p = Piece()
    w, h = WINDOW_WIDTH - 0.05, WINDOW_TOP - WINDOW_BOTTOM - 0.05
    y = (WINDOW_TOP + WINDOW_BOTTOM) / 2
    p.part((0, y, 0), (0.05, h, w), (0.7, 0.85, 0.95))
    for z in (-w / 2, 0.0, w / 2):
        p.part((0, y, z), (0.12, h, 0.1), trim)
    for dy in (-h / 2, 0.0, h / 2):
        p.part((0, y + dy, 0), (0.12, 0.1, w), trim)
    return p


def fire(p, at, scale):
    p.add(flame((at[0], at[1] + 0.05 * scale, at[2]), 0.5 * scale))


def firecamp(*_):
    p = Piece()
    for i in range(7):
        a = math.radians(360 / 7 * i)
        p.ball((0.65 * math.cos(a), 0.1, 0.65 * math.sin(a)), (0.32, 0.22, 0.28), (0.5, 0.5, 0.48), bands=(3, 6))
    for yaw in (0, 60, 120):
        p.rod((0, 0.12, 0), (0.12, 0.45, 0.12), (0.42, 0.27, 0.15), yaw=yaw, roll=80)
    fire(p, (0, 0.15, 0), 1)
    return p


def oven(*_):
    p = Piece()
    p.part((0, 0.3, 0), (2.4, 0.6, 2.4), (0.55, 0.52, 0.5))
    dome = Shape()
    dome.lathe(sphere_profile(0.5, 6)[3:], 10, c8((0.72, 0.46, 0.32)))
    p.add(dome.scaled((2.2, 2.6, 2.2)).moved((0, 0.6, 0)))
    p.part((0, 0.9, 1.0), (0.9, 0.7, 0.3), (0.12, 0.1, 0.08))
    p.rod((0.4, 2.0, -0.3), (0.25, 0.4, 0.25), (0.5, 0.48, 0.46))
    fire(p, (0, 0.6, 1.05), 0.6)
    return p


def wheat_farm(*_):
    p = Piece()
    p.part((0, 0.15, 0), (4, 0.3, 4), (0.36, 0.25, 0.16))
    for k in range(5):
        x = -1.5 + 0.75 * k
        p.part((x, 0.75, 0), (0.25, 0.9, 3.6), (0.82, 0.72, 0.3))
        for z in (-1.4, -0.7, 0.0, 0.7, 1.4):  # the ears along the row
            p.ball((x, 1.25, z), (0.3, 0.3, 0.3), (0.9, 0.78, 0.34), bands=(3, 5))
    return p


def christmas_tree(*_):
    p = Piece()
    p.rod((0, 0.5, 0), (0.3, 0.5, 0.3), (0.4, 0.26, 0.15))
    y, r = 1.3, 1.9
    for _ in range(3):
        p.ball((0, y, 0), (r, 1.3, r), (0.12, 0.42, 0.2), bands=(5, 8))
        y, r = y + 1.0, r * 0.7
    star = Shape()
    star.lathe(sphere_profile(0.5, 3), 5, Unlit((255, 217, 51)))
    p.add(star.scaled((0.5, 0.5, 0.5)).moved((0, 4.3, 0)))
    baubles = ((0.85, 0.15, 0.15), (0.2, 0.35, 0.85), (0.95, 0.8, 0.2))
    for i in range(6):
        a = math.radians(60 * i + 15)
        p.ball((0.9 * math.cos(a), 1.5 + 0.35 * (i % 3), 0.9 * math.sin(a)), (0.3, 0.3, 0.3), baubles[i % 3],
               bands=(3, 6))
    return p


def bed(*_):
    p = Piece()
    wood = (0.45, 0.3, 0.18)
    p.part((0, 0.2, 0), (1.4, 0.3, 2.4), wood)
    p.part((0, 0.5, -1.15), (1.4, 0.9, 0.12), wood)
    p.part((0, 0.45, 0.05), (1.3, 0.2, 2.2), (0.92, 0.9, 0.84))
    p.part((0, 0.56, 0.4), (1.34, 0.06, 1.4), (0.3, 0.5, 0.62))
    p.part((0, 0.6, -0.85), (0.9, 0.14, 0.4), (1.0, 1.0, 1.0))
    return p


def chest(*_):
    p = Piece()
    p.part((0, 0.3, 0), (1.2, 0.6, 0.8), (0.55, 0.38, 0.2))
    p.part((0, 0.72, 0), (1.22, 0.28, 0.82), (0.5, 0.34, 0.18))
    for x in (-0.4, 0.4):
        p.part((x, 0.45, 0), (0.08, 0.92, 0.84), (0.35, 0.36, 0.4))
    p.part((0, 0.6, 0.42), (0.16, 0.2, 0.04), (0.85, 0.75, 0.3))
    return p


def wall_torch(*_):
    p = Piece()
    p.part((0, 0.3, -0.15), (0.15, 0.15, 0.3), (0.3, 0.3, 0.32))
    p.part((0, 0.45, -0.32), (0.3, 0.6, 0.04), (0.47, 0.47, 0.46))  # the bit of wall it hangs on
    p.rod((0, 0.45, 0), (0.07, 0.25, 0.07), (0.42, 0.27, 0.15))
    fire(p, (0, 0.6, 0), 0.45)
    return p


# What follows the material in a piece's name -> its shape and how it is turned to the camera.
PIECES = [
    ("WallWindow", lambda f: wall(f, opening="window"), dict(yaw=-128, pitch=12)),
    ("WallDoor", lambda f: wall(f, opening="door"), dict(yaw=-128, pitch=12)),
    ("Foundation", foundation, dict(yaw=25, pitch=22)),
    ("Floor", floor, dict(yaw=30, pitch=45)),
    ("Stairs", stairs, dict(yaw=-50, pitch=28)),
    ("Window", window, dict(yaw=-120, pitch=15)),
    ("Door", door, dict(yaw=-120, pitch=15)),
    ("Roof", roof_piece, dict(yaw=-30, pitch=25)),
    ("Fence", fence, dict(yaw=-128, pitch=12)),
    ("Wall", wall, dict(yaw=-128, pitch=12)),
]

SPECIAL = {"Firecamp": (firecamp, dict(yaw=25, pitch=35)), "Oven": (oven, dict(yaw=25, pitch=20)),
           "WheatFarm": (wheat_farm, dict(yaw=30, pitch=35)), "ChristmasTree": (christmas_tree, dict(yaw=20, pitch=12)),
           "BedSmallInterior": (bed, dict(yaw=35, pitch=35)), "ChestSmallInterior": (chest, dict(yaw=25, pitch=25)),
           "WallInteriorTorch": (wall_torch, dict(yaw=35, pitch=15))}


def piece(name):
    """The shape and view of a building item, or None when the name is no known piece."""
    if name in SPECIAL:
        build, view = SPECIAL[name]
        return build(), view
    family = next((f for f in FAMILIES if name.startswith(f)), None)
    if family is None:
        return None
    for word, build, view in PIECES:
        if name[len(family):] == word:
            return build(Family(family, *(c8(c) for c in FAMILIES[family]))), view
    return None
