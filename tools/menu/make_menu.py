#!/usr/bin/env python3
"""Writes the main menu's content: the altar scenery "MenuMesh" with its camera animation and clips,
the menu object "Menu/MenuControl" (buttons, counters, boost build, gem booster, sub-menu panel,
score screen), and the pictures it uses (start button looks, menu icons).

Run from the repository root after editing; the files it writes are not edited by hand.
Frames: the scenery sits at the world origin where the runner stands facing +x; the menu camera
looks down +z from (0, 2000, 0) and the menu lies 1 unit in front of it, so a menu object's local
x, y are screen units (about +-0.32 wide, +-0.57 high on a 9:16 screen).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
# The camera bone carries its clips (the scenery has an Animation on "CamAnim").
CLIPS_PLAYED = True
MENU_LAYER = 8   # drawn by the menu camera only
BUTTON_LAYER = 2  # picking colliders ("Ignore Raycast"); the menu camera draws this layer too


# ---------------------------------------------------------------- pictures

def png(path, w, h, pixel):
    rows = b""
    for y in range(h):
        row = bytearray([0])
        for x in range(w):
            r, g, b, a = pixel(x / (w - 1), 1 - y / (h - 1))
            row += bytes([int(max(0, min(1, c)) * 255 + 0.5) for c in (r, g, b, a)])
        rows += bytes(row)
    parts.write_png(path, w, h, rows)


def smooth(edge, d, soft=0.04):
    return max(0.0, min(1.0, (edge - d) / soft + 0.5))


def disc_icon(colour, glyph):
    """A round badge of `colour` with a light rim and a white glyph (a function of u, v in -1..1)."""
    def px(x, y):
        u, v = x * 2 - 1, y * 2 - 1
        d = math.hypot(u, v)
        a = smooth(0.95, d)
        rim = smooth(0.95, d) - smooth(0.8, d)
        shade = 0.75 + 0.25 * v
        c = [colour[i] * shade for i in range(3)]
        c = [c[i] * (1 - rim) + 0.95 * rim for i in range(3)]
        g = glyph(u / 0.8, v / 0.8) if d < 0.8 else 0
        c = [c[i] * (1 - g) + 1.0 * g for i in range(3)]
        return (c[0], c[1], c[2], a)
    return px


def g_none(u, v):
    return 0.0


def g_ring(u, v):
    d = math.hypot(u, v)
    return smooth(0.55, d, 0.05) - smooth(0.35, d, 0.05)


def g_diamond(u, v):
    return smooth(0.6, abs(u) * 1.3 + abs(v))


def g_star(u, v):
    ang = math.atan2(v, u)
    r = 0.35 + 0.25 * (0.5 + 0.5 * math.cos(5 * ang + math.pi / 2))
    return smooth(r, math.hypot(u, v), 0.06)


def g_shield(u, v):
    inside = abs(u) < 0.5 and v < 0.55 and v > -0.65 + abs(u) * 0.9
    return 1.0 if inside else 0.0


def g_magnet(u, v):
    d = math.hypot(u, v + 0.05)
    arc = (smooth(0.6, d, 0.05) - smooth(0.3, d, 0.05)) if v < -0.05 else 0
    legs = 1.0 if (0.3 < abs(u) < 0.6 and -0.05 <= v < 0.55) else 0
    return max(arc, legs)


def g_bolt(u, v):
    # a slanted lightning bolt
    return 1.0 if (abs(u - v * 0.5) < 0.16 and abs(v) < 0.65) or (abs(v) < 0.1 and abs(u) < 0.35) else 0.0


def g_plus(u, v):
    return 1.0 if (abs(u) < 0.14 and abs(v) < 0.55) or (abs(v) < 0.14 and abs(u) < 0.55) else 0.0


def g_minus(u, v):
    return 1.0 if (abs(v) < 0.14 and abs(u) < 0.55) else 0.0


def g_cycle(u, v):
    d = math.hypot(u, v)
    ring = smooth(0.55, d, 0.05) - smooth(0.35, d, 0.05)
    gap = 1.0 if (u > 0 and abs(v) < 0.18) else 0.0
    return ring * (1 - gap)


def g_down(u, v):
    return 1.0 if (v < 0.5 and v > -0.6 + 0 and abs(u) < (0.5 - v) * 0.55 and v < 0.1) or (abs(u) < 0.15 and 0.0 < v < 0.6) else 0.0


def g_arrow_left(u, v):
    return 1.0 if abs(v) < 0.55 - (u + 0.35) * 0.9 and u > -0.35 and u < 0.45 and abs(v) < 0.55 else 0.0


def g_arrow_right(u, v):
    return g_arrow_left(-u, v)


def g_cross(u, v):
    return 1.0 if abs(u - v) < 0.2 and abs(u) < 0.5 or abs(u + v) < 0.2 and abs(u) < 0.5 else 0.0


def g_lock(u, v):
    body = abs(u) < 0.45 and -0.55 < v < 0.05
    d = math.hypot(u, v - 0.1)
    shackle = v > 0.05 and 0.22 < d < 0.38
    return 1.0 if body or shackle else 0.0


def g_trophy(u, v):
    cup = v > -0.05 and v < 0.55 and abs(u) < 0.45 - (0.55 - v) * 0.2
    stem = abs(u) < 0.1 and -0.4 < v <= -0.05
    base = abs(u) < 0.35 and -0.6 < v <= -0.4
    return 1.0 if cup or stem or base else 0.0


def g_gift(u, v):
    box = abs(u) < 0.5 and -0.55 < v < 0.25
    lid = abs(u) < 0.58 and 0.25 <= v < 0.4
    ribbon = abs(u) < 0.09 and v < 0.4
    bow = math.hypot(abs(u) - 0.18, v - 0.5) < 0.13
    c = 1.0 if (box or lid or bow) else 0.0
    return c * (0.55 if ribbon else 1.0)


def g_play(u, v):
    return 1.0 if u > -0.35 and abs(v) < (0.45 - u) * 0.75 and u < 0.5 else 0.0


def g_person(u, v):
    head = math.hypot(u, v - 0.3) < 0.22
    body = math.hypot(u / 1.2, v + 0.45) < 0.42 and v < -0.12
    return 1.0 if head or body else 0.0


def gem_pixel(lit):
    def px(x, y):
        u, v = x * 2 - 1, y * 2 - 1
        inside = abs(u) * 1.25 + abs(v) < 0.9
        if not inside:
            return (0, 0, 0, 0)
        facet = 0.8 + 0.2 * (1 if u * v > 0 else -1)
        if lit:
            return (1.0 * facet, 0.38 * facet, 0.53 * facet, 1)
        return (0.35 * facet, 0.3 * facet, 0.38 * facet, 0.8)
    return px


def soul_pixel(x, y):
    u, v = x * 2 - 1, y * 2 - 1
    d = math.hypot(u, v)
    a = smooth(0.9, d, 0.1)
    core = smooth(0.4, d, 0.2)
    return (0.35 + 0.6 * core, 0.85 + 0.15 * core, 1.0, a)


def start_look(base, glyph):
    """The start button's face: a rounded plate of `base` colour with a white glyph at its left."""
    def px(x, y):
        u, v = x * 2 - 1, y * 2 - 1  # the plate is 3:1, pictures are square-stretched
        ex, ey = max(0, abs(u) - 0.8), max(0, abs(v) - 0.4)
        d = math.hypot(ex / 0.2, ey / 0.6)
        a = smooth(1.0, d, 0.15)
        shade = 0.8 + 0.25 * v
        c = [base[i] * shade for i in range(3)]
        rim = smooth(1.0, d, 0.15) - smooth(0.7, d, 0.15)
        c = [c[i] * (1 - rim * 0.6) + rim * 0.6 for i in range(3)]
        g = glyph((u + 0.55) / 0.3, v / 0.8) if -0.9 < u < -0.2 else 0.0
        c = [c[i] * (1 - g) + g for i in range(3)]
        return (c[0], c[1], c[2], a)
    return px


