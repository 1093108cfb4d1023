"""Low-poly stand-ins for the icons of things that have no model of their own: the materials,
the food, the eggs and the wallet's currencies. They are built from the item models' mesh kit
(boxes, prisms) plus a few shapes of their own (lathed outlines, tubes along a path, faceted
lumps), in colours that sit with the item models' palette."""

import math
import zlib

import make_item_models as models
from icon_render import Unlit


class Shape(models.Mesh):
    """A mesh whose faces keep plain RGB colours (or palette names) instead of palette cells."""

    def cell(self, colour):
        return rgb(colour)

    def poly(self, corners, colour):
        self.faces.append((list(corners), rgb(colour)))

    def lathe(self, profile, sides, colour, centre=(0, 0, 0), paint=None):
        """Turns (radius, height) points about the Y axis; paint(ring, side) may pick a colour."""
        cx, cy, cz = centre
        rings = [[(cx + r * math.cos(2 * math.pi * k / sides), cy + y, cz + r * math.sin(2 * math.pi * k / sides))
                  for k in range(sides)] for r, y in profile]
        for i in range(len(rings) - 1):
            for k in range(sides):
                n = (k + 1) % sides
                c = paint(i, k) if paint else colour
                a, b, d, e = rings[i][k], rings[i + 1][k], rings[i + 1][n], rings[i][n]
                if profile[i][0] == 0:
                    self.poly([a, b, d], c)
                elif profile[i + 1][0] == 0:
                    self.poly([a, b, e], c)
                else:
                    self.poly([a, b, d, e], c)
        for end in (0, len(profile) - 1):
            if profile[end][0] > 0:
                self.poly(rings[end], colour)

    def tube(self, path, radius, sides, colour, stripe=None):
        """A tube of even radius along a path of points; stripe alternates a second colour around it."""
        rings = []
        for i, p in enumerate(path):
            a, b = path[max(0, i - 1)], path[min(len(path) - 1, i + 1)]
            t = _unit(_sub(b, a))
            side = _unit(_cross(t, (0, 1, 0)) if abs(t[1]) < 0.9 else _cross(t, (1, 0, 0)))
            up = _cross(side, t)
            twist = i * 0.9 if stripe else 0.0
            rings.append([tuple(p[j] + radius * (math.cos(2 * math.pi * k / sides + twist) * side[j] +
                                                 math.sin(2 * math.pi * k / sides + twist) * up[j]) for j in range(3))
                          for k in range(sides)])
        for i in range(len(rings) - 1):
            for k in range(sides):
                n = (k + 1) % sides
                c = stripe if stripe and (k + i) % 2 else colour
                self.poly([rings[i][k], rings[i + 1][k], rings[i + 1][n], rings[i][n]], c)
        self.poly(rings[0], colour)
        self.poly(rings[-1], colour)

    def lump(self, centre, radii, seed, colour, rings=4, sides=7, rough=0.22, paint=None):
        """A faceted stone-like lump: a coarse sphere whose corners are pushed in or out."""
        def bump(i, k):
            if i in (0, rings):
                k = 0
            h = zlib.crc32(("%s:%d:%d" % (seed, i, k % sides)).encode()) & 0xFFFF
            return 1.0 + rough * (h / 0xFFFF - 0.5) * 2

        def corner(i, k):
            phi = math.pi * i / rings
            th = 2 * math.pi * (k + 0.5 * (i % 2)) / sides
            s = bump(i, k)
            return (centre[0] + radii[0] * s * math.sin(phi) * math.cos(th),
                    centre[1] + radii[1] * s * math.cos(phi),
                    centre[2] + radii[2] * s * math.sin(phi) * math.sin(th))

        for i in range(rings):
            for k in range(sides):
                c = paint(i, k) if paint else colour
                a, b = corner(i, k), corner(i, k + 1)
                d, e = corner(i + 1, k), corner(i + 1, k + 1)
                # Triangles keep each facet flat however the corners moved.
                if i > 0:
                    self.poly([a, d, b], c)
                if i < rings - 1:
                    self.poly([b, d, e], c)

    def slab(self, outline, y0, y1, colour, top=None):
        """An outline in the XZ plane (star-shaped about its centre) raised from y0 to y1."""
        n = len(outline)
        cx = sum(p[0] for p in outline) / n
        cz = sum(p[1] for p in outline) / n
        for k in range(n):
            (x0, z0), (x1, z1) = outline[k], outline[(k + 1) % n]
            self.poly([(x0, y0, z0), (x1, y0, z1), (x1, y1, z1), (x0, y1, z0)], colour)
            self.poly([(cx, y1, cz), (x0, y1, z0), (x1, y1, z1)], top or colour)
            self.poly([(cx, y0, cz), (x1, y0, z1), (x0, y0, z0)], colour)

    def transformed(self, f):
        out = Shape()
        out.faces = [([f(p) for p in corners], c) for corners, c in self.faces]
        return out

    def scaled(self, s):
        return self.transformed(lambda p: (p[0] * s[0], p[1] * s[1], p[2] * s[2]))


