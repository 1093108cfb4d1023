"""The shapes and the canvas the build's pictogram makers draw with: filled shapes on a 96-unit
square, supersampled into a transparent picture of any size, written as PNG. Standard library only."""

import math
import struct
import zlib


class Canvas:
    def __init__(self, size=96):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(self, inside, colour, samples=3):
        # Supersampled coverage gives smooth edges; shapes are given on a 96-unit square.
        n = self.size
        scale = 96 / n
        for y in range(n):
            for x in range(n):
                hit = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside((x + (sx + 0.5) / samples) * scale, (y + (sy + 0.5) / samples) * scale):
                            hit += 1
                if not hit:
                    continue
                a = hit / (samples * samples) * colour[3] / 255
                r, g, b, pa = self.px[y][x]
                pa /= 255
                oa = a + pa * (1 - a)
                mix = lambda c, p: int((c * a + p * pa * (1 - a)) / oa) if oa else 0
                self.px[y][x] = (mix(colour[0], r), mix(colour[1], g), mix(colour[2], b), int(oa * 255))

    def shade(self, fn):
        # fn(u, v) in 0..1 gives the pixel's colour directly.
        n = self.size
        for y in range(n):
            for x in range(n):
                self.px[y][x] = fn((x + 0.5) / n, (y + 0.5) / n)

    def png(self):
        return encode_png(self.size, self.size, b"".join(b"".join(struct.pack("4B", *p) for p in row) for row in self.px))


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def rounded(x0, y0, x1, y1, r):
    return lambda x, y: (rect(x0 + r, y0, x1 - r, y1)(x, y) or rect(x0, y0 + r, x1, y1 - r)(x, y) or
                         circle(x0 + r, y0 + r, r)(x, y) or circle(x1 - r, y0 + r, r)(x, y) or
                         circle(x0 + r, y1 - r, r)(x, y) or circle(x1 - r, y1 - r, r)(x, y))


def bar(x0, y0, x1, y1, w):
    """A thick line from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def poly(points):
    def inside(x, y):
        c = False
        n = len(points)
        for i in range(n):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                c = not c
        return c
    return inside


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def rotated(shape, degrees, cx=48, cy=48):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return lambda x, y: shape(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def encode_png(width, height, rgba):
    """An 8-bit RGBA PNG of width x height pixels, given as rows of bytes, top row first."""
    stride = width * 4
    raw = b"".join(b"\0" + rgba[y * stride:(y + 1) * stride] for y in range(height))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