def plate_pixel(colour, alpha=1.0, radius=0.25):
    def px(x, y):
        u, v = abs(x * 2 - 1), abs(y * 2 - 1)
        ex, ey = max(0, u - (1 - radius)), max(0, v - (1 - radius))
        d = math.hypot(ex, ey) / radius
        a = smooth(1.0, d, 0.2) * alpha
        shade = 0.9 + 0.1 * (y * 2 - 1)
        return (colour[0] * shade, colour[1] * shade, colour[2] * shade, a)
    return px


def write_pictures():
    # Boost icons ("Menu/BoostIcons/") come from tools/gui/make_icons.py.
    pics = {
        "Plus": disc_icon((0.2, 0.5, 0.3), g_plus),
        "Minus": disc_icon((0.5, 0.25, 0.25), g_minus),
        "ArrowLeft": disc_icon((0.25, 0.2, 0.4), g_arrow_right),
        "ArrowRight": disc_icon((0.25, 0.2, 0.4), g_arrow_left),
        "Cancel": disc_icon((0.8, 0.15, 0.15), g_cross),
        "Lock": disc_icon((0.3, 0.3, 0.35), g_lock),
        "Leaderboard": disc_icon((0.8, 0.6, 0.15), g_trophy),
        "Achievements": disc_icon((0.3, 0.55, 0.8), g_star),
        "Gift": disc_icon((0.75, 0.3, 0.5), g_gift),
        "Services": disc_icon((0.35, 0.6, 0.35), g_ring),
        "Quests": disc_icon((0.55, 0.45, 0.25), g_diamond),
        "Account": disc_icon((0.35, 0.35, 0.6), g_person),
        "FreeVideo": disc_icon((0.85, 0.35, 0.2), g_play),
        "Soul": soul_pixel,
        "Gem": gem_pixel(True),
        "GemOff": gem_pixel(False),
        "Plate": plate_pixel((0.08, 0.06, 0.16), 0.88),
        "PlateLight": plate_pixel((0.22, 0.18, 0.38), 0.95),
        "BtnUse": plate_pixel((0.2, 0.62, 0.35)),
        "BtnRemove": plate_pixel((0.75, 0.25, 0.25)),
        "BtnActive": plate_pixel((0.4, 0.4, 0.45)),
        "Band": lambda x, y: (0.05, 0.04, 0.1, 0.6 * smooth(0.95, abs(y * 2 - 1), 0.3)),
        "Vignette": lambda x, y: (0.04, 0.03, 0.08, 0.75 * max(0.0, min(1.0, (max(abs(x * 2 - 1), abs(y * 2 - 1) * 0.9) - 0.55) / 0.45)) ** 1.5),
        "Glow": lambda x, y: (1, 0.9, 0.5, max(0.0, 1 - math.hypot(x * 2 - 1, y * 2 - 1)) ** 2 * 0.9),
    }
    for name, px in pics.items():
        png(os.path.join(CONTENT, "Menu", "Textures", name + ".png"), 64, 64, px)
    looks = [
        ("Start_Ready", (0.15, 0.7, 0.45), g_play),
        ("Start_Back", (0.25, 0.45, 0.8), g_play),
        ("Start_Short", (0.45, 0.42, 0.48), g_cross),
        ("Start_Locked", (0.55, 0.3, 0.75), g_lock),
        ("Start_Promo", (0.85, 0.6, 0.15), g_gift),
    ]
    for name, colour, glyph in looks:
        png(os.path.join(CONTENT, "Menu", "Textures", name + ".png"), 192, 64, start_look(colour, glyph))
    return ["Menu/Textures/" + n for n, _, _ in looks]


