#!/usr/bin/env python3
"""Writes the cross-promotion content: the menu's button "Menu/CrossPromoCorner" (the online
sibling's badge with its sparkle, pulse and backing plate), its pulse clip, the pictures under
Menu/Textures/ (the badge, three promotion pictures, the children's title), and the pop-ups
"PopUps/PopUpMesh_CrossPromoOnline" (32) and "PopUps/PopUpMesh_CrossPromoKids" (33), which
tools/popups/make_popups.py puts into the pop-up table.

Run from the repository root after editing; the files it writes are not edited by hand. Pop-ups
are laid out as tools/popups/make_popups.py lays them out (screen units at one unit from the
camera, root scaled by 0.1).
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
MENU = 8  # drawn by the menu camera only

INK, GOLD, DIM = parts.POPUP_INK, parts.POPUP_GOLD, parts.POPUP_DIM
PANEL, GREEN, RED, BLUE = parts.POPUP_PANEL, parts.POPUP_GREEN, parts.POPUP_RED, parts.POPUP_BLUE
GEM_PINK = [254 / 255, 96 / 255, 135 / 255, 1]

ONLINE_POPUP = 32
KIDS_POPUP = 33


# ---------------------------------------------------------------- pictures

def png(name, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows += bytes(int(max(0, min(1, c)) * 255 + 0.5) for c in pixel(x / (w - 1), 1 - y / (h - 1)))
    parts.write_png(os.path.join(CONTENT, "Menu", "Textures", name + ".png"), w, h, rows)


def smooth(edge, d, soft=0.04):
    return max(0.0, min(1.0, (edge - d) / soft + 0.5))


def mix(a, b, t):
    return [a[i] * (1 - t) + b[i] * t for i in range(3)]


def badge(x, y):
    """The online sibling: a round badge with two crossed runner arrows on a globe's lines."""
    u, v = x * 2 - 1, y * 2 - 1
    d = math.hypot(u, v)
    c = mix([0.1, 0.35, 0.75], [0.3, 0.7, 1.0], (v + 1) / 2)
    grid = max(smooth(0.03, abs(math.sin(u * 4.7))), smooth(0.03, abs(math.sin(v * 4.7)))) * smooth(0.8, d)
    c = mix(c, [0.55, 0.85, 1.0], 0.35 * grid)
    # Two arrows crossing: the two players racing.
    for s in (1, -1):
        a = abs(u * s - v) / math.sqrt(2)
        along = (u * s + v) / math.sqrt(2)
        shaft = smooth(0.07, a) * smooth(0.5, abs(along))
        head = smooth(0.0, a - (0.68 - along) * 0.6) * smooth(0.68, along) * (along > 0.4)
        c = mix(c, [1, 0.92, 0.55], max(shaft, head))
    rim = smooth(0.95, d) - smooth(0.84, d)
    c = mix(c, [1, 0.85, 0.45], rim)
    return (c[0], c[1], c[2], smooth(0.95, d))


def plate(colour, alpha=1.0, radius=0.25):
    def px(x, y):
        u, v = abs(x * 2 - 1), abs(y * 2 - 1)
        ex, ey = max(0, u - (1 - radius)), max(0, v - (1 - radius))
        d = math.hypot(ex, ey) / radius
        shade = 0.9 + 0.1 * (y * 2 - 1)
        return (colour[0] * shade, colour[1] * shade, colour[2] * shade, smooth(1.0, d, 0.2) * alpha)
    return px