def rgb(colour):
    """An RGB tuple from a palette name, a palette cell or an RGB tuple."""
    if isinstance(colour, str):
        return models.PALETTE[models.INDEX[colour]][1]
    if isinstance(colour, int):
        return models.PALETTE[colour][1]
    return colour


def from_model(mesh):
    """The item model's faces with their palette cells turned into colours."""
    out = Shape()
    out.faces = [(corners, rgb(c)) for corners, c in mesh.faces]
    return out


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(u, w):
    return (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])


def _unit(v):
    length = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / length for c in v)


def shade_of(colour, k):
    return tuple(max(0, min(255, int(c * k))) for c in colour)


LEAF_GREEN = (104, 176, 64)
BARK = models.PALETTE[models.INDEX["wood_dark"]][1]
WOOD = models.PALETTE[models.INDEX["wood"]][1]
HEARTWOOD = (206, 162, 104)
FLAME = Unlit((250, 160, 40))
FLAME_CORE = Unlit((255, 226, 120))


def flame(at, size):
    """A two-tone flame: an outer cone and a brighter core in front of it."""
    s = Shape()
    x, y, z = at
    s.lathe([(0.0, 0.0), (0.55 * size, 0.35 * size), (0.42 * size, 0.8 * size), (0.0, 1.6 * size)], 6, FLAME,
            centre=(x, y, z))
    s.lathe([(0.0, 0.05 * size), (0.3 * size, 0.3 * size), (0.22 * size, 0.6 * size), (0.0, 1.0 * size)], 6,
            FLAME_CORE, centre=(x, y, z + 0.32 * size))
    return s


def sphere_profile(radius, rings, y=0.0):
    return [(radius * math.sin(math.pi * i / rings), y - radius * math.cos(math.pi * i / rings))
            for i in range(rings + 1)]


def egg_profile(width, height, rings=8):
    """An egg standing on its broad end."""
    out = []
    for i in range(rings + 1):
        t = math.pi * i / rings
        r = width * math.sin(t) * (1.0 - 0.18 * (i / rings))
        out.append((r, height * (0.5 - 0.5 * math.cos(t)) * (1.0 + 0.06 * math.sin(t))))
    return out


# The materials ------------------------------------------------------------------------------

def wood():
    s = Shape()
    for x, y in ((-0.36, 0.0), (0.36, 0.0), (0.0, 0.62)):
        log = Shape()
        log.prism(-0.8, 0.8, 0.36, 0.36, 7, BARK, cap=False)
        for end in (-1, 1):
            cap = [(0.36 * math.cos(2 * math.pi * k / 7), end * 0.8, 0.36 * math.sin(2 * math.pi * k / 7))
                   for k in range(7)]
            log.poly(cap, HEARTWOOD)
            log.poly([(0.16 * math.cos(2 * math.pi * k / 7), end * 0.81, 0.16 * math.sin(2 * math.pi * k / 7))
                      for k in range(7)], shade_of(HEARTWOOD, 0.8))
        s.add(log.moved((x, y, 0), rotate_x=90))
    return s, dict(yaw=-30, pitch=20)