# ---------------------------------------------------------------- objects

def unlit(colour=(1, 1, 1, 1), tex=None, blend=1.0, shader="Veldaro/UnlitFade"):
    return parts.unlit(list(colour), tex, blend, shader)


def quad(name, pos, size, material, layer=MENU_LAYER, active=True, enabled=True, rot=None):
    return parts.box(name, layer, list(pos), [size[0], size[1], 0.001], material,
                     rotation=list(rot) if rot else None, active=active, enabled=enabled)


def pic(name, pos, size, picture, colour=(1, 1, 1, 1), **kw):
    return quad(name, pos, size, unlit(colour, "Menu/Textures/" + picture), **kw)


def text(name, pos, value, size=0.02, colour=(1, 1, 1, 1), anchor=4, align=1, layer=MENU_LAYER, key=False,
         active=True, scale=None):
    return parts.text(name, layer, list(pos), value, size, list(colour), anchor, key,
                      scale=list(scale) if scale else None, active=active, alignment=align)


def button(name, pos, size, children=(), comp=None, extra=None):
    return parts.button(name, list(pos), size, children, comp or "Menu_BtnSc", extra or ())


def group(name, pos, children, comps=None, active=True):
    o = {"name": name, "position": list(pos), "children": children}
    if comps:
        o["components"] = comps
    if not active:
        o["active"] = False
    return o


SOUL_BLUE = (66 / 255, 220 / 255, 247 / 255, 1)
GEM_PINK = (254 / 255, 96 / 255, 135 / 255, 1)
GOLD = (1, 0.85, 0.45, 1)


def icon_button(name, pos, picture, label_key, size=0.075):
    return button(name, pos, (size, size), [
        pic("Icon", (0, 0, 0), (size, size), picture),
        text("Label", (0, -size * 0.8, 0), label_key, 0.0105, (0.9, 0.9, 1, 0.95), key=True),
    ])


def boost_build():
    kids = []
    xs = {1: -0.1, 2: 0.0, 3: 0.1}
    for k in range(4):
        width = 0.04 + 0.1 * k
        # The frame behind the slots a character may fill: none, the first, the first two, all three.
        kids.append(pic("BoostBP_%d" % k, (-0.1 + 0.05 * (k - 1), 0, 0.004), (0.1 * k + 0.02, 0.11),
                        "PlateLight", (1, 1, 1, 0.6), active=(k == 3)))
    kids.append(pic("BoostIcon_1", (-0.215, 0.0, 0), (0.06, 0.06), "Soul"))
    kids.append(text("OwnLabel", (-0.215, -0.045, 0), "OWN_POWER_ID", 0.0085, (0.8, 0.85, 1, 0.9), key=True))
    for i in (1, 2, 3):
        x = xs[i]
        n = i + 1
        kids.append(button("BoostBtn_%d" % i, (x, 0, 0), (0.085, 0.085), [
            pic("Slot", (0, 0, 0.002), (0.085, 0.085), "Plate", (1, 1, 1, 1)),
            pic("Boost_Cancel", (0, 0.1, -0.006), (0.05, 0.05), "Cancel", enabled=False),
        ], comp={"type": "Menu_BoostBuildBtn", "fields": {"BoostLink": i, "MyIcon": "BoostIcon_%d" % n}}))
        kids.append(pic("BoostIcon_%d" % n, (x, 0, -0.004), (0.065, 0.065), "Soul", enabled=False))
        kids.append(pic("BoostPlus_%d" % i, (x, 0, -0.003), (0.045, 0.045), "Plus", enabled=False))
        kids.append(pic("BoostLock_%d" % i, (x, 0, -0.005), (0.05, 0.05), "Lock", active=False))
        kids.append(pic("Boost_PriceBack_%d" % n, (x, -0.062, 0.001), (0.085, 0.03), "Plate", enabled=False))
        kids.append(pic("SoulIcon_%d" % n, (x - 0.027, -0.062, -0.001), (0.022, 0.022), "Soul", enabled=False))
        kids.append(pic("GemIcon_%d" % n, (x - 0.027, -0.062, -0.001), (0.022, 0.022), "Gem", enabled=False))
        kids.append(text("BoostPrice_%d" % n, (x + 0.008, -0.062, -0.001), "", 0.0075, SOUL_BLUE))
        kids.append(text("BoostPriceGem_%d" % n, (x + 0.008, -0.062, -0.001), "", 0.0075, GEM_PINK))
    return group("MainM_BoostBuild", (0, -0.135, 0), kids)