def scene(sky_top, sky_low, ground, runners, sun):
    """A promotion picture: a sky, a track running into the distance and the racers on it."""
    def px(x, y):
        horizon = 0.42
        if y > horizon:
            c = mix(sky_low, sky_top, (y - horizon) / (1 - horizon))
            sx, sy, sr = sun
            c = mix(c, [1, 0.95, 0.8], smooth(sr, math.hypot((x - sx) * 2, y - sy), 0.02))
        else:
            c = mix(ground, [g * 0.5 for g in ground], (horizon - y) / horizon)
            half = 0.04 + (horizon - y) * 0.9  # the track widens towards the viewer
            track = smooth(half, abs(x - 0.5), 0.01)
            c = mix(c, [0.55, 0.5, 0.6], track)
            lane = smooth(0.006 + (horizon - y) * 0.01, abs(abs(x - 0.5) - half / 3), 0.004) * track
            c = mix(c, [0.9, 0.9, 0.95], 0.6 * lane)
        for (rx, ry, rs, colour) in runners:
            body = smooth(rs, math.hypot((x - rx) * 2.0, (y - ry) * 1.2), 0.01)
            head = smooth(rs * 0.45, math.hypot((x - rx) * 2.0, (y - ry - rs * 1.2) * 1.0), 0.01)
            c = mix(c, colour, max(body, head))
        frame = max(smooth(0.015, x), smooth(0.015, 1 - x), smooth(0.03, y), smooth(0.03, 1 - y))
        c = mix(c, [1, 0.85, 0.45], frame)
        return (c[0], c[1], c[2], 1)
    return px


def kids(x, y):
    """The children's title: a friendly round creature on a meadow."""
    c = mix([0.55, 0.85, 1.0], [0.85, 0.95, 1.0], y)
    if y < 0.35:
        c = mix([0.35, 0.75, 0.3], [0.5, 0.85, 0.35], y / 0.35)
    d = math.hypot((x - 0.5) * 2, (y - 0.45) * 1.1)
    c = mix(c, [1.0, 0.6, 0.25], smooth(0.42, d, 0.02))
    for ex in (0.42, 0.58):
        c = mix(c, [1, 1, 1], smooth(0.05, math.hypot((x - ex) * 2, y - 0.55), 0.01))
        c = mix(c, [0.1, 0.1, 0.2], smooth(0.022, math.hypot((x - ex) * 2, y - 0.55), 0.01))
    smile = smooth(0.012, abs(math.hypot((x - 0.5) * 2, (y - 0.47) * 1.1) - 0.16), 0.006) * (y < 0.44)
    c = mix(c, [0.4, 0.1, 0.1], smile)
    frame = max(smooth(0.015, x), smooth(0.015, 1 - x), smooth(0.03, y), smooth(0.03, 1 - y))
    c = mix(c, [1, 0.85, 0.45], frame)
    return (c[0], c[1], c[2], 1)


# The promotion pictures and the colours of their caption and its shadow (ImageRndSellect).
SHOTS = [
    ("PromoShot_1", scene([0.2, 0.35, 0.8], [0.95, 0.6, 0.4], [0.3, 0.22, 0.2],
                          [(0.44, 0.22, 0.05, [0.9, 0.3, 0.3]), (0.57, 0.26, 0.04, [0.3, 0.6, 0.95])],
                          (0.8, 0.6, 0.06)), [1, 0.85, 0.45, 1], [0.25, 0.1, 0.05, 1]),
    ("PromoShot_2", scene([0.05, 0.05, 0.2], [0.3, 0.2, 0.5], [0.18, 0.15, 0.3],
                          [(0.5, 0.2, 0.05, [0.95, 0.8, 0.3]), (0.4, 0.28, 0.035, [0.5, 0.9, 0.6]),
                           (0.61, 0.3, 0.03, [0.9, 0.4, 0.8])],
                          (0.2, 0.8, 0.04)), [0.6, 0.9, 1, 1], [0.05, 0.05, 0.2, 1]),
    ("PromoShot_3", scene([0.55, 0.8, 1.0], [0.95, 0.95, 1.0], [0.75, 0.8, 0.9],
                          [(0.52, 0.24, 0.045, [0.2, 0.3, 0.6]), (0.45, 0.3, 0.035, [0.85, 0.25, 0.2])],
                          (0.15, 0.7, 0.05)), [1, 1, 1, 1], [0.15, 0.25, 0.45, 1]),
]


def write_pictures():
    png("PromoOnline", 64, 64, badge)
    png("PromoBack", 64, 64, plate((0.16, 0.12, 0.3), 0.92))
    png("PromoKids", 256, 128, kids)
    for name, px, _, _ in SHOTS:
        png(name, 256, 128, px)


# ---------------------------------------------------------------- objects