def stick():
    s = Shape()
    s.tube([(0, -1.0, 0), (0.04, -0.3, 0), (0.0, 0.4, 0.02), (0.05, 1.0, 0)], 0.07, 6, WOOD)
    s.tube([(0.02, 0.15, 0), (0.22, 0.45, 0), (0.3, 0.62, 0)], 0.04, 5, WOOD)
    s.add(leaf_blade(0.22, 0.1, LEAF_GREEN).moved((0.3, 0.62, 0), rotate_z=-40))
    return s, dict(yaw=-20, pitch=15, roll=-40)


def leaf_blade(length, width, colour, fold=0.35):
    """A lens-shaped leaf along +Y, its halves folded up from the midrib."""
    s = Shape()
    steps = 6
    rib = [(0.0, length * i / steps, 0.0) for i in range(steps + 1)]
    for side in (-1, 1):
        edge = [(side * width * math.sin(math.pi * i / steps), length * i / steps,
                 fold * width * math.sin(math.pi * i / steps)) for i in range(steps + 1)]
        tone = colour if side < 0 else shade_of(colour, 0.88)
        for i in range(steps):
            s.poly([rib[i], edge[i], edge[i + 1], rib[i + 1]] if side > 0 else
                   [rib[i], rib[i + 1], edge[i + 1], edge[i]], tone)
    return s


def leaf():
    s = leaf_blade(1.6, 0.55, LEAF_GREEN)
    s.tube([(0, -0.3, 0), (0, 0.05, 0)], 0.04, 4, shade_of(LEAF_GREEN, 0.7))
    s.tube([(0, 0.0, 0.01), (0, 1.5, 0.01)], 0.025, 4, shade_of(LEAF_GREEN, 0.7))
    return s.moved((0, 0, 0), rotate_x=-55), dict(yaw=10, pitch=25, roll=-35)  # face up, to the light


def rock():
    s = Shape()
    s.lump((0, 0, 0), (1.0, 0.72, 0.85), "rock", (128, 126, 120), rings=4, sides=6, rough=0.26)
    return s, dict(yaw=30, pitch=25)


def stone():
    s = Shape()
    light, dark = (176, 172, 162), (146, 142, 134)
    s.box((0, 0.0, 0), (1.3, 0.55, 0.7), light)
    s.box((0.25, 0.58, 0.05), (1.3, 0.55, 0.7), dark)
    s.box((0.0, 0.58 + 0.29, 0.05), (0.5, 0.02, 0.5), shade_of(dark, 1.1))  # a chisel face
    return s, dict(yaw=30, pitch=25)


def fiber():
    s = Shape()
    colour, dark = (168, 178, 84), (132, 146, 62)
    for k in range(7):
        a = (k - 3) * 0.13
        s.tube([(math.sin(a) * -0.2, -0.95, 0.02 * k), (0.0, 0.0, 0.02 * k), (math.sin(a) * 1.0, 1.0, 0.03 * k)],
               0.035, 4, colour if k % 2 else dark)
    s.prism(-0.08, 0.08, 0.13, 0.13, 7, (196, 172, 120))
    return s, dict(yaw=15, pitch=15, roll=-20)


def clay():
    s = Shape()
    base = (192, 112, 74)
    s.lump((0, 0, 0), (1.0, 0.6, 0.9), "clay", base, rings=5, sides=9, rough=0.1)
    s.lump((0.15, 0.55, 0.1), (0.45, 0.3, 0.4), "clay-top", shade_of(base, 1.08), rings=4, sides=8, rough=0.1)
    return s, dict(yaw=30, pitch=28)