def start_button(looks):
    frame = group("PriceFrame", (0.0, 0.0765 * 2 - 0.0765, 0), [], None)
    # Price elements keep the button's own frame: x across, the button's up axis towards the camera,
    # z up the screen (FormatPrice places them in it).
    frame = {"name": "PriceFrame", "position": [-0.02, 0.0765, -0.004], "rotation": [-90, 0, 0], "scale": [2, 2, 2],
             "children": [
                 text("Price", (0.0642575, 0.05, -0.038251), "", 0.0055, SOUL_BLUE, anchor=3, align=0,
                      scale=(1, 1, 1)),
                 pic("SoulIcon", (0.0443838, 0.05, -0.038425), (0.013, 0.013), "Soul", enabled=False,
                     rot=(90, 0, 0)),
                 text("PriceGem", (0.0642575, 0.05, -0.038251), "", 0.0055, GEM_PINK, anchor=3, align=0),
                 pic("GemIcon", (0.0443838, 0.05, -0.038425), (0.013, 0.013), "Gem", enabled=False, rot=(90, 0, 0)),
             ]}
    # Text under a frame turned by -90 about x must face the camera again.
    for c in frame["children"]:
        c.setdefault("rotation", [90, 0, 0])
    lock = text("LockPrice", (0.075, 0, -0.004), "", 0.011, SOUL_BLUE, anchor=3, align=0, active=False)
    lock["children"] = [pic("SoulIcon", (-0.02, 0, 0), (0.03, 0.03), "Soul"),
                        pic("GemIcon", (-0.02, 0, 0), (0.03, 0.03), "Gem")]
    kids = [
        quad("StartBtnGlow", (0, 0, 0.004), (0.38, 0.16), unlit((1, 0.9, 0.5, 1), "Menu/Textures/Glow", 0)),
        quad("ArrowPlane", (0, 0, 0), (0.3, 0.1),
             {"shader": "Veldaro/TexBlend", "properties": {"_MainTex": looks[0], "_BlendTex": looks[0], "_Blend": 0}}),
        frame,
        lock,
    ]
    # Outside the sliding groups: the start button stays on screen through the score screen.
    return button("StartBtn", (0, -0.2, 0), (0.3, 0.1), kids, extra=[
        {"type": "Menu_StartArrowSc", "fields": {"Textures": looks, "PriceElements": [
            "MenuControl/StartBtn/PriceFrame/Price", "MenuControl/StartBtn/PriceFrame/SoulIcon", "MenuControl/StartBtn/PriceFrame/PriceGem",
            "MenuControl/StartBtn/PriceFrame/GemIcon"]}}])


def gem_booster():
    gems = []
    for k in range(6):
        g = pic("Gem_%d" % (k + 1), (-0.075 + 0.03 * k, 0, 0), (0.026, 0.026), "GemOff")
        g["children"] = [pic("Boost_Dimpndindi_On", (0, 0, -0.001), (0.026, 0.026), "Gem", active=False)]
        gems.append(g)
    opened = group("BoosterOpen", (0.02, 0, 0), gems + [
        button("Btn_Minus", (-0.125, 0, 0), (0.04, 0.04), [pic("Icon", (0, 0, 0), (0.04, 0.04), "Minus")]),
        button("Btn_Plus", (0.125, 0, 0), (0.04, 0.04), [pic("Icon", (0, 0, 0), (0.04, 0.04), "Plus")]),
    ], active=False)
    closed = group("BoosterClosed", (0.02, 0, 0), [
        text("BoosterLabel", (0, 0, 0), "BOOSTER_ID", 0.009, GEM_PINK, key=True)])
    return group("DinondIndi", (-0.04, -0.245, 0), [
        pic("BoosterPlate", (0.02, 0, 0.004), (0.33, 0.05), "Plate"),
        button("Btn_Booster", (-0.175, 0, 0), (0.05, 0.05), [pic("Icon", (0, 0, 0), (0.05, 0.05), "Gem")]),
        opened, closed,
        text("BoostTimeText", (0.02, -0.036, 0), "", 0.0085, (0.85, 0.85, 1, 0.9)),
    ], comps=[{"type": "Menu_DimondIndiSc", "fields": {
        "IndiAee": ["MenuControl/Menu_Bottom/DinondIndi/BoosterOpen/Gem_%d" % (k + 1) for k in range(6)],
        "Btn": ["MenuControl/Menu_Bottom/DinondIndi/Btn_Booster", "MenuControl/Menu_Bottom/DinondIndi/BoosterOpen/Btn_Plus", "MenuControl/Menu_Bottom/DinondIndi/BoosterOpen/Btn_Minus"],
        "MenuSwitch": ["MenuControl/Menu_Bottom/DinondIndi/BoosterClosed", "MenuControl/Menu_Bottom/DinondIndi/BoosterOpen"]}}])


