#!/usr/bin/env python3
"""Draws the application image (app.png, 1024 x 1024) and the maker's logo (logo.png,
128 x 128) beside this script. Run it by hand after changing the design and commit the
PNG files; the build only embeds them.

Shapes are signed distance fields, so one sample per pixel gives clean anti-aliased
edges without supersampling. Only the standard library is used.
"""

import math
import os
import struct
import sys
import zlib


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def coverage(d):
    """Pixel coverage of a shape from its signed distance (negative inside)."""
    return clamp01(0.5 - d)


def soft(d, blur):
    """Coverage with a blurred edge of the given width, for shadows and glows."""
    return clamp01(0.5 - d / blur)


def rounded_rect(x, y, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def polygon(x, y, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[i - 1]
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > y) != (by > y) and x < ax + (bx - ax) * (y - ay) / (by - ay):
            inside = not inside
    return -d if inside else d


def polyline(x, y, pts):
    d = float("inf")
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
    return d


def lerp(a, b, t):
    return tuple(p + (q - p) * t for p, q in zip(a, b))


class Canvas:
    """Premultiplied RGBA floats, composited front over back."""

    def __init__(self, size):
        self.size = size
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(size * size)]

    def paint(self, box, shade):
        """shade(x, y) gives ((r, g, b), alpha) or None for each pixel centre in box."""
        x0, y0, x1, y1 = (max(0, min(self.size, int(v))) for v in box)
        for y in range(y0, y1):
            row = y * self.size
            for x in range(x0, x1):
                s = shade(x + 0.5, y + 0.5)
                if s is None:
                    continue
                (r, g, b), a = s
                if a <= 0.0:
                    continue
                p = self.px[row + x]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def write_png(self, path):
        raw = bytearray()
        for y in range(self.size):
            raw.append(0)
            for x in range(self.size):
                r, g, b, a = self.px[y * self.size + x]
                if a <= 0.0:
                    raw += b"\0\0\0\0"
                    continue
                raw += bytes(max(0, min(255, round(c / a))) for c in (r, g, b))
                raw.append(max(0, min(255, round(a * 255))))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", header))
            f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            f.write(chunk(b"IEND", b""))


def draw_app(path):
    """A pointer at rest above a gentle wave, on a blue tile."""
    n = 1024
    c = Canvas(n)
    tile = (72, 72, 952, 952, 210)

    def tile_shadow(x, y):
        d = rounded_rect(x, y - 14, *tile)
        return (10, 20, 50), 0.30 * soft(d, 44)

    c.paint((0, 0, n, n), tile_shadow)

    top, bottom = (104, 140, 238), (38, 70, 168)

    def tile_fill(x, y):
        d = rounded_rect(x, y, *tile)
        a = coverage(d)
        if a <= 0.0:
            return None
        t = clamp01((x * 0.35 + y - 72) / (880 * 1.35))
        col = lerp(top, bottom, t)
        # A faint light from the top edge gives the tile some depth.
        glow = clamp01(1.0 - (y - 72) / 380) * 0.10
        return lerp(col, (255, 255, 255), glow), a

    c.paint((60, 60, 964, 964), tile_fill)

    # The pointer, tip up and to the left, its outline grown by `round_by` to soften corners.
    round_by = 20
    ox, oy, k = 372, 214, 0.84
    arrow = [(0, 0), (0, 430), (104, 334), (176, 488), (240, 458), (168, 306), (306, 300)]
    arrow = [(ox + px * k, oy + py * k) for px, py in arrow]

    def pointer_shadow(x, y):
        d = polygon(x - 18, y - 28, arrow) - round_by
        return (12, 24, 70), 0.38 * soft(d, 46)

    def pointer(x, y):
        a = coverage(polygon(x, y, arrow) - round_by)
        if a <= 0.0:
            return None
        return lerp((255, 255, 255), (226, 234, 255), clamp01((y - oy) / 500)), a

    box = (ox - 120, oy - 120, ox + 460, oy + 640)
    c.paint(box, pointer_shadow)
    c.paint(box, pointer)

    # The gentle wave: one and a half periods of a sine below the pointer.
    wave = []
    for i in range(121):
        t = i / 120
        wave.append((282 + 460 * t, 790 + 32 * math.sin(t * 3 * math.pi)))
    width = 24

    def wave_stroke(x, y):
        a = coverage(polyline(x, y, wave) - width)
        if a <= 0.0:
            return None
        return (255, 255, 255), 0.78 * a

    c.paint((200, 720, 830, 880), wave_stroke)
    c.write_png(path)


def draw_logo(path):
    """The maker's mark: a ring with a short tail on a round teal badge."""
    n = 128
    c = Canvas(n)
    cx = cy = n / 2
    r = 60

    def badge(x, y):
        a = coverage(math.hypot(x - cx, y - cy) - r)
        if a <= 0.0:
            return None
        t = clamp01((x + y) / (2 * n))
        return lerp((46, 196, 170), (28, 104, 168), t), a

    ring_r, ring_w = 27, 9.5

    def ring(x, y):
        d = abs(math.hypot(x - cx, y - cy - 2) - ring_r) - ring_w
        tail = polyline(x, y, [(cx + 10, cy + 12), (cx + 33, cy + 35)]) - ring_w
        a = coverage(min(d, tail))
        if a <= 0.0:
            return None
        return (255, 255, 255), a

    c.paint((0, 0, n, n), badge)
    c.paint((0, 0, n, n), ring)
    c.write_png(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    which = sys.argv[1:] or ["app", "logo"]
    if "app" in which:
        draw_app(os.path.join(here, "app.png"))
    if "logo" in which:
        draw_logo(os.path.join(here, "logo.png"))


if __name__ == "__main__":
    main()
