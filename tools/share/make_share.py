#!/usr/bin/env python3
"""Writes what sharing shows: the share window beside the resurrection offer ("Gui/ShareWindow":
the photo in its frame, a tap collider over it and the share button), the caption drawn into the
photo in front of each share camera ("Gui/ShareCaption", "Gui/ShareCloseUpCaption"), and the menu's
social page button ("Menu/FacebookLikeBtn"). The watermark comes from make_watermark.py.

Run from the repository root after editing; the files it writes are not edited by hand.
The window is laid out in the game GUI's frame: one unit in front of its camera, about +-0.32 wide
and +-0.57 high on a 9:16 screen; the resurrection screen's plate spans y -0.24..0.33.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
GUI_LAYER = 5      # the game GUI camera's
MENU_LAYER = 8     # the menu camera's
CAPTION_LAYER = 12  # only the share cameras draw it

FRAME = [0.97, 0.95, 0.9, 1]
SHARE = [0.25, 0.45, 0.8, 1]
TEXT = [1, 1, 1, 1]
GOLD = [1, 0.9, 0.6, 1]
SHADOW = [0.05, 0.03, 0.1, 0.85]


def gui_box(name, pos, size, colour, layer=GUI_LAYER):
    return parts.box(name, layer, pos, size, parts.unlit(colour))


def share_window():
    photo = {"name": "Photo", "layer": GUI_LAYER, "position": [0, 0, -0.002], "active": False,
             "components": [{"type": "MeshFilter", "fields": {"mesh": {"box": [0.56, 0.56, 0.001], "color": [1, 1, 1]}}},
                            {"type": "MeshRenderer", "fields": {"materials": [
                                {"shader": "Veldaro/Photo", "properties": {"_Color": [1, 1, 1, 1]}}]}}]}
    holder = {"name": "PhotoHolder", "position": [0, 0.02, -0.1], "children": [
        gui_box("Frame", [0, 0, 0], [0.6, 0.6, 0.002], FRAME), photo,
        # A tap anywhere on the photo toggles its place.
        {"name": "PhotoBtn", "layer": parts.BUTTON_LAYER, "position": [0, 0, -0.004],
         "components": [{"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.02]}},
                        {"type": "Menu_BtnSc"}]}]}
    share = {"name": "ShareBtn", "layer": parts.BUTTON_LAYER, "position": [0.2, 0.355, -0.1],
             "components": [{"type": "BoxCollider", "fields": {"size": [0.16, 0.04, 0.02]}},
                            {"type": "Menu_BtnSc"}],
             "children": [gui_box("Plate", [0, 0, 0.001], [0.16, 0.04, 0.002], SHARE),
                          parts.text("Label", GUI_LAYER, [0, 0, -0.001], "SHARE_ID", 0.018, TEXT, key=True)]}
    return {"name": "ShareWindowRoot", "position": [0, 0, 1], "children": [holder, share]}


def caption(name, with_tag, depth, top):
    """`top`: the score's height in the camera's view at one unit (0.35 under a 60 degree lens)."""
    kids = []
    if with_tag:
        kids.append(parts.text("HashTag", CAPTION_LAYER, [0, top + 0.08, 0], "#Veldaro", 0.05, GOLD))
    kids += [parts.text("ScoreShadow", CAPTION_LAYER, [0.003, top - 0.003, 0.001], "0", 0.06, SHADOW),
             parts.text("Score", CAPTION_LAYER, [0, top, 0], "0", 0.06, TEXT)]
    # Just past the near plane and shrunk to match, so the world stays behind it.
    return {"name": name, "position": [0, 0, depth], "scale": [depth, depth, depth], "children": kids}


def like_button():
    btn = {"name": "LikeBtn", "layer": parts.BUTTON_LAYER, "position": [0, 0, 0],
           "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.06, 0.02]}},
                          {"type": "Menu_BtnSc"}],
           "children": [parts.box("Plate", MENU_LAYER, [0, 0, 0.002], [0.1, 0.06, 0.002], parts.unlit(SHARE)),
                        parts.text("Thumb", MENU_LAYER, [0, 0.008, -0.001], "+1", 0.03, GOLD),
                        parts.text("Label", MENU_LAYER, [0, -0.017, -0.001], "LIKE_PAGE_BTN", 0.012, TEXT,
                                   key=True)]}
    return {"name": "FacebookLike", "layer": MENU_LAYER, "position": [-0.25, 0.33, 0],
            "components": [{"type": "FacebookLikeBtn", "fields": {"likeBtn": "FacebookLike/LikeBtn"}}],
            "children": [btn]}


def main():
    parts.write_json(os.path.join(CONTENT, "Gui", "ShareWindow.json"), share_window())
    parts.write_json(os.path.join(CONTENT, "Gui", "ShareCaption.json"), caption("ShareCaption", True, 0.32, 0.35))
    parts.write_json(os.path.join(CONTENT, "Gui", "ShareCloseUpCaption.json"), caption("ShareCloseUpCaption", False, 0.06, 0.24))
    parts.write_json(os.path.join(CONTENT, "Menu", "FacebookLikeBtn.json"), like_button())


if __name__ == "__main__":
    main()