def box(name, pos, size, colour, texture=None, scale=None, rotation=None, active=True):
    return parts.box(name, MENU, pos, size, parts.unlit(colour, texture), scale=scale, rotation=rotation,
                     active=active)


def text(name, pos, value, size, colour=INK, key=True, active=True, anchor=4):
    return parts.text(name, MENU, pos, value, size, colour, anchor=anchor, key=key, active=active)


def gem_line(name, y, key, active):
    """A gem and a reward text beside it, read from the left: the text's length differs by language."""
    gem = box("Gem", [-0.2, 0, -0.001], [0.035, 0.035, 0.001], INK, "Menu/Textures/Gem")
    return {"name": name, "layer": MENU, "position": [0, y, -0.003], "active": active,
            "children": [gem, text("Text", [-0.17, 0, 0], key, 0.012, GEM_PINK, anchor=3)]}


def pop_button(name, pos, label, colour, width=0.22, height=0.07, active=True):
    children = [box("Plate", [0, 0, 0.002], [width, height, 0.001], colour),
                text("Label", [0, 0, -0.002], label, 0.014)]
    return parts.button(name, pos, [width, height], children, "Menu_BtnPopSc", active=active)


def corner():
    """The menu's cross-promotion button, a badge at the left edge under the social page button.
    Its backing plate hangs in a holder turned (and stretched) so that the plate's local z runs up
    the screen: when the button hides, the plate moves to z -0.2825, 0.45 up and out of sight."""
    art = {"name": "CrossPromoArt", "layer": MENU, "position": [0, 0, 0], "components": [
        {"type": "Animation", "fields": {"clips": ["Menu/CrossPromo/Pulse"], "clip": "Pulse",
                                         "playAutomatically": False, "wrapMode": "Loop"}}],
        "children": [box("Icon", [0, 0, -0.001], [0.07, 0.07, 0.001], INK, "Menu/Textures/PromoOnline"),
                     text("Label", [0, -0.056, -0.002], "PROMO_BTN_ID", 0.0105, [0.9, 0.9, 1, 0.95])]}
    btn = parts.button("CrossPromoBtn", [0, 0, 0], [0.08, 0.08], [art], "Menu_BtnSc", active=False)
    sparkle = {"name": "CrossPromoSparkle", "layer": MENU, "position": [0, 0, -0.004], "components": [
        {"type": "ParticleSystem", "fields": {
            "looping": True, "playOnAwake": False, "emissionRate": 9, "shape": 0, "shapeRadius": 0.04,
            "startLifetime": [0.6, 1.1], "startSpeed": [0.005, 0.02], "startSize": [0.006, 0.012],
            "endSize": 0.2, "startColor": [1, 0.9, 0.55, 0.9], "endColor": [1, 1, 1, 0],
            "simulationSpace": 0, "maxParticles": 24}}]}
    stretch = 1.6  # the holder's z scale; the plate's height (its local y, the holder's z) divides it
    back = box("CrossPromoBack", [0, 0, 0], [0.092, 0.092 / stretch, 0.001], INK, "Menu/Textures/PromoBack",
               rotation=[-90, 0, 0])
    slot = {"name": "BackSlot", "layer": MENU, "position": [0, 0, 0.004], "rotation": [90, 0, 0],
            "scale": [1, 1, stretch], "children": [back]}
    return {"name": "CrossPromoCorner", "layer": MENU, "position": [-0.22, 0.215, 0],
            "components": [{"type": "CrossPromoBtn", "fields": {
                "Btn": "CrossPromoBtn", "Particles": "CrossPromoSparkle", "Anim": "CrossPromoArt",
                "BackMesh": "CrossPromoBack", "PopUpNumber": ONLINE_POPUP}}],
            "children": [slot, btn, sparkle]}


def pulse_clip():
    keys = [[0, 1, 0, 0], [0.6, 1.1, 0, 0], [1.2, 1, 0, 0]]
    curves = [{"path": "", "property": "localScale." + a, "keys": keys} for a in "xy"]
    return {"name": "Pulse", "length": 1.2, "wrap": "Loop", "curves": curves}


W = 0.56


