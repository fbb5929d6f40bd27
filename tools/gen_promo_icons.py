#!/usr/bin/env python3
"""Draws the icons of the studio's games that the shipped promotion descriptors list.

Each icon is a rounded square with a vertical gradient and a simple emblem, written as a PNG with
nothing but zlib. Run it again after changing a design; the PNGs are committed under
assets/promo/icons.

    tools/gen_promo_icons.py [DIR | --out DIR]   writes the icons (default assets/promo/icons)
    tools/gen_promo_icons.py --check             writes nothing; fails when an icon is not what
                                                 this file draws (run by ctest)
"""
import math
import os
import struct
import sys
import zlib

sys.dont_write_bytecode = True  # nothing cached beside the sources

from generated_files import GeneratedFiles  # noqa: E402

SIZE = 96


def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    return data


def rounded(x, y, r):
    cx = min(max(x, r), SIZE - 1 - r)
    cy = min(max(y, r), SIZE - 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def emblem(kind, x, y):
    u, v = (x - SIZE / 2) / (SIZE / 2), (y - SIZE / 2) / (SIZE / 2)
    if kind == "skyline":  # rooftops
        heights = [0.2, 0.5, 0.1, 0.65, 0.35]
        col = min(int((u + 1) / 2 * 5), 4)
        return v > 0.55 - heights[col] and v < 0.75 and abs(u) < 0.8
    if kind == "peak":  # a mountain
        return v > -0.55 + abs(u) * 1.2 and v < 0.6
    if kind == "wall":  # bricks
        if abs(u) > 0.7 or abs(v) > 0.6:
            return False
        row = int((v + 0.6) / 0.3)
        off = 0.2 if row % 2 else 0.0
        return ((u + 0.7 + off) % 0.4) > 0.05 and ((v + 0.6) % 0.3) > 0.05
    if kind == "glider":  # a wing
        return abs(v + 0.3 * abs(u) - 0.1) < 0.12 and abs(u) < 0.75
    if kind == "runner":  # a figure mid-stride: head and body
        head = (u - 0.1) ** 2 + (v + 0.45) ** 2 < 0.03
        body = abs(u - 0.05 + v * 0.25) < 0.08 and -0.3 < v < 0.25
        legs = abs(abs(u - 0.0) - (v - 0.2) * 0.8) < 0.08 and 0.2 < v < 0.65
        return head or body or legs
    return False


DESIGNS = [
    ("rooftop_runner", (255, 140, 60), (200, 50, 90), "skyline"),
    ("canyon_climb", (240, 190, 90), (170, 90, 40), "peak"),
    ("wall_jump", (90, 180, 255), (40, 70, 180), "wall"),
    ("sky_glide", (120, 230, 200), (30, 130, 160), "glider"),
    ("parkour_course", (130, 220, 90), (40, 140, 60), "runner"),
]


def main(argv):
    icons = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "promo",
                         "icons")
    # The folder may also be given alone, as the first argument.
    if len(argv) > 1 and not argv[1].startswith("--"):
        icons = argv[1]
    out = GeneratedFiles.from_argv(argv, icons)
    for name, top, bottom, kind in DESIGNS:
        rows = []
        for y in range(SIZE):
            row = []
            base = mix(top, bottom, y / (SIZE - 1))
            for x in range(SIZE):
                if not rounded(x, y, 18):
                    row += [0, 0, 0, 0]
                elif emblem(kind, x, y):
                    row += [255, 255, 255, 255]
                else:
                    row += list(base) + [255]
            rows.append(row)
        out.put(name + ".png", png(rows))
    return out.finish("tools/gen_promo_icons.py")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
