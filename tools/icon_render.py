"""A small software renderer for the item icons: flat-shaded polygons seen from a fixed 3/4 view,
fitted to the frame, lit by one key light and an ambient term, drawn twice the icon's size into a
depth buffer and averaged down, then ringed with a thin dark outline on a transparent ground.

Every icon shares the camera's light, so a sword and a loaf read as parts of one set. Standard
library only, deterministic (no randomness, fixed iteration order)."""

import math

from pictogram import encode_png

SUPER = 2  # samples per icon pixel along each axis
MARGIN = 3.0  # icon pixels kept free around the picture, outline included
OUTLINE = 1.3  # outline width in icon pixels
OUTLINE_COLOUR = (28, 22, 26)
INK = 0.72  # how much a face is darkened where it overlaps a part further back

# The light, in view space (x right, y up, z toward the viewer): a warm key from the upper left
# and front, a cool sky-coloured ambient.
KEY = (-0.45, 0.75, 0.55)
KEY_COLOUR = (1.0, 0.97, 0.9)
AMBIENT = (0.42, 0.44, 0.5)


class Unlit(tuple):
    """A colour drawn without light: flames, glowing things."""


def _norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (v[0] / length, v[1] / length, v[2] / length) if length else (0.0, 0.0, 0.0)


KEY = _norm(KEY)


def view_matrix(yaw, pitch, roll):
    """Turn about Y by yaw, tilt toward the viewer about X by pitch, then roll in the picture."""
    a, b, c = math.radians(yaw), math.radians(pitch), math.radians(roll)
    ry = ((math.cos(a), 0, math.sin(a)), (0, 1, 0), (-math.sin(a), 0, math.cos(a)))
    rx = ((1, 0, 0), (0, math.cos(b), -math.sin(b)), (0, math.sin(b), math.cos(b)))
    rz = ((math.cos(c), -math.sin(c), 0), (math.sin(c), math.cos(c), 0), (0, 0, 1))

    def mul(m, n):
        return tuple(tuple(sum(m[i][k] * n[k][j] for k in range(3)) for j in range(3)) for i in range(3))

    return mul(rz, mul(rx, ry))


def shade(colour, normal):
    if isinstance(colour, Unlit):
        return tuple(colour)
    d = max(0.0, normal[0] * KEY[0] + normal[1] * KEY[1] + normal[2] * KEY[2])
    return tuple(min(255, int(round(c * (AMBIENT[i] + KEY_COLOUR[i] * 0.78 * d)))) for i, c in enumerate(colour))


def render(faces, size, yaw=35.0, pitch=28.0, roll=0.0):
    """faces: (corner positions, RGB colour) of convex polygons. Returns size*size RGBA bytes."""
    m = view_matrix(yaw, pitch, roll)
    tf = lambda p: (m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2],
                    m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2],
                    m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2])
    polys = [([tf(p) for p in corners], colour) for corners, colour in faces]
    xs = [p[0] for poly, _ in polys for p in poly]
    ys = [p[1] for poly, _ in polys for p in poly]
    zs = [p[2] for poly, _ in polys for p in poly]
    n = size * SUPER
    room = n - 2 * MARGIN * SUPER
    scale = room / max(max(xs) - min(xs), max(ys) - min(ys), 1e-6)
    cx, cy = (max(xs) + min(xs)) / 2, (max(ys) + min(ys)) / 2
    depth_step = 0.04 * (max(zs) - min(zs) + max(xs) - min(xs)) * scale  # a gap worth an ink line

    zbuf = [-1e30] * (n * n)
    ids = [-1] * (n * n)
    colours = []
    for poly, colour in polys:
        pts = [((p[0] - cx) * scale + n / 2, (cy - p[1]) * scale + n / 2, p[2] * scale) for p in poly]
        normal = _face_normal(poly)
        if normal is None:
            continue
        if normal[2] < 0:  # seen from behind: light the side that faces the viewer
            normal = (-normal[0], -normal[1], -normal[2])
        colours.append(shade(colour, normal))
        face = len(colours) - 1
        for k in range(1, len(pts) - 1):
            _triangle(pts[0], pts[k], pts[k + 1], face, n, zbuf, ids)

    # Where a face meets a part further back, darken its edge: the parts of a piece stay apart.
    shaded = [None] * (n * n)
    for i in range(n * n):
        f = ids[i]
        if f < 0:
            continue
        c = colours[f]
        x, y = i % n, i // n
        z = zbuf[i]
        for j in ((i + 1) if x + 1 < n else -1, (i - 1) if x > 0 else -1, (i + n) if y + 1 < n else -1,
                  (i - n) if y > 0 else -1):
            if j >= 0 and ids[j] >= 0 and zbuf[j] < z - depth_step:
                c = tuple(int(v * INK) for v in c)
                break
        shaded[i] = c

    return _downsample(shaded, n, size)