def panel(name, title, height, components, children):
    root = box(name, [0, 0, 0], [W, height, 0.002], PANEL, scale=[0.1] * 3)
    root["children"] = [
        box("Frame", [0, height / 2 - 0.02, -0.001], [W - 0.06, 0.004, 0.001], GOLD),
        text("Pop_Text", [0, height / 2 - 0.06, -0.003], title, 0.017, GOLD),
    ] + children
    root["components"] += components
    return root


def picture(y, width, height, shots):
    """Pop_Image with its caption and the caption's shadow; ImageRndSellect picks one of `shots`."""
    image = box("Pop_Image", [0, y, -0.003], [width, height, 0.001], INK, shots[0][0])
    comp = {"type": "ImageRndSellect", "fields": {
        "sprites": [s[0] for s in shots], "text": "Caption", "textShadow": "CaptionShadow",
        "textColors": [s[1] for s in shots], "shadowColors": [s[2] for s in shots]}}
    image["components"].append(comp)
    cy = y - height / 2 + 0.025
    image["children"] = []
    return [image,
            text("CaptionShadow", [0.002, cy - 0.002, -0.004], "PROMO_ONLINE_CAPTION", 0.013, shots[0][2]),
            text("Caption", [0, cy, -0.005], "PROMO_ONLINE_CAPTION", 0.013, shots[0][1])]


def online_popup():
    h = 0.62
    y_btn = -h / 2 + 0.07
    shots = [("Menu/Textures/" + n, c, s) for n, _, c, s in SHOTS]
    reward = gem_line("RewardLine", -0.085, "PROMO_ONLINE_REWARD", False)
    children = picture(0.12, 0.46, 0.2, shots) + [
        text("Pop_Text2", [0, -0.035, -0.003], "PROMO_ONLINE_MESS", 0.012, DIM),
        reward,
        text("Status", [0, -0.135, -0.003], "GAME_NOT_FOUND", 0.012, GOLD),
        pop_button("Pop_Btn", [-0.13, y_btn, -0.004], "LATER_ID", RED),
        pop_button("Btn_Download", [0.13, y_btn, -0.004], "DOWNLOAD_ID", BLUE),
        pop_button("Btn_Collect", [0.13, y_btn, -0.004], "COLLECT_ID", GREEN, active=False),
    ]
    comp = {"type": "CrossPromoMultiplayerSc", "fields": {
        "Btns": ["Pop_Btn", "Btn_Download", "Btn_Collect"], "statusText": "Status", "rewardLine": "RewardLine"}}
    return panel("PopUpMesh_CrossPromoOnline", "PROMO_ONLINE_TITLE", h, [comp], children)


def kids_popup():
    h = 0.56
    y_btn = -h / 2 + 0.07
    image = box("Pop_Image", [0, 0.09, -0.003], [0.4, 0.2, 0.001], INK, "Menu/Textures/PromoKids")
    paid = {"name": "PaidVariant", "layer": MENU, "position": [0, -0.06, -0.003],
            "children": [text("Text", [0, 0, 0], "PROMO_KIDS_PAID_MESS", 0.012, DIM)]}
    reward = gem_line("RewardVariant", -0.06, "PROMO_KIDS_REWARD_MESS", False)
    children = [image, paid, reward,
                pop_button("Pop_Btn", [-0.13, y_btn, -0.004], "LATER_ID", RED),
                pop_button("Btn_Store", [0.13, y_btn, -0.004], "PROMO_KIDS_BTN", GREEN)]
    comp = {"type": "CrossPromoKidsSc", "fields": {
        "Btns": ["Pop_Btn", "Btn_Store"], "paidVariant": "PaidVariant", "rewardVariant": "RewardVariant"}}
    return panel("PopUpMesh_CrossPromoKids", "PROMO_KIDS_TITLE", h, [comp], children)


def write(path, obj):
    parts.write_json(os.path.join(CONTENT, path), obj)


def main():
    write_pictures()
    write("Menu/CrossPromo/Pulse.json", pulse_clip())
    write("Menu/CrossPromoCorner.json", corner())
    write("PopUps/PopUpMesh_CrossPromoOnline.json", online_popup())
    write("PopUps/PopUpMesh_CrossPromoKids.json", kids_popup())


if __name__ == "__main__":
    main()