def avatar(pos, size):
    """The shown character's picture; Menu_AvatarDisplaySc cross-fades it when the character changes."""
    o = quad("MenuAvatar", pos, (size, size), {"shader": "Veldaro/TexBlend", "properties": {
        "_MainTex": "Menu/Textures/Plate", "_BlendTex": "Menu/Textures/Plate", "_Blend": 0}})
    o["components"].append({"type": "Menu_AvatarDisplaySc"})
    return o


def boost_row():
    """One row of a boost list (copied under ArrayRoot per boost)."""
    return {"name": "BoostRow", "active": False, "position": [0, 0, 0], "children": [
        pic("RowPlate", (0, 0, 0.003), (0.54, 0.1), "PlateLight", (1, 1, 1, 0.9)),
        quad("BoostPlate", (-0.225, 0, 0), (0.07, 0.07), unlit((1, 1, 1, 1), "Menu/BoostIcons/Boost_None")),
        text("BoostName", (-0.18, 0.022, 0), "", 0.0095, (1, 1, 1, 1), anchor=3, align=0),
        text("BoostDiscription", (-0.18, -0.012, 0), "", 0.0062, (0.8, 0.8, 0.95, 1), anchor=3, align=0),
        pic("SoulIcon_2", (-0.17, -0.038, 0), (0.018, 0.018), "Soul"),
        text("BoostCost", (-0.155, -0.038, 0), "", 0.0065, SOUL_BLUE, anchor=3, align=0),
        pic("GemIcon", (-0.17, -0.038, 0), (0.018, 0.018), "Gem", active=False),
        text("BoostCostGem", (-0.155, -0.038, 0), "", 0.0065, GEM_PINK, anchor=3, align=0, active=False),
        button("SlideM_Btn", (0.2, 0, -0.002), (0.11, 0.055), [
            pic("BtnPlate", (0, 0, 0.001), (0.11, 0.055), "BtnUse"),
            text("BtnText", (0, 0, 0), "", 0.05, (1, 1, 1, 1), scale=(0.14, 0.4, 0.22)),
        ]),
        button("SlideM_Btn2", (-0.225, 0, -0.002), (0.08, 0.08)),
    ]}


def objective_line(i, y):
    return group("ObjectiveLine_%d" % (i + 1), (0, y, 0), [
        text("ObjectiveText", (-0.25, 0.008, 0), "", 0.0068, (1, 1, 1, 1), anchor=3, align=0),
        group("BarBack", (0, -0.022, 0.001), [pic("Back", (0, 0, 0), (0.5, 0.008), "Plate", (1, 1, 1, 1))]),
        {"name": "BarRoot", "position": [-0.25, -0.022, 0], "children": [
            pic("Bar", (0.25, 0, 0), (0.5, 0.008), "BtnUse")]},
    ])


def score_screen():
    lines = [objective_line(i, -0.05 - 0.055 * i) for i in range(3)]
    # The bar grows from its left end: ObjectiveLine scales "Bar" in x about its own centre, so the
    # line's "Bar" is the BarRoot holder (left end) with the plate offset inside it.
    for line in lines:
        root = line["children"][2]
        root["name"] = "Bar"
        root["children"][0]["name"] = "BarPlate"
    kids = [
        text("ScoreTitle", (0, 0.15, 0), "SCORE_ID", 0.0085, (0.8, 0.8, 1, 1), key=True),
        text("ScoreValue", (0, 0.115, 0), "0", 0.022, GOLD),
        pic("SoulsIcon", (-0.13, 0.065, 0), (0.03, 0.03), "Soul"),
        text("SoulsValue", (-0.105, 0.065, 0), "0", 0.012, SOUL_BLUE, anchor=3, align=0),
        text("DistanceValue", (0.13, 0.065, 0), "0", 0.012, (1, 1, 1, 1), anchor=5, align=2),
        text("LevelHeading", (-0.25, 0.02, 0), "", 0.0078, (1, 1, 1, 1), anchor=3, align=0),
        text("LevelHeading2", (-0.25, 0.02, 0), "", 0.0078, (1, 1, 1, 0), anchor=3, align=0),
        text("MultiText", (0.23, 0.115, 0), "x1", 0.011, GEM_PINK),
        group("SideLeft", (-0.26, 0, 0), []),
        group("SideRight", (0.26, 0, 0), []),
    ] + lines
    return group("ScoreIndi", (0, 0, -0.002), kids, comps=[{"type": "Menu_ScoreIndiSc", "fields": {
        "TextRef": ["MenuControl/SlideM/ScoreIndi/ScoreValue", "MenuControl/SlideM/ScoreIndi/SoulsValue", "MenuControl/SlideM/ScoreIndi/DistanceValue",
                    "MenuControl/SlideM/ScoreIndi/LevelHeading", "MenuControl/SlideM/ScoreIndi/LevelHeading2"],
        "ObjectiveDisplay": ["MenuControl/SlideM/ScoreIndi/ObjectiveLine_%d" % (i + 1) for i in range(3)],
        "multiText": "MenuControl/SlideM/ScoreIndi/MultiText",
        "sideElements": ["MenuControl/SlideM/ScoreIndi/SideLeft", "MenuControl/SlideM/ScoreIndi/SideRight"]}}], active=False)


