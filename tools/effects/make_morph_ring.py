#!/usr/bin/env python3
"""Writes the morph ring mesh content/Effects/MorphRing.json: a flat band in the local XZ plane (the
ring spins about its local y), glowing at the inner edge and fading out at the outer one, with both
faces so it shows from either side. Run from anywhere: python3 tools/effects/make_morph_ring.py"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Effects", "MorphRing.json")

SEGMENTS = 48
INNER, OUTER = 0.13, 0.17  # a human runner is 0.16 tall; the ring passes around it
# Runes: every third segment's outer edge reaches further out, so the spin can be seen.
SPIKE = 0.02


def main():
    verts, uv, colors, tris = [], [], [], []
    for i in range(SEGMENTS + 1):
        a = 2 * math.pi * i / SEGMENTS
        c, s = math.cos(a), math.sin(a)
        outer = OUTER + (SPIKE if i % 3 == 0 else 0)
        verts += [[round(INNER * c, 5), 0, round(INNER * s, 5)], [round(outer * c, 5), 0, round(outer * s, 5)]]
        u = i / SEGMENTS
        uv += [[u, 0], [u, 1]]
        colors += [[0.75, 1.0, 0.95, 1.0], [0.35, 0.6, 1.0, 0.0]]
    for i in range(SEGMENTS):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        tris += [a, c, b, b, c, d]  # upper face
        tris += [a, b, c, b, d, c]  # lower face
    mesh = {"comment": "written by tools/effects/make_morph_ring.py", "vertices": verts, "uv": uv,
            "colors": colors, "triangles": tris}
    parts.write_json(OUT, mesh, compact=True)
    print("wrote", OUT)


if __name__ == "__main__":
    main()
