#!/usr/bin/env python3
"""Draws the pictures of the gameplay screen's controls as PNG files, with the standard library.

    data/media/ui/station_open.png     a rite station of the map that can be chosen
    data/media/ui/station_locked.png   a station still locked, with a padlock in its corner
    data/media/ui/star.png             a star of a rite's row (white; the image tints it)
    data/media/ui/camera_follow.png    the camera button's icon for the view behind the pilgrim
    data/media/ui/camera_free.png      its icon for the free view (white; tinted)

The stations are drawn at twice the size they take on the 1920x1080 canvas (400x140), so that
they stay sharp on a phone held sideways; their colours are those of docs/ui-style.md. Every
shape is drawn from its distance field, so edges are smooth without a drawing library, and the
same script gives the same bytes.
"""

import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "data/media/ui"

WHITE = (0xFF, 0xFF, 0xFF)
PRIMARY = (0x0E, 0x5E, 0x47)
BACKGROUND = (0xF4, 0xEF, 0xE4)
OUTLINE = (0xB9, 0xAE, 0x99)
MUTED_INK = (0x4A, 0x55, 0x5C)


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) floats 0..1, straight alpha."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes(max(0, min(255, round(v * 255))) for v in (r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def coverage(distance):
    """Share of a pixel inside a shape whose edge is `distance` pixels away (negative inside)."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_box(x, y, cx, cy, half_w, half_h, radius):
    qx = abs(x - cx) - half_w + radius
    qy = abs(y - cy) - half_h + radius
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def segment(x, y, ax, ay, bx, by, half_width):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - half_width


def polygon(x, y, points):
    """Signed distance to a simple polygon."""
    d = float("inf")
    inside = False
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        d = min(d, segment(x, y, ax, ay, bx, by, 0.0))
        if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def over(dst, colour, alpha):
    """`colour` at `alpha` over the straight-alpha pixel `dst`."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a == 0:
        return (0.0, 0.0, 0.0, 0.0)
    mix = [(c / 255 * alpha + d * a * (1 - alpha)) / out_a for c, d in zip(colour, (r, g, b))]
    return (mix[0], mix[1], mix[2], out_a)


def draw(width, height, layers):
    """layers: (colour, distance(x, y)) drawn in order over a clear picture."""
    rows = []
    for j in range(height):
        y = j + 0.5
        row = []
        for i in range(width):
            x = i + 0.5
            pixel = (0.0, 0.0, 0.0, 0.0)
            for colour, shape in layers:
                cover = coverage(shape(x, y))
                if cover > 0:
                    pixel = over(pixel, colour, cover)
            row.append(pixel)
        rows.append(row)
    return rows


def station(fill, edge, edge_width, padlock):
    w, h, radius = 800, 280, 56
    cx, cy = w / 2, h / 2
    layers = [
        (edge, lambda x, y: rounded_box(x, y, cx, cy, w / 2 - 1, h / 2 - 1, radius)),
        (fill, lambda x, y: rounded_box(x, y, cx, cy, w / 2 - 1 - edge_width, h / 2 - 1 - edge_width,
                                        radius - edge_width)),
    ]
    if padlock:
        # In the top corner, clear of a centred caption: a shackle over a body.
        px, py = w - 64, 64
        layers += [
            (MUTED_INK, lambda x, y: abs(math.hypot(x - px, y - (py - 4)) - 15) - 4.5
             if y < py - 4 else segment(x, y, px - 15, py - 4, px - 15, py + 8, 4.5)
             if x < px else segment(x, y, px + 15, py - 4, px + 15, py + 8, 4.5)),
            (MUTED_INK, lambda x, y: rounded_box(x, y, px, py + 20, 26, 20, 6)),
        ]
    return draw(w, h, layers)


def star(size):
    c = size / 2
    points = []
    for k in range(10):
        r = size * (0.47 if k % 2 == 0 else 0.19)
        a = -math.pi / 2 + k * math.pi / 5
        points.append((c + r * math.cos(a), c + 0.04 * size + r * math.sin(a)))
    return draw(size, size, [(WHITE, lambda x, y: polygon(x, y, points) - 1.5)])


def camera_follow(size):
    # The pilgrim seen from behind, with the view's frame corners around him.
    s = size / 96
    corners = []
    for (ax, ay, bx, by) in [(10, 10, 30, 10), (10, 10, 10, 30), (86, 10, 66, 10), (86, 10, 86, 30),
                             (10, 86, 30, 86), (10, 86, 10, 66), (86, 86, 66, 86), (86, 86, 86, 66)]:
        corners.append((WHITE, lambda x, y, a=(ax, ay, bx, by): segment(x, y, a[0] * s, a[1] * s, a[2] * s, a[3] * s,
                                                                         3.5 * s)))
    head = (WHITE, lambda x, y: math.hypot(x - 48 * s, y - 34 * s) - 11 * s)
    body = (WHITE, lambda x, y: rounded_box(x, y, 48 * s, 68 * s, 19 * s, 18 * s, 14 * s))
    return draw(size, size, corners + [head, body])


def camera_free(size):
    # Four arrows out of a centre: the view goes where the user drags it.
    s = size / 96
    layers = [(WHITE, lambda x, y: math.hypot(x - 48 * s, y - 48 * s) - 7 * s)]
    for dx, dy in [(1, 0), (-1, 0), (0, 1), (0, -1)]:
        tip = (48 + 38 * dx, 48 + 38 * dy)
        base = (48 + 16 * dx, 48 + 16 * dy)
        wing = [(tip[0] * s, tip[1] * s),
                ((48 + 24 * dx - 12 * dy) * s, (48 + 24 * dy - 12 * dx) * s),
                ((48 + 24 * dx + 12 * dy) * s, (48 + 24 * dy + 12 * dx) * s)]
        layers.append((WHITE, lambda x, y, a=base, b=tip: segment(x, y, a[0] * s, a[1] * s, b[0] * s, b[1] * s,
                                                                   3.5 * s)))
        layers.append((WHITE, lambda x, y, w=wing: polygon(x, y, w)))
    return draw(size, size, layers)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pictures = {
        "station_open.png": (800, 280, station(WHITE, PRIMARY, 5, False)),
        "station_locked.png": (800, 280, station(BACKGROUND, OUTLINE, 4, True)),
        "star.png": (96, 96, star(96)),
        "camera_follow.png": (96, 96, camera_follow(96)),
        "camera_free.png": (96, 96, camera_free(96)),
    }
    for name, (w, h, pixels) in pictures.items():
        write_png(OUT / name, w, h, pixels)
        print("wrote", (OUT / name).relative_to(ROOT))


if __name__ == "__main__":
    main()
