#!/usr/bin/env python3
"""Writes the boost and pick-up pictures under content/Menu/BoostIcons/ (64x64 PNG): a round badge in
the power's colour with a simple white sign, so each icon reads at HUD size; and the looks of the sound
toggles under content/Menu/SoundIcons/ (on: coloured, off: grey and struck through). Re-run after
editing."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Menu", "BoostIcons")
SOUND_OUT = os.path.join(ROOT, "content", "Menu", "SoundIcons")
N = 64

# name: (badge colour, sign)
ICONS = {
    "Boost_None": ((0.45, 0.45, 0.5), "dot"),
    "Boost_SoulBonus": ((0.95, 0.75, 0.2), "diamond"),
    "Boost_ScoreBonus": ((0.9, 0.4, 0.2), "star"),
    "Boost_Shield": ((0.25, 0.55, 0.95), "shield"),
    "Boost_Magnet": ((0.85, 0.2, 0.3), "magnet"),
    "Boost_InviRun": ((0.55, 0.3, 0.9), "arrow"),
    "Boost_Recharge": ((0.2, 0.75, 0.45), "bolt"),
    "Boost_SpeedDrop": ((0.3, 0.7, 0.85), "down"),
    "PickUp_Magnet": ((0.85, 0.2, 0.3), "magnet"),
    "PickUp_Shield": ((0.25, 0.55, 0.95), "shield"),
    "PickUp_SuperRun": ((0.55, 0.3, 0.9), "arrow"),
    "PickUp_BoostBonus": ((0.2, 0.75, 0.45), "bolt"),
    "PicjUp_SoulCoin_lv1": ((0.95, 0.75, 0.2), "diamond"),  # the soul-value row names it so
    "PickUp_Multiplier": ((0.9, 0.4, 0.2), "star"),
    "PickUp_Gem": ((0.25, 0.8, 0.95), "diamond"),
}

OFF = (0.42, 0.42, 0.47)
SOUND_ICONS = {
    "Music_On": ((0.55, 0.3, 0.9), "note"),
    "Music_Off": (OFF, "note_off"),
    "Sound_On": ((0.2, 0.62, 0.85), "speaker"),
    "Sound_Off": (OFF, "speaker_off"),
}


def inside(sign, x, y):
    """(x, y) in -1..1, y up: is the point part of the white sign?"""
    r = math.hypot(x, y)
    if sign == "dot":
        return r < 0.25
    if sign == "diamond":
        return abs(x) + abs(y) < 0.55
    if sign == "star":
        a = math.atan2(y, x)
        return r < 0.28 + 0.28 * (0.5 + 0.5 * math.cos(5 * (a - math.pi / 2)))
    if sign == "shield":
        return abs(x) < 0.45 and -0.55 < y < 0.45 and (y > -0.05 or abs(x) < 0.45 * (y + 0.55) / 0.5)
    if sign == "magnet":
        return (0.25 < r < 0.5 and y > -0.1) or (0.25 < abs(x) < 0.5 and -0.5 < y <= -0.1)
    if sign == "arrow":
        return (abs(y) < 0.14 and -0.5 < x < 0.15) or (0.1 <= x < 0.55 and abs(y) < 0.5 - (x - 0.05))
    if sign == "bolt":
        return (abs(x - y * 0.4) < 0.14 and abs(y) < 0.55) or (abs(y) < 0.09 and abs(x) < 0.3)
    if sign.endswith("_off"):
        return abs(x + y) < 0.09 * 1.414 and abs(x) < 0.6 or inside(sign[:-4], x, y)
    if sign == "note":  # an eighth note: head, stem, flag
        head = ((x + 0.12) / 0.2) ** 2 + ((y + 0.33) / 0.14) ** 2 < 1
        stem = 0.0 < x < 0.08 and -0.33 < y < 0.5
        flag = 0.08 <= x < 0.32 and 0.5 - 0.9 * (x - 0.08) - 0.14 < y < 0.5 - 0.9 * (x - 0.08) + 0.02
        return head or stem or flag
    if sign == "speaker":  # a box, its cone, two waves
        box = -0.5 < x < -0.28 and abs(y) < 0.16
        cone = -0.28 <= x < 0.02 and abs(y) < 0.16 + (x + 0.28) * 1.1
        wave = any(abs(math.hypot(x + 0.05, y) - w) < 0.045 and x > 0.12 and abs(y) < 0.8 * (x + 0.05)
                   for w in (0.28, 0.45))
        return box or cone or wave
    if sign == "down":
        return (abs(x) < 0.14 and -0.15 < y < 0.5) or (-0.55 < y <= -0.1 and abs(x) < 0.5 + (y + 0.1))
    return False


def pixels(colour, sign):
    rows = []
    for py in range(N):
        row = bytearray([0])  # filter: none
        for px in range(N):
            x = (px + 0.5) / N * 2 - 1
            y = 1 - (py + 0.5) / N * 2
            r = math.hypot(x, y)
            if r > 0.95:
                row += bytes((0, 0, 0, 0))
            elif inside(sign, x, y):
                row += bytes((255, 255, 255, 255))
            else:
                shade = 1.0 - 0.25 * r  # lighter in the middle
                rim = 0.7 if r > 0.85 else 1.0
                row += bytes(int(255 * min(1, c * shade * rim)) for c in colour) + b"\xff"
        rows.append(bytes(row))
    return b"".join(rows)


def main():
    for name, (colour, sign) in ICONS.items():
        parts.write_png(os.path.join(OUT, name + ".png"), N, N, pixels(colour, sign))
    for name, (colour, sign) in SOUND_ICONS.items():
        parts.write_png(os.path.join(SOUND_OUT, name + ".png"), N, N, pixels(colour, sign))
    print("wrote %d icons" % (len(ICONS) + len(SOUND_ICONS)))


if __name__ == "__main__":
    main()
