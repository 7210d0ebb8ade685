#!/usr/bin/env python3
"""Writes the first-launch intro (content/Intro/IntroSystem.json) and the splash screen
(content/Intro/MenuSplash.json). The pictures they show (content/Intro/Intro_1..4.png and
Splash.png) come from make_pictures.sh. Re-run after editing; the files are not edited by hand.

The intro's root is laid out in its own units, symmetric about its centre (the fitting grows it
until its top or its left anchor reaches the screen's edge): four 4:3 pictures one unit wide, the
caption under them and the skip button at the lower right. Each picture has six seconds, the
next one starting five seconds after it, so they cross-fade; the caption tells the opening until
10 s and its call to run after that."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Intro")
MENU = 8
PICTURES = 4
PICTURE_STEP = 5.0


def box(name, pos, size, colour, texture=None, blend=1.0, layer=MENU, extra=None):
    return parts.box(name, layer, pos, size, parts.unlit(colour, texture, blend), extra=extra or ())


def text(name, pos, value, size, colour, key=False):
    return parts.text(name, MENU, pos, value, size, colour, key=key)


def curve(keys, comment):
    return {"keys": keys, "comment": comment}


def picture(i):
    frame = box("Picture_%d" % (i + 1), [0, 0.1, 0], [1.0, 0.75, 0.001], [1, 1, 1, 1],
                "Intro/Intro_%d" % (i + 1), blend=0.0)
    frame["components"].append({"type": "FrameAnimation", "fields": {
        "StartTime": i * PICTURE_STEP,
        "Xpos": curve([[0, 0.05], [6, -0.05]], "a slow drift to the left while it is shown"),
        "Blend": curve([[0, 0], [1, 1], [5, 1], [6, 0]], "fades in over a second, out over the last one"),
    }})
    return frame


def intro():
    total = (PICTURES - 1) * PICTURE_STEP + 6
    caption = text("Caption", [0, -0.37, -0.02], "", 0.03, [1, 0.92, 0.75, 1])
    skip = parts.button("SkipBtn", [0.36, -0.51, -0.02], [0.24, 0.08], [
        box("Plate", [0, 0, 0.005], [0.24, 0.08, 0.001], [0.3, 0.26, 0.45, 0.9], "Menu/Textures/PlateLight"),
        text("Label", [0, 0, -0.005], "SKIP_BTN", 0.028, [1, 1, 1, 1], key=True)], "Menu_BtnPopSc")
    root = {"name": "IntroRoot", "active": False, "scale": [0.05, 0.05, 0.05], "children": [
        box("BackPlate", [0, 0, 0.05], [40, 40, 0.001], [0, 0, 0, 1], blend=20.0),
        {"name": "TopAnchor", "position": [0, 0.6, 0]},
        {"name": "LeftAnchor", "position": [-0.52, 0, 0]},
    ] + [picture(i) for i in range(PICTURES)] + [caption, skip]}
    return {"name": "IntroSystem", "components": [{"type": "Menu_IntroControlSc", "fields": {
        "Root": "IntroRoot",
        "IntroAnim": ["Picture_%d" % (i + 1) for i in range(PICTURES)],
        "TextDisp": "Caption",
        "TextAnimPosX": curve([[0, 0.3], [1, 0], [9.2, 0], [10, -0.3], [10.01, 0.3], [11, 0], [total, 0]],
                              "slides in, out before the caption changes at 10 s, and in again"),
        "TextAnimBlend": curve([[0, 0], [1, 1], [9.2, 1], [10, 0], [11, 1], [total - 1, 1], [total, 0]],
                               "shown while it stands still"),
        "skipBtn": "SkipBtn",
        "scaleAnchors": ["TopAnchor", "LeftAnchor"]}}],
        "children": [root]}


def splash():
    """A 9:16 picture; the screen grows it to cover any window."""
    image = box("Image", [0, 0, 0], [0.5625, 1.0, 0.001], [1, 1, 1, 1], "Intro/Splash", blend=16.0)
    return {"name": "MenuSplash", "active": False,
            "components": [{"type": "MenuSplashScreen", "fields": {"image": "Image"}}],
            "children": [image]}


def write(name, obj):
    parts.write_json(os.path.join(OUT, name + ".json"), obj)


def main():
    write("IntroSystem", intro())
    write("MenuSplash", splash())


if __name__ == "__main__":
    main()
