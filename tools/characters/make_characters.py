#!/usr/bin/env python3
"""Writes the characters: the roster template content/CharacterManifest.json, every model under
content/Characters/ (normal and beast form of each roster entry, and the golem), their clips under
content/Characters/Models/<model>/Clips/ and one material per model under
content/Characters/Materials/. Run from anywhere: python3 tools/characters/make_characters.py
(the avatars come from tools/characters/make_avatars.sh, which renders these models).

Models face +z with the feet at y = 0; a human is about 0.16 tall (one jump height), a beast about
a third bigger. Bone names carry the anchor names the effects look for: the chest and both hands
of a human ("Base HumanSpine4", "Base HumanLDigit11", "Base HumanRDigit11"), the chest and two
feet (or tail bones) of a beast, one naming scheme per beast.
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

from bodies import biped, biped_names, numbered_names, quadruped, quad_names  # noqa: E402
from clips import biped_clips, golem_clips, quad_clips  # noqa: E402
from shapes import box, cone, orb, taper, wedge  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
CHARS = os.path.join(CONTENT, "Characters")

HUMAN = biped_names("Base Human")
GOLEM = biped_names("Golem")
BIGFOOT = numbered_names("bigfoot-bones-", {
    "root": 36, "pelvis": 38, "spine1": 39, "spine2": 40, "spine3": 50, "chest": 41, "neck": 42, "head": 43,
    "l_clav": 51, "l_upper": 52, "l_fore": 53, "l_hand": 54, "l_digit": 55, "r_clav": 56, "r_upper": 57,
    "r_fore": 58, "r_hand": 59, "r_digit": 60, "l_thigh": 46, "l_calf": 47, "l_foot": 49, "l_toe": 48,
    "r_thigh": 37, "r_calf": 44, "r_foot": 45, "r_toe": 61})
# Lion: numbered four-legged bones; 45 chest, 13 left rear foot, 37 right rear foot.
LION = {k: "lion-bones-%d" % n for k, n in {
    "root": 1, "pelvis": 2, "spine1": 3, "spine2": 4, "chest": 45, "neck": 46, "head": 47, "jaw": 48,
    "l_upper": 20, "l_fore": 21, "l_hand": 22, "r_upper": 30, "r_fore": 31, "r_hand": 32, "l_thigh": 10,
    "l_calf": 11, "l_foot": 12, "l_digit": 13, "r_thigh": 34, "r_calf": 35, "r_foot": 36, "r_digit": 37,
    "tail1": 5, "tail2": 6, "tail3": 7, "tail4": 8, "tail5": 9}.items()}
HORSE = quad_names("Horse001", {"l_digit": "Horse001LRearHoof", "r_digit": "Horse001RRearHoof",
                                "l_hand": "Horse001LFrontHoof", "r_hand": "Horse001RFrontHoof"})


def grey(v):
    return (v, v, v)


# ---------------------------------------------------------------- extras: what makes each one itself
def wolf_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    hood = (0.33, 0.4, 0.52)
    m.part(b["head"], "Hood", taper((hw * 1.18, h * 0.9), (hw * 0.95, h * 0.75), h * 0.45, hood), (0, h * 0.92, -h * 0.12))
    m.part(b["head"], "HoodBack", box((hw * 1.15, h * 0.9, h * 0.3), hood), (0, h * 0.5, -h * 0.5))
    for sx in (-1, 1):
        m.part(b["head"], "Ear" + ("L" if sx < 0 else "R"), cone(h * 0.2, h * 0.45, hood, 4),
               (sx * hw * 0.32, h * 1.25, -h * 0.05), (0, 0, -sx * 12))
    m.part(b["chest"], "Cape", taper((d["shoulder_w"] * 1.05, 0.006), (d["shoulder_w"] * 0.9, 0.006), d["torso"] * 0.9,
                                      hood), (0, -d["torso"] * 0.28, -d["depth"] * 0.6), (-8, 0, 0))
    m.part(b["chest"], "Strap", box((0.006, d["torso"] * 0.5, d["depth"] * 1.08), (0.45, 0.3, 0.18)),
           (0, -d["torso"] * 0.02, 0), (0, 0, 35))


def panda_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    for sx in (-1, 1):
        m.part(b["head"], "Ear" + ("L" if sx < 0 else "R"), orb((h * 0.32, h * 0.32, h * 0.14), grey(0.1)),
               (sx * hw * 0.42, h * 0.98, 0))
        m.part(b["head"], "Patch" + ("L" if sx < 0 else "R"), box((h * 0.26, h * 0.22, 0.004), grey(0.1)),
               (sx * hw * 0.22, h * 0.55, h * 0.44))
    m.part(b["head"], "Muzzle", box((h * 0.36, h * 0.22, h * 0.12), grey(0.92)), (0, h * 0.32, h * 0.46))
    m.part(b["spine1"], "Sash", box((d["hip_w"] * 1.3, d["torso"] * 0.1, d["depth"] * 1.3), (0.75, 0.2, 0.15)),
           (0, d["torso"] * 0.05, 0))


def ember_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    for i, (x, hh, col) in enumerate(((-0.3, 0.7, (0.95, 0.35, 0.05)), (0, 1.0, (1.0, 0.6, 0.1)),
                                      (0.3, 0.75, (0.95, 0.35, 0.05)), (0, 0.55, (1.0, 0.85, 0.3)))):
        m.part(b["head"], "Flame%d" % i, cone(h * 0.22, h * hh, col, 5),
               (x * hw, h * (1.0 + hh * 0.4), -h * 0.12 - 0.003 * i), (-20, 0, -x * 40))
    m.part(b["pelvis"], "Sash", wedge((d["hip_w"] * 0.5, d["torso"] * 0.5, 0.006), (1.0, 0.7, 0.15)),
           (0, -d["torso"] * 0.2, d["depth"] * 0.55), (0, 0, 0))
    for sx in (-1, 1):
        m.part(b["l_fore" if sx < 0 else "r_fore"], "Band", box((0.02, 0.006, 0.02), (1.0, 0.75, 0.2)), (0, -0.02, 0))


def tundra_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    ice = (0.55, 0.8, 0.95)
    m.part(b["head"], "Helmet", taper((hw * 1.1, h * 1.05), (hw * 0.8, h * 0.75), h * 0.5, grey(0.75)),
           (0, h * 0.9, 0))
    for sx in (-1, 1):
        m.part(b["head"], "Horn" + ("L" if sx < 0 else "R"), cone(h * 0.12, h * 0.7, (0.92, 0.88, 0.75), 5, "x"
                                                                 if sx > 0 else "-x"),
               (sx * hw * 0.75, h * 1.05, 0), (0, 0, sx * 35))
        m.part(b["l_clav" if sx < 0 else "r_clav"], "Pad", taper((0.045, 0.045), (0.03, 0.03), 0.02, ice),
               (sx * d["shoulder_w"] * 0.38, 0.006, 0))
    m.part(b["spine1"], "FurSkirt", taper((d["hip_w"] * 1.35, d["depth"] * 1.35), (d["hip_w"] * 1.05, d["depth"] * 1.1),
                                           d["torso"] * 0.3, grey(0.93)), (0, -d["torso"] * 0.02, 0))


def sable_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    gold = (0.95, 0.75, 0.25)
    for i in range(5):
        x = (i - 2) * hw * 0.2
        m.part(b["head"], "Crown%d" % i, cone(h * 0.08, h * (0.35 if i % 2 == 0 else 0.25), gold, 4),
               (x, h * 1.08, 0))
    m.part(b["head"], "Mask", box((hw * 0.95, h * 0.2, 0.004), gold), (0, h * 0.56, h * 0.455))
    m.part(b["pelvis"], "CoatTail", taper((d["hip_w"] * 1.0, 0.006), (d["hip_w"] * 1.1, 0.006), 0.07,
                                           (0.35, 0.15, 0.45)), (0, -0.045, -d["depth"] * 0.55), (-12, 0, 0))
    m.part(b["chest"], "Collar", taper((d["shoulder_w"] * 1.05, d["depth"] * 1.2), (d["shoulder_w"] * 0.7,
                                                                                   d["depth"] * 1.0), 0.015, gold),
           (0, d["torso"] * 0.22, 0))


def ghoul_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    rag = (0.4, 0.32, 0.22)
    for i, sx in enumerate((-1, 0, 1)):
        m.part(b["spine1"], "Rag%d" % i, wedge((d["hip_w"] * 0.35, 0.05, 0.006), rag),
               (sx * d["hip_w"] * 0.3, -d["torso"] * 0.12, d["depth"] * 0.5), (0, 0, sx * 8))
    m.part(b["head"], "Jaw", box((hw * 0.7, h * 0.18, h * 0.7), (0.55, 0.68, 0.45)), (0, h * 0.05, h * 0.1))
    m.part(b["chest"], "Hump", orb((d["shoulder_w"] * 0.7, d["torso"] * 0.35, d["depth"] * 0.7), (0.42, 0.35, 0.25)),
           (0, d["torso"] * 0.15, -d["depth"] * 0.45))


def rhino_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    plate = (0.42, 0.45, 0.5)
    bolt = (1.0, 0.85, 0.15)
    m.part(b["head"], "Helm", taper((hw * 1.12, h * 1.1), (hw * 0.95, h * 0.95), h * 0.6, plate), (0, h * 0.75, 0))
    m.part(b["head"], "Horn", cone(h * 0.14, h * 0.55, (0.9, 0.88, 0.8), 5, "z"), (0, h * 0.72, h * 0.72), (-35, 0, 0))
    m.part(b["chest"], "Bolt", wedge((0.012, d["torso"] * 0.35, 0.004), bolt), (0, d["torso"] * 0.05, d["depth"] * 0.5),
           (0, 0, 25))
    for sx in (-1, 1):
        m.part(b["l_clav" if sx < 0 else "r_clav"], "Pauldron", orb((0.05, 0.035, 0.05), plate),
               (sx * d["shoulder_w"] * 0.4, 0.008, 0))


def zirivizo_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    for sx, col in ((-1, (0.95, 0.35, 0.6)), (1, (0.15, 0.75, 0.7))):
        m.part(b["head"], "Hat" + ("L" if sx < 0 else "R"), cone(h * 0.28, h * 0.9, col, 5, "x" if sx > 0 else "-x"),
               (sx * hw * 0.55, h * 1.2, 0), (0, 0, sx * 35))
        m.part(b["head"], "Bell" + ("L" if sx < 0 else "R"), orb((h * 0.16, h * 0.16, h * 0.16), (1.0, 0.85, 0.2)),
               (sx * hw * 0.98, h * 1.52, 0))
    m.part(b["chest"], "Ruff", taper((d["shoulder_w"] * 1.2, d["depth"] * 1.4), (d["shoulder_w"] * 0.5, d["depth"] * 0.8),
                                      0.012, (0.98, 0.95, 0.9)), (0, d["torso"] * 0.24, 0))


def demon_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    for sx in (-1, 1):
        m.part(b["head"], "Horn" + ("L" if sx < 0 else "R"), cone(h * 0.13, h * 0.75, (0.9, 0.85, 0.7), 5, "y"),
               (sx * hw * 0.4, h * 1.15, -h * 0.05), (-20, 0, -sx * 30))
        m.part(b["chest"], "Spike" + ("L" if sx < 0 else "R"), cone(0.01, 0.03, (0.2, 0.05, 0.05), 4, "y"),
               (sx * d["shoulder_w"] * 0.45, d["torso"] * 0.28, -0.01), (0, 0, -sx * 40))
    m.part(b["pelvis"], "Tail", cone(0.008, 0.09, (0.45, 0.08, 0.08), 4, "-z"), (0, -0.01, -d["depth"] * 0.9), (25, 0, 0))


def bigfoot_extras(m, b, d):
    h, hw = d["head"], d["head_w"]
    fur = grey(0.1)
    for i, (x, y) in enumerate(((-0.4, 0.35), (-0.15, 0.45), (0.15, 0.45), (0.4, 0.35), (0, 0.2))):
        m.part(b["chest"], "Spike%d" % i, cone(0.012, 0.04, fur, 4), (x * d["shoulder_w"], d["torso"] * y, -d["depth"] * 0.45),
               (-40, 0, -x * 60))
    for side in ("l", "r"):
        for k in (-1, 0, 1):
            m.part(b[side + "_hand"], "Claw%d" % (k + 1), cone(0.003, 0.014, grey(0.92), 3, "-y"),
                   (k * 0.006, -0.016, 0.004))
    m.part(b["head"], "Brow", box((hw * 0.95, h * 0.12, h * 0.2), fur), (0, h * 0.7, h * 0.42))
    for sx in (-1, 1):
        m.part(b["head"], "Ear" + ("L" if sx < 0 else "R"), orb((h * 0.3, h * 0.3, h * 0.14), grey(0.08)),
               (sx * hw * 0.45, h * 0.95, 0))
        m.part(b["head"], "Patch" + ("L" if sx < 0 else "R"), box((h * 0.24, h * 0.2, 0.004), grey(0.08)),
               (sx * hw * 0.22, h * 0.56, h * 0.44))
    m.part(b["head"], "Muzzle", box((h * 0.4, h * 0.24, h * 0.14), grey(0.95)), (0, h * 0.3, h * 0.46))
    m.part(b["chest"], "Shag", orb((d["shoulder_w"] * 1.1, d["torso"] * 0.45, d["depth"] * 1.25), grey(0.12)),
           (0, d["torso"] * 0.15, 0))


def dog_extras(m, b, d):
    hd = d["head"]
    for sx in (-1, 1):
        m.part(b["head"], "Ear" + ("L" if sx < 0 else "R"), cone(hd * 0.18, hd * 0.45, (0.42, 0.44, 0.5), 4),
               (sx * hd * 0.28, hd * 0.7, hd * 0.05))
    m.part(b["chest"], "Ruff", orb((d["width"] * 1.3, d["depth"] * 1.2, 0.05), (0.72, 0.74, 0.78)), (0, 0, 0.03))


def panther_extras(m, b, d):
    hd = d["head"]
    glow = (1.0, 0.45, 0.05)
    for sx in (-1, 1):
        m.part(b["head"], "Ear" + ("L" if sx < 0 else "R"), cone(hd * 0.16, hd * 0.3, (0.12, 0.06, 0.06), 3),
               (sx * hd * 0.3, hd * 0.62, 0))
    for i, key in enumerate(("pelvis", "spine1", "spine2", "chest")):
        for j, z in enumerate((-0.015, 0.02)):
            m.part(b[key], "Stripe%d%d" % (i, j), box((d["width"] * 1.08, d["depth"] * 0.75, 0.006), glow),
                   (0, d["depth"] * 0.15, z + (0.03 if key != "pelvis" else 0)))
    for i in (2, 4):
        m.part(b["tail%d" % i], "TailRing%d" % i, box((0.013, 0.013, 0.008), glow), (0, 0, -0.015))


def horse_extras(m, b, d):
    hd = d["head"]
    antler = (0.85, 0.92, 1.0)
    for sx in (-1, 1):
        m.part(b["head"], "Antler" + ("L" if sx < 0 else "R"), cone(hd * 0.09, hd * 0.9, antler, 4),
               (sx * hd * 0.3, hd * 0.95, 0), (-15, 0, -sx * 30))
        m.part(b["head"], "Tine" + ("L" if sx < 0 else "R"), cone(hd * 0.07, hd * 0.5, antler, 4),
               (sx * hd * 0.5, hd * 1.05, hd * 0.15), (20, 0, -sx * 55))
    m.part(b["neck"], "Mane", box((0.01, d["neck"] * 1.3, 0.03), (0.5, 0.75, 0.95)), (0, d["neck"] * 0.5, 0), (45, 0, 0))


def lion_extras(m, b, d):
    hd = d["head"]
    mane = (0.4, 0.15, 0.35)
    m.part(b["head"], "Mane", orb((hd * 1.7, hd * 1.6, hd * 0.9), mane, 3, 8), (0, hd * 0.2, 0))
    m.part(b["neck"], "ManeBack", orb((d["width"] * 1.2, d["depth"] * 1.2, d["neck"] * 1.8), mane), (0, d["neck"] * 0.3, 0))
    m.part(b["tail5"], "Tuft", orb((0.02, 0.02, 0.03), mane), (0, 0, -0.025))


def cat_extras(m, b, d):
    hd = d["head"]
    bolt = (1.0, 0.85, 0.15)
    m.part(b["head"], "Horn", cone(hd * 0.16, hd * 0.7, (0.9, 0.88, 0.8), 5, "y"), (0, hd * 0.55, hd * 0.95), (40, 0, 0))
    m.part(b["head"], "Horn2", cone(hd * 0.1, hd * 0.35, (0.9, 0.88, 0.8), 5, "y"), (0, hd * 0.5, hd * 0.55), (25, 0, 0))
    for i, key in enumerate(("pelvis", "spine1", "spine2", "chest")):
        m.part(b[key], "Plate%d" % i, cone(0.022, 0.03, (0.3, 0.33, 0.38), 4), (0, d["depth"] * 0.6, 0.01))
        m.part(b[key], "Bolt%d" % i, box((d["width"] * 1.05, 0.008, 0.006), bolt), (0, 0.0, 0.02))
    for i in (3, 4):
        m.part(b["tail%d" % i], "Spike%d" % i, cone(0.008, 0.02, bolt, 4), (0, 0.01, -0.01))


def golem_extras(m, b, d):
    moss = (0.3, 0.45, 0.22)
    glow = (0.3, 0.95, 1.0)
    m.part(b["chest"], "Core", orb((0.04, 0.04, 0.01), glow), (0, d["torso"] * 0.1, d["depth"] * 0.5))
    m.part(b["chest"], "Moss", box((d["shoulder_w"] * 0.9, 0.01, d["depth"] * 0.8), moss), (0, d["torso"] * 0.33, 0))
    for sx in (-1, 1):
        m.part(b["l_clav" if sx < 0 else "r_clav"], "Boulder", orb((0.08, 0.06, 0.08), (0.45, 0.42, 0.4)),
               (sx * d["shoulder_w"] * 0.42, 0.01, 0))
        m.part(b["l_hand" if sx < 0 else "r_hand"], "Fist", orb((0.055, 0.05, 0.055), (0.4, 0.38, 0.36)), (0, -0.02, 0))


# ---------------------------------------------------------------- the roster
def human(height=1.0, build=1.0, legs=1.0, head=1.0, **kw):
    """Biped proportions around a 0.16-tall figure."""
    p = {"thigh": 0.036 * height * legs, "calf": 0.034 * height * legs, "torso": 0.05 * height,
         "hip_w": 0.034 * build, "shoulder_w": 0.046 * build, "depth": 0.022 * build, "head": 0.026 * head,
         "upper_arm": 0.03 * height, "fore_arm": 0.028 * height, "limb": 0.013 * build ** 0.7}
    p.update(kw)
    return p


def beast4(length, width, depth, front, rear, head, neck, **kw):
    p = {"length": length, "width": width, "depth": depth, "front_leg": front, "rear_leg": rear, "head": head,
         "neck": neck}
    p.update(kw)
    return p


RUN = {"period": 0.6, "stride": 40, "arm": 45, "lean": 12, "bounce": 0.005, "knee": 75}


def style(**kw):
    s = dict(RUN)
    s.update(kw)
    return s


# name, ios name, power, slots, sound group, fx colour, fx scale, price, price type, free, human, beast
ROSTER = [
    dict(name="Wolf", ios="Wolf_iOS", power=4, slots=2, sound=0, fx=(0.45, 0.75, 1.0), fxs=1.0, price=0, kind=0,
         free=True,
         body=human(colours={"skin": (0.87, 0.7, 0.56), "top": (0.3, 0.36, 0.48), "bottom": (0.22, 0.23, 0.28),
                             "shoes": (0.3, 0.2, 0.12), "hair": (0.25, 0.2, 0.17), "belt": (0.45, 0.3, 0.18),
                             "hands": (0.3, 0.22, 0.15)}),
         extras=wolf_extras, style=style(),
         beast=("Dog", "Dog", beast4(0.22, 0.06, 0.06, 0.1, 0.1, 0.05, 0.04, tail=[0.03, 0.03, 0.03, 0.025],
                                    colours={"body": (0.5, 0.53, 0.58), "belly": (0.82, 0.83, 0.85),
                                             "snout": (0.72, 0.73, 0.76), "tail": (0.45, 0.47, 0.52),
                                             "eyes": (0.4, 0.8, 1.0)}),
                dog_extras, style(period=0.5, stride=45, bounce=0.006, wag=15, tail_up=15))),
    dict(name="HeavyPanda", ios="HeavyPanda_iOS", power=3, slots=3, sound=1, fx=(0.9, 0.95, 1.0), fxs=1.35,
         price=15000, kind=0, free=False,
         body=human(height=0.92, build=1.45, legs=0.8, head=1.3, belly=1.35,
                    colours={"skin": (0.94, 0.94, 0.92), "top": (0.94, 0.94, 0.92), "bottom": (0.1, 0.1, 0.1),
                             "sleeve": (0.1, 0.1, 0.1), "fore": (0.1, 0.1, 0.1), "shoes": (0.1, 0.1, 0.1),
                             "hands": (0.1, 0.1, 0.1), "belt": (0.75, 0.2, 0.15)}),
         extras=panda_extras, style=style(period=0.72, stride=30, arm=30, lean=6, bounce=0.008, knee=55),
         beast=("Bigfoot", "Biped", human(height=1.45, build=2.0, legs=0.8, head=1.35, belly=1.3, upper_arm=0.056,
                                          fore_arm=0.052, hand=0.02,
                                          colours={"skin": (0.9, 0.9, 0.88), "top": (0.12, 0.12, 0.13),
                                                   "bottom": (0.1, 0.1, 0.11), "sleeve": (0.1, 0.1, 0.11),
                                                   "fore": (0.12, 0.12, 0.13), "hands": (0.2, 0.18, 0.18),
                                                   "shoes": (0.2, 0.18, 0.18), "eyes": (1.0, 0.2, 0.15),
                                                   "belt": (0.9, 0.9, 0.88)}),
                bigfoot_extras, style(period=0.8, stride=32, arm=40, lean=15, bounce=0.01, knee=50, hunch=10),
                BIGFOOT)),
    dict(name="Ember", ios="Ember_iOS", power=5, slots=2, sound=2, fx=(1.0, 0.5, 0.1), fxs=0.9, price=25000,
         kind=0, free=False,
         body=human(height=1.05, build=0.85, legs=1.2, head=0.95,
                    colours={"skin": (0.75, 0.5, 0.38), "top": (0.8, 0.15, 0.1), "bottom": (0.35, 0.08, 0.06),
                             "shoes": (0.2, 0.05, 0.03), "hair": (0.9, 0.35, 0.05), "belt": (1.0, 0.7, 0.15)}),
         extras=ember_extras, style=style(period=0.52, stride=50, arm=55, lean=16, knee=90),
         beast=("Panther", "Panther", beast4(0.24, 0.055, 0.055, 0.095, 0.1, 0.045, 0.035, tail=[0.035] * 5,
                                            tail_w=0.01,
                                            colours={"body": (0.3, 0.1, 0.08), "snout": (0.38, 0.14, 0.1),
                                                     "back": (0.24, 0.07, 0.06), "tail": (0.24, 0.07, 0.06),
                                                     "eyes": (1.0, 0.75, 0.2), "paws": (0.9, 0.35, 0.05)}),
                panther_extras, style(period=0.45, stride=55, bounce=0.005, wag=25, tail_up=-5))),
    dict(name="Tundra", ios="Tundra_iOS", power=1, slots=3, sound=3, fx=(0.6, 0.9, 1.0), fxs=1.15, price=40,
         kind=1, free=False,
         body=human(height=0.95, build=1.25, legs=0.9,
                    colours={"skin": (0.9, 0.75, 0.65), "top": (0.92, 0.94, 0.96), "bottom": (0.45, 0.6, 0.75),
                             "shoes": (0.35, 0.3, 0.28), "sleeve": (0.92, 0.94, 0.96), "hands": (0.55, 0.75, 0.9),
                             "belt": (0.35, 0.5, 0.7)}),
         extras=tundra_extras, style=style(period=0.64, stride=36, arm=38, lean=10, knee=65),
         beast=("IceStag", "Horse001", beast4(0.26, 0.06, 0.07, 0.14, 0.14, 0.055, 0.07, snout=0.9,
                                              tail=[0.02, 0.015], tail_w=0.012,
                                              colours={"body": (0.88, 0.93, 0.97), "legs": (0.7, 0.82, 0.92),
                                                       "lower": (0.55, 0.7, 0.85), "paws": (0.3, 0.35, 0.45),
                                                       "eyes": (0.2, 0.5, 0.9)}),
                horse_extras, style(period=0.55, stride=40, bounce=0.007, wag=8, tail_up=20), HORSE)),
    dict(name="Sable", ios="Sable_iOS", power=2, slots=2, sound=4, fx=(0.75, 0.45, 1.0), fxs=1.0, price=60,
         kind=1, free=False,
         body=human(height=1.12, build=0.82, legs=1.1, head=0.9, head_w=0.85,
                    colours={"skin": (0.6, 0.45, 0.4), "top": (0.35, 0.15, 0.45), "bottom": (0.15, 0.1, 0.2),
                             "shoes": (0.1, 0.08, 0.1), "hair": (0.08, 0.06, 0.1), "belt": (0.95, 0.75, 0.25),
                             "hands": (0.95, 0.9, 0.85)}),
         extras=sable_extras, style=style(period=0.58, stride=42, arm=30, lean=8, knee=70),
         beast=("Lion", "Lion", beast4(0.25, 0.07, 0.07, 0.11, 0.11, 0.055, 0.035,
                                      tail=[0.03, 0.03, 0.03, 0.03, 0.02], tail_w=0.008,
                                      colours={"body": (0.85, 0.62, 0.25), "snout": (0.9, 0.75, 0.45),
                                               "belly": (0.93, 0.82, 0.55), "eyes": (0.75, 0.4, 1.0)}),
                lion_extras, style(period=0.5, stride=45, bounce=0.006, wag=15), LION)),
    dict(name="Ghoul", ios="Ghoul_iOS", power=6, slots=2, sound=5, fx=(0.5, 1.0, 0.4), fxs=1.05, price=50000,
         kind=0, free=False,
         body=human(height=0.98, build=0.9, legs=0.9, head=1.05, upper_arm=0.038, fore_arm=0.036,
                    colours={"skin": (0.58, 0.7, 0.48), "top": (0.38, 0.32, 0.25), "bottom": (0.28, 0.24, 0.2),
                             "shoes": (0.58, 0.7, 0.48), "eyes": (0.9, 1.0, 0.3), "sleeve": (0.58, 0.7, 0.48)}),
         extras=ghoul_extras, style=style(period=0.62, stride=38, arm=25, lean=22, knee=70, hunch=18, arm_out=14),
         beast=("Demon", "Human", human(height=1.35, build=1.6, legs=1.0, head=1.1, upper_arm=0.042,
                                        colours={"skin": (0.5, 0.08, 0.08), "top": (0.55, 0.1, 0.08),
                                                 "bottom": (0.2, 0.05, 0.05), "shoes": (0.15, 0.04, 0.04),
                                                 "eyes": (1.0, 0.85, 0.1), "hands": (0.2, 0.05, 0.05)}),
                demon_extras, style(period=0.62, stride=40, arm=45, lean=18, bounce=0.007, knee=70, hunch=8),
                HUMAN)),
    dict(name="ThunderRhino", ios="ThunderRhino_iOS", power=7, slots=3, sound=6, fx=(1.0, 0.9, 0.2), fxs=1.4,
         price=120, kind=1, free=False,
         body=human(height=1.0, build=1.7, legs=0.85, head=1.15, belly=1.15,
                    colours={"skin": (0.55, 0.57, 0.6), "top": (0.32, 0.35, 0.4), "bottom": (0.25, 0.27, 0.3),
                             "shoes": (0.2, 0.2, 0.22), "sleeve": (0.42, 0.45, 0.5), "belt": (1.0, 0.85, 0.15),
                             "hands": (0.3, 0.32, 0.36)}),
         extras=rhino_extras, style=style(period=0.7, stride=30, arm=30, lean=14, bounce=0.007, knee=55),
         beast=("Thunderback", "CATRig", beast4(0.3, 0.09, 0.085, 0.09, 0.095, 0.07, 0.03, snout=0.7,
                                              tail=[0.04, 0.04, 0.035, 0.03, 0.025], tail_w=0.025, belly=1.1,
                                              colours={"body": (0.45, 0.48, 0.52), "legs": (0.4, 0.42, 0.46),
                                                       "snout": (0.5, 0.52, 0.55), "eyes": (1.0, 0.9, 0.2),
                                                       "tail": (0.42, 0.45, 0.5)}),
                cat_extras, style(period=0.6, stride=30, bounce=0.008, wag=12, tail_up=-8))),
    dict(name="Zirivizo", ios="Zirivizo_iOS", power=1, slots=1, sound=7, fx=(0.3, 1.0, 0.85), fxs=0.8, price=0,
         kind=2, free=False,
         body=human(height=0.82, build=0.8, legs=1.05, head=1.25,
                    colours={"skin": (0.95, 0.85, 0.78), "top": (0.15, 0.75, 0.7), "bottom": (0.95, 0.35, 0.6),
                             "sleeve": (0.95, 0.35, 0.6), "legs": (0.15, 0.75, 0.7), "shoes": (1.0, 0.85, 0.2),
                             "hands": (0.98, 0.95, 0.9)}),
         extras=zirivizo_extras, style=style(period=0.48, stride=48, arm=60, lean=6, bounce=0.009, knee=95),
         beast=None),
]
BEAST_SCHEMES = {"Dog": quad_names("Dog"), "Panther": quad_names("Panther"), "CATRig": quad_names("CATRig"),
                 "Horse001": HORSE, "Lion": LION}

GOLEM_BODY = human(height=1.9, build=2.6, legs=0.8, head=1.2, upper_arm=0.062, fore_arm=0.058, limb=0.03,
                   colours={"skin": (0.5, 0.48, 0.45), "top": (0.42, 0.4, 0.38), "bottom": (0.36, 0.34, 0.32),
                            "shoes": (0.3, 0.28, 0.26), "eyes": (0.3, 0.95, 1.0), "hands": (0.4, 0.38, 0.36)})


# ---------------------------------------------------------------- output
def write_json(rel, data):
    parts.write_json(os.path.join(CONTENT, rel), data)


def compact_json(rel, data):
    """Models are large: one line per object keeps them readable without a line per number."""
    parts.write_json(os.path.join(CONTENT, rel), data, compact=True)


def write_clip(rel, c):
    """One curve per line: a clip reads as a table of bones and their keys."""
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    head = {k: v for k, v in c.items() if k != "curves"}
    lines = [json.dumps(cv, separators=(", ", ": ")) for cv in c["curves"]]
    text = json.dumps(head, separators=(", ", ": "))[:-1] + ', "curves": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
    with open(path, "w", newline="\n") as f:
        f.write(text)


def write_model(model, clips, anim_holder):
    folder = "Characters/Models/%s/Clips/" % model.name
    names = [c["name"] for c in clips]
    for c in clips:
        write_clip(folder + c["name"] + ".json", c)
    first = names[0] if anim_holder == "golem" else "IdleSpawn"
    fields = {"clips": ["Characters/Models/%s/Clips/%s" % (model.name, n) for n in names], "clip": first,
              "playAutomatically": True}
    write_json("Characters/Materials/%s.json" % model.name,
               {"shader": "Veldaro/Run", "properties": {"_Color": [1, 1, 1, 1]}})
    compact_json("Characters/%s.json" % model.name, model.emit(fields, golem=anim_holder == "golem"))


def build_beast(entry):
    model_name, scheme, p, extras, st = entry["beast"][:5]
    if scheme in ("Biped", "Human"):
        names = entry["beast"][5]
        m, b, d = biped(model_name, names, p, "Characters/Materials/" + model_name)
        extras(m, b, d)
        return m, biped_clips(m, b, d, st)
    names = entry["beast"][5] if len(entry["beast"]) > 5 else BEAST_SCHEMES[scheme]
    m, b, d = quadruped(model_name, names, p, "Characters/Materials/" + model_name)
    extras(m, b, d)
    return m, quad_clips(m, b, d, st)


def main():
    # Stale models must not linger; the avatars (made from the models by make_avatars.sh) stay.
    for sub in ("Models", "Materials"):
        shutil.rmtree(os.path.join(CHARS, sub), ignore_errors=True)
    if os.path.isdir(CHARS):
        for f in os.listdir(CHARS):
            if f.endswith(".json"):
                os.remove(os.path.join(CHARS, f))
    roster = []
    for e in ROSTER:
        m, b, d = biped(e["name"], HUMAN, e["body"], "Characters/Materials/" + e["name"])
        e["extras"](m, b, d)
        write_model(m, biped_clips(m, b, d, e["style"]), "character")
        morf = ""
        if e["beast"]:
            bm, bclips = build_beast(e)
            write_model(bm, bclips, "character")
            morf = bm.name
        fx = list(e["fx"]) + [1.0]
        roster.append({"Name": e["name"], "IOSName": e["ios"], "AvatarTexture": e["name"], "MainMesh": e["name"],
                       "MorfMesh": morf, "BoostPower": e["power"], "BoostSlots": e["slots"], "SoundGroup": e["sound"],
                       "FxColor": fx, "FxScale": e["fxs"], "Price": e["price"], "PriceType": e["kind"],
                       "Free": e["free"]})
    g, gb, gd = biped("Golem", GOLEM, GOLEM_BODY, "Characters/Materials/Golem")
    golem_extras(g, gb, gd)
    g.path_prefix = "GolemMesh/"
    write_model(g, golem_clips(g, gb, gd, style(period=0.7, stride=35, arm=40, lean=20, bounce=0.01, knee=60,
                                                hunch=15)), "golem")
    write_json("CharacterManifest.json", {
        "name": "CharacterManifest",
        "components": [{"type": "CharacterManifestSc", "fields": {"GameCharacters": roster}}]})
    print("wrote %d roster entries, %d models" % (len(roster), len(roster) + sum(1 for e in ROSTER if e["beast"]) + 1))


if __name__ == "__main__":
    main()