PANEL_Y = 0.14
PANEL_H = 0.4


def sub_menu_panel():
    return {"name": "SlideM", "layer": BUTTON_LAYER, "position": [0, PANEL_Y, 0.01], "active": False, "components": [
        {"type": "BoxCollider", "fields": {"size": [0.6, PANEL_H, 0.01]}},
        {"type": "MeshFilter", "fields": {"mesh": {"box": [0.6, PANEL_H, 0.001], "color": [1, 1, 1]}}},
        {"type": "MeshRenderer", "fields": {"materials": [unlit((1, 1, 1, 1), "Menu/Textures/Plate")]}}],
        "children": [
            pic("BackPlate", (0, 0, 0.001), (0.6, PANEL_H), "Plate", layer=MENU_LAYER),
            text("MenuHeader", (0, PANEL_H / 2 - 0.03, -0.004), "", 0.011, GOLD),
            group("ArrowRail", (0, -PANEL_H / 2 - 0.012, 0), [
                pic("SlideM_BorderArrow", (100, 0, -0.001), (0.04, 0.025), "PlateLight"),
                group("ScalePoint", (0, PANEL_H + 0.024, 0), [])]),
            group("ArrayRoot", (0, 0.08, -0.004), []),
            group("ArrayLowPoint", (0, -0.14, 0), []),
            group("SliderBack", (0.285, -0.03, -0.004), [
                pic("Track", (0, 0, 0.001), (0.008, 0.24), "Plate"),
                pic("SliderIndi", (0, 0.1, 0), (0.012, 0.04), "PlateLight")], active=False),
            score_screen(),
        ]}


def level_screens():
    """The level panel and the level-up screen (tools/gui/make_gui.py, laid out as seen one unit before
    the menu camera) stand a little nearer than the menu's own plane, over it, at 0.85 of their size:
    the panel below the menu's top buttons, the level-up screen above the start button."""
    near, size = 0.9, 0.85  # distance from the camera (this root stands at 1), apparent size
    s = round(near * size, 4)
    r = lambda v: round(v, 4)
    # The level-up screen's root stands at the camera and its plate one unit ahead of it.
    return [{"template": "Gui/LevelPanel", "position": [0, r(-0.035 * near), r(near - 1)], "scale": [s, s, s]},
            {"template": "Gui/LevelUpScreen", "position": [0, r(0.142 * near), r(near - 1 - s)], "scale": [s, s, s]}]


