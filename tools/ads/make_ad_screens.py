#!/usr/bin/env python3
"""Writes "Ads/AdScreens": the game's own advertisement screens (a full-screen ad with its close
button, countdown and progress bar, and the banner strip at the top), drawn by a camera of their
own far below the world, so they cover whatever else is on screen.

Run from the repository root after editing; the file it writes is not edited by hand.
Frame: the camera looks down +z; the content lies about 1 unit in front of it, so x, y are screen
units (about +-0.32 wide and +-0.57 high on a 9:16 screen).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
AD_LAYER = 9      # drawn by the ad camera only
BUTTON_LAYER = 2  # picking colliders
BAR_WIDTH = 0.5   # AdScreenSc::BarWidth


def unlit(colour, tex=None):
    props = {"_Color": list(colour), "_Blend": 1.0}
    if tex:
        props["_MainTex"] = tex
    return {"shader": "Veldaro/UnlitFade", "properties": props}


def quad(name, pos, size, colour, tex=None):
    return {"name": name, "layer": AD_LAYER, "position": list(pos), "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"box": [size[0], size[1], 0.001], "color": [1, 1, 1]}}},
        {"type": "MeshRenderer", "fields": {"materials": [unlit(colour, tex)]}}]}


def text(name, pos, value, size, colour=(1, 1, 1, 1), anchor=4, align=1):
    return {"name": name, "layer": AD_LAYER, "position": list(pos), "components": [
        {"type": "TextMesh", "fields": {"text": value, "characterSize": size, "anchor": anchor,
                                        "alignment": align, "color": list(colour)}}]}


def group(name, pos, children, active=True):
    o = {"name": name, "position": list(pos), "children": children}
    if not active:
        o["active"] = False
    return o


def full_screen():
    close = {"name": "CloseBtn", "layer": BUTTON_LAYER, "position": [0.265, 0.515, 1.0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.085, 0.085, 0.02]}},
        {"type": "Menu_BtnPopSc", "fields": {"OverrideCam": "AdScreens/AdCamera"}}],
        "children": [quad("Plate", (0, 0, 0.002), (0.06, 0.06), (0, 0, 0, 0.55), "Menu/Textures/Plate"),
                     text("Cross", (0, 0, 0), "X", 0.02, (1, 1, 1, 0.95))]}
    return group("Full", (0, 0, 0), [
        quad("Back", (0, 0, 1.3), (4, 4), (0.1, 0.06, 0.2, 1)),
        quad("Glow", (0, 0.13, 1.05), (0.5, 0.5), (1, 1, 1, 0.35), "Menu/Textures/Glow"),
        quad("Art", (0, 0.13, 1.01), (0.3, 0.3), (1, 1, 1, 1), "Characters/Avatars/Ember"),
        text("Label", (-0.29, 0.515, 1), "", 0.011, (1, 1, 1, 0.6), anchor=3, align=0),
        text("Title", (0, -0.08, 1), "", 0.03),
        text("Tagline", (0, -0.15, 1), "", 0.015, (1, 1, 1, 0.9)),
        text("Countdown", (0, -0.3, 1), "", 0.02, (1, 1, 1, 1)),
        group("Bar", (0, -0.36, 1), [
            quad("BarBack", (0, 0, 0.001), (BAR_WIDTH + 0.012, 0.026), (0, 0, 0, 0.6)),
            quad("BarFill", (0, 0, 0), (BAR_WIDTH, 0.014), (1, 0.8, 0.35, 1))]),
        text("Hint", (0, -0.42, 1), "", 0.011, (1, 1, 1, 0.75)),
        close,
    ], active=False)


def banner():
    return group("Banner", (0, 0.535, 1), [
        quad("BannerBack", (0, 0, 0.002), (4, 0.085), (0.1, 0.06, 0.2, 1)),
        quad("BannerArt", (-0.27, 0, 0), (0.07, 0.07), (1, 1, 1, 1), "Characters/Avatars/Ember"),
        text("BannerTitle", (-0.225, 0.013, 0), "", 0.013, anchor=3, align=0),
        text("BannerText", (-0.225, -0.018, 0), "", 0.009, (1, 1, 1, 0.85), anchor=3, align=0),
        text("BannerLabel", (0.3, 0.028, 0), "", 0.007, (1, 1, 1, 0.6), anchor=5, align=2),
    ], active=False)


def screens():
    p = "AdScreens/"
    return {"name": "AdScreens", "position": [0, -6000, 0], "components": [{"type": "AdScreenSc", "fields": {
        "AdCamera": p + "AdCamera", "Full": p + "Full", "Banner": p + "Banner",
        "Back": p + "Full/Back", "Art": p + "Full/Art", "Bar": p + "Full/Bar", "BarFill": p + "Full/Bar/BarFill",
        "Label": p + "Full/Label", "Title": p + "Full/Title", "Tagline": p + "Full/Tagline",
        "Countdown": p + "Full/Countdown", "Hint": p + "Full/Hint", "CloseBtn": p + "Full/CloseBtn",
        "BannerBack": p + "Banner/BannerBack", "BannerArt": p + "Banner/BannerArt",
        "BannerTitle": p + "Banner/BannerTitle", "BannerText": p + "Banner/BannerText",
        "BannerLabel": p + "Banner/BannerLabel"}}],
        "children": [
            {"name": "AdCamera", "layer": AD_LAYER, "components": [{"type": "Camera", "fields": {
                "depth": 9, "clearFlags": 3, "nearClipPlane": 0.05, "farClipPlane": 5,
                "cullingMask": 1 << AD_LAYER}}]},
            full_screen(),
            banner(),
        ]}


def main():
    path = os.path.join(ROOT, "content", "Ads", "AdScreens.json")
    with open(path, "w") as f:
        json.dump(screens(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