def sand():
    s = Shape()
    s.lathe([(1.2, 0.0), (1.05, 0.18), (0.7, 0.5), (0.3, 0.72), (0.0, 0.8)], 10, (224, 196, 128),
            paint=lambda i, k: (224, 196, 128) if (i + k) % 3 else (206, 178, 112))
    return s, dict(yaw=20, pitch=32)


def iron():
    s = Shape()
    body, top = (150, 158, 170), (186, 194, 204)
    for y, z, turn in ((0.0, 0.0, 0.0), (0.42, 0.1, 18.0)):
        bar = Shape()
        lo, hi = (0.75, 0.32), (0.6, 0.2)
        corners = [(-lo[0], 0, -lo[1]), (lo[0], 0, -lo[1]), (lo[0], 0, lo[1]), (-lo[0], 0, lo[1])]
        tops = [(-hi[0], 0.4, -hi[1]), (hi[0], 0.4, -hi[1]), (hi[0], 0.4, hi[1]), (-hi[0], 0.4, hi[1])]
        for k in range(4):
            n = (k + 1) % 4
            bar.poly([corners[k], corners[n], tops[n], tops[k]], body)
        bar.poly(list(reversed(tops)), top)
        bar.poly(corners, body)
        s.add(bar.turned(turn).moved((0, y, z)))
    return s, dict(yaw=30, pitch=30)


def crystal():
    s = Shape()
    light, dark = rgb("crystal"), rgb("crystal_dark")
    for x, z, h, r, lean in ((0, 0, 1.4, 0.3, 0), (0.38, 0.12, 0.95, 0.22, -22), (-0.34, 0.08, 0.8, 0.2, 25),
                             (0.05, -0.3, 0.6, 0.18, 15)):
        c = Shape()
        c.prism(0, h, r, r, 6, light)
        c.prism(h, h + r * 1.6, r, 0.0, 6, shade_of(light, 1.1))
        s.add(c.moved((x, -0.1, z), rotate_z=lean))
    s.lump((0, -0.12, 0), (0.62, 0.16, 0.5), "crystal", (128, 126, 120), rings=3, sides=7, rough=0.15)
    return s, dict(yaw=25, pitch=20)


def leather():
    s = Shape()
    pts = []
    # A stretched hide: four legs, a neck and a tail reaching out of an oval.
    reach = ((0.0, 0.25), (0.85, 0.45), (2.3, 0.45), (math.pi, 0.2), (3.98, 0.45), (5.43, 0.45))
    for k in range(28):
        a = 2 * math.pi * k / 28
        r = 0.75 + sum(h * math.exp(-(((a - at + math.pi) % (2 * math.pi) - math.pi) / 0.38) ** 2) for at, h in reach)
        pts.append((1.1 * r * math.cos(a), 0.85 * r * math.sin(a)))
    s.slab(pts, 0.0, 0.08, (128, 82, 48), top=(156, 104, 62))
    stitches = [(0.75 * x, 0.75 * z) for x, z in pts]
    s.slab(stitches, 0.08, 0.1, (176, 126, 80))
    s.slab([(0.65 * x, 0.65 * z) for x, z in pts], 0.1, 0.11, (156, 104, 62))
    return s, dict(yaw=20, pitch=55)


def bone():
    s = Shape()
    colour = rgb("bone")
    s.tube([(-0.8, 0, 0), (0.8, 0, 0)], 0.14, 7, colour)
    for x in (-0.85, 0.85):
        for z in (-0.16, 0.16):
            s.lump((x, 0, z), (0.22, 0.22, 0.22), "bone%.1f%.1f" % (x, z), colour, rings=4, sides=7, rough=0.05)
    return s, dict(yaw=15, pitch=35, roll=25)