def menu_control(looks):
    btn = lambda i: "Btn_%d" % i
    service = [("Leaderboard", 6, "LEADERBOARD_ID"), ("Achievements", 7, "ACHIEVEMENTS_ID"), ("Gift", 8, "GIFT_ID"),
               ("Services", 9, "SERVICES_ID"), ("Quests", 10, "QUESTS_ID"), ("Account", 11, "ACCOUNT_ID")]
    service_row = [icon_button(btn(i), (-0.25 + 0.1 * k, 0, 0), picture, key, 0.06)
                   for k, (picture, i, key) in enumerate(service)]
    groups = [
        start_button(looks),
        group("Menu_Bottom", (0, -0.2, 0), [boost_build(), gem_booster(),
                                              icon_button(btn(12), (0.255, -0.235, 0), "FreeVideo", "FREE_VIDEO_ID",
                                                          0.05)]),
        group("Menu_Upper", (0, 0.52, 0), [
            pic("CurrencyPlate", (0, 0, 0.004), (0.62, 0.07), "Plate"),
            pic("MenuSoulsIcon", (-0.27, 0, 0), (0.045, 0.045), "Soul"),
            text("MenuSoulsText", (-0.24, 0, 0), "0", 0.02, SOUL_BLUE, anchor=3, align=0),
            pic("MenuGemsIcon", (0.06, 0, 0), (0.04, 0.04), "Gem"),
            text("MenuGemsText", (0.09, 0, 0), "0", 0.02, GEM_PINK, anchor=3, align=0)]),
        group("Menu_Service", (0, -0.515, 0), service_row),
        group("Menu_Top", (0, 0.43, 0), [
            button(btn(3), (-0.16, 0, 0), (0.26, 0.065), [pic("Plate", (0, 0, 0.002), (0.26, 0.065), "PlateLight")]),
            avatar((-0.255, 0, -0.002), 0.052),
            text("LevelText", (-0.135, 0, -0.002), "", 0.012, GOLD)]),
        group("Menu_TopRight", (0.16, 0.43, 0), [
            button(btn(4), (0, 0, 0), (0.26, 0.065), [pic("Plate", (0, 0, 0.002), (0.26, 0.065), "PlateLight"),
                                                      text("Label", (0, 0, -0.002), "SCORE_ID", 0.011, GOLD,
                                                           key=True)])]),
        group("Menu_Left", (-0.27, 0.1, 0), [
            button(btn(1), (0, 0, 0), (0.07, 0.07), [pic("Icon", (0, 0, 0), (0.07, 0.07), "ArrowLeft")])]),
        group("Menu_Right", (0.27, 0.1, 0), [
            button(btn(2), (0, 0, 0), (0.07, 0.07), [pic("Icon", (0, 0, 0), (0.07, 0.07), "ArrowRight")])]),
    ]
    unused = [{"name": "Btn_0", "layer": BUTTON_LAYER, "components": [{"type": "Menu_BtnSc", "enabled": False}]},
              {"name": "Btn_5", "layer": BUTTON_LAYER, "components": [{"type": "Menu_BtnSc", "enabled": False}]}]
    groups = [g for g in groups if g["name"] != "StartBtn"] + [groups[0]]
    order = ["Menu_Bottom", "Menu_Upper", "Menu_Service", "Menu_Top", "Menu_TopRight", "Menu_Left", "Menu_Right"]
    return {
        "name": "MenuControl", "position": [0, 2000, 1],
        "components": [
            # Bands as deep as the counter row, flush with the screen's edges; the frame a little
            # larger than the screen at its depth so no edge shows on wider windows.
            {"type": "Menu_BackPlateConfigSc", "fields": {
                "BackSlideScale": 1.0, "BackSlideMoveUp": 0.0, "BackSlideMoveDown": 0.0, "BackPlateScale": 1.15}},
            {"type": "Menu_MainSc", "fields": {
                "MenuRootEl": order,
                "MainMenuBtns": [btn(i) for i in range(13)],
                "BoostBtns": ["BoostBtn_1", "BoostBtn_2", "BoostBtn_3"],
                "BoostBP": ["BoostBP_%d" % k for k in range(4)],
                "BoostLocks": ["BoostLock_%d" % i for i in (1, 2, 3)],
                "SoulDisplayElements": ["MenuSoulsText", "MenuGemsText"],
                "menuParticles": {"template": "Effects/MenuSoulParticle"},
                "menuGemsParticles": {"template": "Effects/MenuGemParticle"},
                "countryTest": "MenuControl"}},
            {"type": "CountryTest"},
            {"type": "Menu_SubMenuSc", "fields": {
                "SlideM": "SlideM",
                "ArrayBounds": [-(2000 + PANEL_Y - 0.03), 0.125],
                "BoostDataSlotP": "BoostRow",
                "SliderIndi": "MenuControl/SlideM/SliderBack/SliderIndi",
                "SliderBack": "MenuControl/SlideM/SliderBack",
                "BackPlates": ["MenuControl/SlideM/BackPlate"],
                "ScoreIndi": "MenuControl/SlideM/ScoreIndi",
                "LevelIndi": "MenuControl/LevelPanel",
                "LevelUpIndi": "MenuControl/LevelUpScreen",
                "MenuHeader": "MenuControl/SlideM/MenuHeader",
                "BtnMats": ["Menu/Textures/BtnUse", "Menu/Textures/BtnRemove", "Menu/Textures/BtnActive"]}}],
        "children": [
            {"template": "Intro/MenuSplash", "name": "MenuSplash", "active": False},
        ] + groups + unused + [sub_menu_panel(), boost_row()]
        # The sound toggles and the settings gear (tools/settings/make_settings.py).
        + [{"template": "Menu/SettingsCorner"}]
        # The social page button (tools/share/make_share.py).
        + [{"template": "Menu/FacebookLikeBtn"}] + level_screens()
        # The cross-promotion badge (tools/promo/make_promo.py).
        + [{"template": "Menu/CrossPromoCorner"}],
    }


# ---------------------------------------------------------------- scenery and camera clips

STONE = [0.42, 0.38, 0.46]
DARK = [0.22, 0.2, 0.28]
GLOW = [0.45, 0.85, 1.0]


def lit_box(name, pos, size, colour, rot=None):
    o = {"name": name, "position": list(pos), "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"box": list(size), "color": [1, 1, 1]}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Veldaro/Run", "properties": {
            "_Color": colour + [1]}}]}}]}
    if rot:
        o["rotation"] = list(rot)
    return o


def glow_box(name, pos, size, rot=None):
    o = {"name": name, "position": list(pos), "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"box": list(size), "color": [1, 1, 1]}}},
        {"type": "MeshRenderer", "fields": {"materials": [{"shader": "Veldaro/Menu", "properties": {
            "_Color": GLOW + [1], "_Blend": 0.8}}]}}]}
    if rot:
        o["rotation"] = list(rot)
    return o


# The camera bone's poses: in the menu it faces the runner from ahead; "Switch" swings it round
# the runner's left to where the run camera sits behind it.
BASE = {"pos": [0.78, 0.2, 0.0], "rot": [10, 270, 0]}
RUN = {"pos": [-0.55, 0.32, 0.0], "rot": [22, 90, 0]}


