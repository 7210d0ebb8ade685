#!/usr/bin/env python3
"""Writes the watermark stamped on shared pictures, "Share/Watermark" (content/Share/Watermark.png):
the game's name in light block letters on a soft dark plate, see-through around it. The game scales
it to the picture and blends it at 85 % of its alpha, so the plate only darkens the photo a little.

Run from the repository root after editing; the file it writes is not edited by hand.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
OUT = os.path.join(ROOT, "content", "Share", "Watermark.png")

# 5x7 letters, top row first.
GLYPHS = {
    "V": ["X...X", "X...X", "X...X", "X...X", "X...X", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
}
WORD = "VELDARO"
CELL = 3          # pixels per letter dot
PAD = 6           # plate margin around the word
W, H = 128, 36
LETTER = (255, 236, 190)
SHADOW = (40, 20, 60)
PLATE = (30, 18, 48)


def main():
    word_w = (len(WORD) * 6 - 1) * CELL
    x0 = (W - word_w) // 2
    y0 = (H - 7 * CELL) // 2
    px = [[(0, 0, 0, 0) for _ in range(W)] for _ in range(H)]
    # The plate: rounded corners, alpha 140 inside.
    r = 6
    for y in range(H):
        for x in range(W):
            dx = max(r - x, x - (W - 1 - r), 0)
            dy = max(r - y, y - (H - 1 - r), 0)
            if dx * dx + dy * dy <= r * r:
                px[y][x] = PLATE + (140,)
    dots = set()
    for i, ch in enumerate(WORD):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, c in enumerate(row):
                if c == "X":
                    for sy in range(CELL):
                        for sx in range(CELL):
                            dots.add((x0 + (i * 6 + gx) * CELL + sx, y0 + gy * CELL + sy))
    for (x, y) in dots:  # a shadow one pixel down and right, then the letters
        if (x + 1, y + 1) not in dots and x + 1 < W and y + 1 < H:
            px[y + 1][x + 1] = SHADOW + (230,)
    for (x, y) in dots:
        px[y][x] = LETTER + (255,)
    raw = bytearray()
    for row in px:
        raw.append(0)
        for p in row:
            raw.extend(p)
    parts.write_png(OUT, W, H, raw)


if __name__ == "__main__":
    main()