def _face_normal(poly):
    a = poly[0]
    best = None
    for k in range(1, len(poly) - 1):
        b, c = poly[k], poly[k + 1]
        u = (b[0] - a[0], b[1] - a[1], b[2] - a[2])
        w = (c[0] - a[0], c[1] - a[1], c[2] - a[2])
        cr = (u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0])
        area = cr[0] * cr[0] + cr[1] * cr[1] + cr[2] * cr[2]
        if area > 1e-14 and (best is None or area > best[0]):
            best = (area, cr)
    return _norm(best[1]) if best else None


def _triangle(a, b, c, face, n, zbuf, ids):
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = a, b, c
    det = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)
    if abs(det) < 1e-9:
        return
    # The depth plane z = z0 + dzdx (x - x0) + dzdy (y - y0).
    dzdx = ((z1 - z0) * (y2 - y0) - (z2 - z0) * (y1 - y0)) / det
    dzdy = ((z2 - z0) * (x1 - x0) - (z1 - z0) * (x2 - x0)) / det
    edges = ((x0, y0, x1, y1), (x1, y1, x2, y2), (x2, y2, x0, y0))
    top = max(0, int(math.ceil(min(y0, y1, y2) - 0.5)))
    bottom = min(n - 1, int(math.floor(max(y0, y1, y2) - 0.5)))
    for row in range(top, bottom + 1):
        y = row + 0.5
        lo, hi = 1e30, -1e30
        for ax, ay, bx, by in edges:
            if (ay <= y < by) or (by <= y < ay):
                x = ax + (y - ay) * (bx - ax) / (by - ay)
                lo, hi = min(lo, x), max(hi, x)
        if lo > hi:
            continue
        first = max(0, int(math.ceil(lo - 0.5)))
        last = min(n - 1, int(math.floor(hi - 0.5)))
        if first > last:
            continue
        base = row * n
        z = z0 + dzdx * (first + 0.5 - x0) + dzdy * (y - y0)
        for i in range(base + first, base + last + 1):
            if z > zbuf[i]:
                zbuf[i] = z
                ids[i] = face
            z += dzdx


def _downsample(shaded, n, size):
    """Averages the samples into icon pixels and lays the outline under the picture."""
    reach = OUTLINE * SUPER
    r = int(math.ceil(reach))
    offsets = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= reach * reach]
    ring = [False] * (n * n)
    for i in range(n * n):
        if shaded[i] is None:
            continue
        x, y = i % n, i // n
        for dx, dy in offsets:
            if 0 <= x + dx < n and 0 <= y + dy < n:
                ring[(y + dy) * n + x + dx] = True
    out = bytearray(size * size * 4)
    count = SUPER * SUPER
    for y in range(size):
        for x in range(size):
            r_, g_, b_, a_ = 0, 0, 0, 0
            for sy in range(SUPER):
                row = (y * SUPER + sy) * n + x * SUPER
                for sx in range(SUPER):
                    c = shaded[row + sx]
                    if c is None:
                        if not ring[row + sx]:
                            continue
                        c = OUTLINE_COLOUR
                    r_ += c[0]
                    g_ += c[1]
                    b_ += c[2]
                    a_ += 1
            if a_:
                o = (y * size + x) * 4
                out[o:o + 4] = bytes((r_ // a_, g_ // a_, b_ // a_, 255 * a_ // count))
    return bytes(out)


def png(rgba, size):
    return encode_png(size, size, rgba)