def clip(name, length, keys_by_curve):
    curves = []
    for prop, keys in keys_by_curve:
        curves.append({"path": "pyramid-camera-bone", "property": prop,
                       "keys": [[t, v, 0, 0] for t, v in keys]})
    return {"name": name, "length": length, "wrap": "Once", "curves": curves}


def write_scenery():
    pieces = [
        lit_box("AltarTop", (0, -0.012, 0), (0.34, 0.02, 0.34), STONE),
        lit_box("AltarStep1", (0, -0.04, 0), (0.46, 0.04, 0.46), DARK),
        lit_box("AltarStep2", (0, -0.08, 0), (0.6, 0.04, 0.6), STONE),
        lit_box("Ground", (0, -0.105, 0), (8, 0.01, 8), [0.16, 0.13, 0.2]),
        glow_box("RuneRing", (0, -0.001, 0), (0.12, 0.002, 0.12), rot=(0, 45, 0)),
    ]
    for k, z in enumerate((-0.32, 0.32)):
        pieces.append(lit_box("Pillar_%d" % k, (-0.35, 0.2, z), (0.07, 0.6, 0.07), STONE))
        pieces.append(glow_box("Crystal_%d" % k, (-0.35, 0.55, z), (0.05, 0.09, 0.05), rot=(0, 45, 0)))
    pieces.append(lit_box("Lintel", (-0.35, 0.52, 0), (0.09, 0.05, 0.74), DARK))
    pieces.append(lit_box("BackWall", (-0.9, 0.3, 0), (0.05, 0.9, 1.6), [0.25, 0.22, 0.33]))
    pieces.append(glow_box("WallRune", (-0.87, 0.42, 0), (0.01, 0.07, 0.07), rot=(45, 0, 0)))
    cam = {"name": "CamAnim", "components": [{"type": "Animation", "fields": {
        "clips": ["Menu/CamAnim/BasePos", "Menu/CamAnim/Switch"], "clip": "BasePos", "playAutomatically": False}}]
        if CLIPS_PLAYED else [],
        "children": [{"name": "pyramid-camera-bone", "position": BASE["pos"], "rotation": BASE["rot"], "children": [
            {"name": "CamFix", "children": [{"name": "MenuCamPivot"}]}]}]}
    scenery = {"name": "MenuMesh", "children": pieces + [cam]}
    parts.write_json(os.path.join(CONTENT, "MenuMesh.json"), scenery)
    base = clip("BasePos", 1.0, [
        ("localPosition.x", [(0, BASE["pos"][0]), (1, BASE["pos"][0])]),
        ("localPosition.y", [(0, BASE["pos"][1]), (1, BASE["pos"][1])]),
        ("localPosition.z", [(0, BASE["pos"][2]), (1, BASE["pos"][2])]),
        ("localEulerAngles.x", [(0, BASE["rot"][0]), (1, BASE["rot"][0])]),
        ("localEulerAngles.y", [(0, BASE["rot"][1]), (1, BASE["rot"][1])])])
    switch = clip("Switch", 1.0, [
        ("localPosition.x", [(0, BASE["pos"][0]), (0.5, 0.0), (1, RUN["pos"][0])]),
        ("localPosition.y", [(0, BASE["pos"][1]), (0.5, 0.3), (1, RUN["pos"][1])]),
        ("localPosition.z", [(0, BASE["pos"][2]), (0.5, 0.55), (1, RUN["pos"][2])]),
        ("localEulerAngles.x", [(0, BASE["rot"][0]), (1, RUN["rot"][0])]),
        ("localEulerAngles.y", [(0, BASE["rot"][1]), (0.5, 180), (1, RUN["rot"][1])])])
    for c in (base, switch):
        parts.write_json(os.path.join(CONTENT, "Menu", "CamAnim", c["name"] + ".json"), c)


# The back plates hang from a viewport corner turned to face the menu camera (the builder turns a
# slide by 270 degrees about x and mirrors it in x, the plate by (90, 180, 0)), so each template's
# picture lies in its x-z plane, offset from the corner into the screen, and a little behind the
# menu's own plates (local y away from the camera after the turn).
def write_back_plates():
    plates = (
        # A dark band behind the counters at the top (and, mirrored, the service row at the bottom).
        ("BackPlate_Slide", (0.7, 0.13), (-0.35, -0.02, -0.065), "Band"),
        # A frame that darkens the screen's edges around the altar, the middle left clear.
        ("BackPlate", (1.0, 1.8), (-0.5, 0.0, 0.9), "Vignette"),
    )
    for name, (w, h), offset, picture in plates:
        face = quad("Plate", offset, (w, h), unlit((1, 1, 1, 1), "Menu/Textures/" + picture))
        face["components"][0]["fields"]["mesh"]["box"] = [w, 0.001, h]
        o = {"name": name, "layer": MENU_LAYER, "children": [face]}
        parts.write_json(os.path.join(CONTENT, "Menu", name + ".json"), o)


def main():
    looks = write_pictures()
    write_scenery()
    write_back_plates()
    parts.write_json(os.path.join(CONTENT, "Menu", "MenuControl.json"), menu_control(looks))


if __name__ == "__main__":
    main()