def chitin():
    s = Shape()
    for i in range(4):
        plate = Shape()
        radius, length = 1.0 - 0.12 * i, 0.5
        colour = (96, 74, 112) if i % 2 else (118, 92, 134)
        arc = [math.radians(15 + 150 * k / 8) for k in range(9)]
        outer = [(radius * math.cos(a), radius * math.sin(a)) for a in arc]
        inner = [(0.85 * radius * math.cos(a), 0.85 * radius * math.sin(a)) for a in arc]
        for k in range(8):
            for p, back in ((outer, False), (inner, True)):
                quad = [(p[k][0], p[k][1], 0), (p[k + 1][0], p[k + 1][1], 0),
                        (p[k + 1][0], p[k + 1][1], length), (p[k][0], p[k][1], length)]
                plate.poly(quad, shade_of(colour, 0.7) if back else colour)
            plate.poly([(outer[k][0], outer[k][1], length), (outer[k + 1][0], outer[k + 1][1], length),
                        (inner[k + 1][0], inner[k + 1][1], length), (inner[k][0], inner[k][1], length)],
                       shade_of(colour, 0.85))
        s.add(plate.moved((0, -0.1 * i, 0.42 * i)))
    return s, dict(yaw=-40, pitch=30)


def rope():
    s = Shape()
    turns, steps = 2.6, 52
    path = [(0.75 * math.cos(2 * math.pi * turns * i / steps), 0.28 * turns * i / steps,
             0.75 * math.sin(2 * math.pi * turns * i / steps)) for i in range(steps + 1)]
    end = path[-1]
    path += [(end[0] + 0.12, end[1] - 0.2, end[2] + 0.35), (end[0] + 0.2, end[1] - 0.55, end[2] + 0.6)]
    s.tube(path, 0.15, 6, rgb("rope"), stripe=(164, 140, 92))
    return s, dict(yaw=20, pitch=38)


def cloth():
    s = Shape()
    colours = [(206, 190, 150), (176, 160, 122), (196, 178, 138)]
    for i, colour in enumerate(colours):
        fold = Shape()
        fold.box((0, 0, 0), (1.4, 0.22, 1.0), colour)
        bend = Shape()
        bend.prism(-0.5, 0.5, 0.11, 0.11, 6, shade_of(colour, 0.92))  # the rounded fold
        fold.add(bend.moved((0.7, 0, 0), rotate_x=90))
        s.add(fold.turned(6 * i - 6).moved((0, 0.24 * i, 0.02 * i)))
    return s, dict(yaw=30, pitch=30)


# Ingredients and food -----------------------------------------------------------------------

def wheat():
    s = Shape()
    stalk, grain = (190, 160, 70), (226, 186, 84)
    for k in range(5):
        a = math.radians((k - 2) * 9)
        top = (math.sin(a) * 1.2, math.cos(a) * 1.2, 0.03 * k)
        s.tube([(math.sin(a) * -0.5, -0.7, 0.03 * k), (0, 0, 0.03 * k), top], 0.03, 4, stalk)
        for g in range(4):
            t = 1.05 + 0.16 * g
            for side in (-1, 1):
                s.lump((math.sin(a) * t + side * 0.06, math.cos(a) * t, 0.03 * k), (0.07, 0.11, 0.07),
                       "grain%d%d%d" % (k, g, side), grain, rings=3, sides=5, rough=0.05)
    s.prism(-0.1, 0.06, 0.14, 0.14, 7, (150, 110, 60))
    return s, dict(yaw=10, pitch=12, roll=-25)


def berries():
    s = Shape()
    colour = (146, 44, 92)
    for i, (x, y, z) in enumerate(((0, 0, 0), (0.42, 0.05, 0.12), (-0.38, 0.02, 0.18), (0.1, 0.08, 0.42),
                                   (0.05, 0.38, 0.1), (-0.18, 0.05, -0.34))):
        s.lump((x, y, z), (0.27, 0.27, 0.27), "berry%d" % i, colour if i % 2 else shade_of(colour, 1.15),
               rings=4, sides=7, rough=0.06)
    for a in (-30, 50):
        s.add(leaf_blade(0.55, 0.2, LEAF_GREEN).moved((0.05, 0.55, 0.0), rotate_x=-60, rotate_z=a))
    return s, dict(yaw=20, pitch=30)


def raw_meat():
    s = Shape()
    meat, fat = (196, 70, 72), (236, 214, 196)
    pts = [(1.0 * math.cos(a) * (1.0 - 0.15 * math.cos(2 * a)), 0.7 * math.sin(a) * (1 + 0.15 * math.sin(a)))
           for a in (2 * math.pi * k / 14 for k in range(14))]
    s.slab(pts, 0.0, 0.3, fat, top=meat)
    s.slab([(0.8 * x - 0.05, 0.8 * z - 0.02) for x, z in pts], 0.3, 0.32, shade_of(meat, 1.08))
    s.slab([(0.18 * math.cos(a) + 0.3, 0.18 * math.sin(a)) for a in (2 * math.pi * k / 8 for k in range(8))],
           0.3, 0.34, fat)
    return s, dict(yaw=20, pitch=50)


def cooked_meat():
    s = Shape()
    crust = (150, 82, 40)
    s.lump((0.3, 0, 0), (0.62, 0.46, 0.46), "drumstick", crust, rings=5, sides=8, rough=0.08,
           paint=lambda i, k: crust if (i + k) % 3 else (122, 64, 32))
    s.tube([(-0.3, 0, 0), (-0.95, 0, 0)], 0.09, 6, rgb("bone"))
    for z in (-0.1, 0.1):
        s.lump((-1.02, 0, z), (0.13, 0.13, 0.13), "knob%.1f" % z, rgb("bone"), rings=3, sides=6, rough=0.05)
    return s, dict(yaw=15, pitch=28, roll=20)


def bread():
    s = Shape()
    crust, cut = (196, 132, 64), (238, 206, 146)
    s.lathe(sphere_profile(1.0, 6)[3:], 12, crust)
    s = s.scaled((1.0, 0.55, 0.6))
    for x in (-0.45, 0.0, 0.45):
        slash = Shape()
        slash.box((0, 0, 0), (0.12, 0.04, 0.7), cut)
        s.add(slash.turned(25).moved((x, 0.55 * math.sqrt(1 - x * x) - 0.03, 0)))  # on the crust's curve
    return s, dict(yaw=25, pitch=30)


def apple():
    s = Shape()
    red = (204, 44, 40)
    profile = [(0.0, 0.08), (0.45, 0.0), (0.85, 0.3), (0.95, 0.62), (0.8, 0.95), (0.4, 1.05), (0.0, 0.92)]
    s.lathe(profile, 10, red, paint=lambda i, k: red if (i + k) % 2 else shade_of(red, 1.1))
    s.tube([(0, 0.9, 0), (0.05, 1.15, 0), (0.12, 1.3, 0)], 0.04, 4, BARK)
    s.add(leaf_blade(0.5, 0.18, LEAF_GREEN).moved((0.08, 1.15, 0), rotate_z=-65))
    return s, dict(yaw=20, pitch=22)


# Eggs ---------------------------------------------------------------------------------------

# The creatures' skin and accent colours, as their bodies wear them (0..1), and the markings of
# their eggs: creatures of alike colours lay eggs marked unlike.
CREATURE_EGGS = {
    "Compsognathus": ((0.5, 0.6, 0.3), (0.75, 0.7, 0.45), "stripes"),
    "Litopterna": ((0.6, 0.45, 0.35), (0.8, 0.7, 0.55), "bands"),
    "Stegosaurus": ((0.45, 0.55, 0.35), (0.75, 0.45, 0.3), "spots"),
    "Pachycephalosaurus": ((0.6, 0.5, 0.35), (0.45, 0.35, 0.3), "cap"),
    "Pteranodon": ((0.7, 0.55, 0.45), (0.85, 0.4, 0.3), "speckles"),
    "Allosaurus": ((0.55, 0.4, 0.3), (0.8, 0.7, 0.55), "spots"),
    "Lion": ((0.8, 0.65, 0.35), (0.55, 0.35, 0.2), "speckles"),
    "Plesiosaurus": ((0.3, 0.45, 0.5), (0.7, 0.75, 0.7), "bands"),
    "Crab": ((0.85, 0.35, 0.2), (0.95, 0.6, 0.4), "cap"),
}

EGG_RINGS, EGG_SIDES = 8, 12


def egg_marked(pattern, ring, side, seed):
    if pattern == "stripes":
        return side % 4 < 2 and 0 < ring < EGG_RINGS - 1
    if pattern == "bands":
        return ring in (2, 3, 5)
    if pattern == "cap":
        return ring >= EGG_RINGS - 3
    chance = 3 if pattern == "spots" else 5
    return zlib.crc32(("%s:%d:%d" % (seed, ring, side)).encode()) % chance == 0


def egg(creature):
    skin, accent, pattern = CREATURE_EGGS.get(creature, ((0.85, 0.82, 0.72), (0.6, 0.55, 0.45), "spots"))
    shell = tuple(int(c * 255) for c in skin)
    spot = tuple(int(c * 255) for c in accent)
    s = Shape()
    s.lathe(egg_profile(0.7, 1.9, rings=EGG_RINGS), EGG_SIDES, shell,
            paint=lambda ring, side: spot if egg_marked(pattern, ring, side, creature) else shell)
    return s, dict(yaw=25, pitch=18)


# The wallet ---------------------------------------------------------------------------------

def coins():
    s = Shape()
    gold, rim = (232, 184, 48), (196, 146, 30)
    for i, (x, z) in enumerate(((0, 0), (0.08, 0.05), (-0.05, 0.1))):
        c = Shape()
        c.prism(0, 0.2, 0.8, 0.8, 12, rim)
        c.poly([(0.55 * math.cos(2 * math.pi * k / 12) + 0, 0.21, 0.55 * math.sin(2 * math.pi * k / 12))
                for k in reversed(range(12))], shade_of(gold, 1.05))
        s.add(c.moved((x, 0.22 * i, z)))
    standing = Shape()
    standing.prism(0, 0.2, 0.8, 0.8, 12, gold)
    s.add(standing.moved((1.0, 0.8, 0.7), rotate_x=80))
    return s, dict(yaw=25, pitch=28)


def crystal_egg():
    s = Shape()
    light, dark = rgb("crystal"), rgb("crystal_dark")
    s.lathe(egg_profile(0.7, 1.9, rings=5), 6, light, paint=lambda i, k: light if (i + k) % 2 else dark)
    return s, dict(yaw=20, pitch=18)


def token():
    s = Shape()
    purple, star = (150, 104, 196), (220, 196, 250)
    hexagon = [(math.cos(math.pi * k / 3), math.sin(math.pi * k / 3)) for k in range(6)]
    s.slab(hexagon, 0.0, 0.22, shade_of(purple, 0.8), top=purple)
    points = [((0.62 if k % 2 == 0 else 0.26) * math.cos(math.pi * k / 5 + math.pi / 2),
               (0.62 if k % 2 == 0 else 0.26) * math.sin(math.pi * k / 5 + math.pi / 2)) for k in range(10)]
    s.slab(points, 0.22, 0.3, star)
    return s, dict(yaw=0, pitch=55)


MATERIALS = {"Wood": wood, "Stick": stick, "Leaf": leaf, "Rock": rock, "Stone": stone, "Fiber": fiber,
             "Clay": clay, "Sand": sand, "Iron": iron, "Crystal": crystal, "Leather": leather, "Bone": bone,
             "Chitin": chitin, "Rope": rope, "Cloth": cloth, "Wheat": wheat, "Berries": berries,
             "RawMeat": raw_meat, "CookedMeat": cooked_meat, "Bread": bread, "Apple": apple}

CURRENCIES = {"coin": coins, "egg": crystal_egg, "ancillary": token}
