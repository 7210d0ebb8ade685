#!/usr/bin/env python3
"""Writes the settings pop-up "PopUps/PopUpMesh_Settings" (number 26 of the pop-up table: a page of
rows per group, arrows between the pages, a close button) and the menu's corner
"Menu/SettingsCorner" (the music and sound toggles with the gear that asks for the pop-up).

Run from the repository root after editing; the files it writes are not edited by hand.
The pop-up is laid out in menu units (about +-0.32 wide, +-0.57 high on a 9:16 screen) and shown
at a tenth of that size just past the menu camera's near plane, as every pop-up is.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CONTENT = os.path.join(ROOT, "content")
MENU_LAYER = 8    # drawn by the menu camera only

PLATE = [0.11, 0.08, 0.2, 1]
ROW_PLATE = [0.2, 0.15, 0.33, 0.9]
BUTTON = [0.36, 0.26, 0.55, 1]
ACCENT = [1, 0.85, 0.45, 1]
TEXT = [0.95, 0.93, 1, 1]


def box(name, pos, size, colour, layer=MENU_LAYER, texture=None, rotation=None):
    return parts.box(name, layer, pos, size, parts.unlit(colour, texture), rotation=rotation)


def text(name, pos, value, size, anchor=4, colour=TEXT, local=False):
    return parts.text(name, MENU_LAYER, pos, value, size, colour, anchor, key=local)


def button(name, pos, size, label=None, label_size=0.02, colour=BUTTON, local=False, kind="Menu_BtnPopSc",
           extra=()):
    children = [box("Plate", [0, 0, 0.002], [size[0], size[1], 0.002], colour, texture="Menu/Textures/Plate")]
    if label is not None:
        children.append(text("Label", [0, 0, -0.001], label, label_size, local=local))
    return parts.button(name, pos, size, children, kind, extra)


def row(name, kind):
    """One row: the label on the left, the value and its buttons on the right."""
    r = {"name": name, "active": False, "layer": MENU_LAYER, "position": [0, 0, 0],
         "children": [box("RowPlate", [0, 0, 0.003], [0.56, 0.062, 0.001], ROW_PLATE),
                      text("Label", [-0.265, 0, 0], "", 0.0125, anchor=3)]}
    if kind == "switch":
        r["children"].append(button("Toggle", [0.175, 0, -0.002], [0.19, 0.048]))
        r["children"].append(text("Value", [0.175, 0, -0.004], "", 0.014, colour=ACCENT))
    elif kind == "number":
        # The three span the toggle's width, inside the row's plate (0.28 from its middle).
        r["children"].append(button("Minus", [0.105, 0, -0.002], [0.05, 0.048], "-", 0.024))
        r["children"].append(text("Value", [0.175, 0, -0.004], "", 0.014, colour=ACCENT))
        r["children"].append(button("Plus", [0.245, 0, -0.002], [0.05, 0.048], "+", 0.024))
    else:
        r["children"].append(button("Change", [0.175, 0, -0.002], [0.19, 0.048]))
        r["children"].append(text("Value", [0.175, 0, -0.004], "", 0.014, colour=ACCENT))
    return r


def panel():
    return {
        "name": "PopUpMesh_Settings", "layer": MENU_LAYER, "position": [0, 0, 0], "scale": [0.1, 0.1, 0.1],
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": {"box": [0.62, 1.06, 0.002], "color": [1, 1, 1]}}},
            {"type": "MeshRenderer", "fields": {"materials": [parts.unlit(PLATE)]}},
            {"type": "Menu_SettingsPopSc", "fields": {
                "SwitchRow": "Row_Switch", "NumberRow": "Row_Number", "KeyRow": "Row_Key",
                "RowsRoot": "Rows", "PageTitle": "PageTitle", "PrevBtn": "PrevBtn", "NextBtn": "NextBtn"}}],
        "children": [
            box("Frame", [0, 0.41, -0.001], [0.58, 0.004, 0.001], ACCENT),
            text("Pop_Text", [0, 0.47, -0.003], "SET_TITLE", 0.02, colour=ACCENT, local=True),
            button("PrevBtn", [-0.24, 0.365, -0.004], [0.07, 0.06], "<", 0.026),
            text("PageTitle", [0, 0.365, -0.003], "", 0.016),
            button("NextBtn", [0.24, 0.365, -0.004], [0.07, 0.06], ">", 0.026),
            {"name": "Rows", "layer": MENU_LAYER, "position": [0, 0.29, -0.004]},
            row("Row_Switch", "switch"),
            row("Row_Number", "number"),
            row("Row_Key", "key"),
            button("Pop_Btn", [0, -0.465, -0.004], [0.24, 0.07], "SET_CLOSE", 0.016, colour=[0.9, 0.45, 0.15, 1],
                   local=True),
        ]}


def corner():
    """Music and sound toggles with the gear, a column at the menu's right edge."""
    def toggle(name, pos, music, on_colour, glyph):
        switch = {"type": "Menu_MusicBtnSc", "fields": {"thisMusic": music, "rend": [name + "On", name + "Off"]}}
        return parts.button(name + "Btn", pos, [0.06, 0.06], [
            box(name + "On", [0, 0, 0.002], [0.055, 0.055, 0.002], on_colour),
            box(name + "Off", [0, 0, 0.002], [0.055, 0.055, 0.002], [0.3, 0.3, 0.34, 1]),
            text("Glyph", [0, 0, -0.002], glyph, 0.018)], extra=[switch])
    gear = parts.button("SettingsBtn", [0, -0.16, 0], [0.06, 0.06],
                        [box("Plate", [0, 0, 0.002], [0.055, 0.055, 0.002], [0.45, 0.4, 0.6, 1])],
                        extra=[{"type": "Menu_SettingsBtnSc"}])
    # A gear: a hub and eight teeth.
    for i in range(4):
        gear["children"].append(box("Tooth_%d" % i, [0, 0, -0.001], [0.042, 0.01, 0.001], [0.95, 0.93, 1, 1],
                                    rotation=[0, 0, 45 * i]))
    gear["children"].append(box("Hub", [0, 0, -0.002], [0.026, 0.026, 0.001], [0.95, 0.93, 1, 1], rotation=[0, 0, 45]))
    gear["children"].append(box("Hole", [0, 0, -0.003], [0.01, 0.01, 0.001], [0.45, 0.4, 0.6, 1]))
    return {"name": "SettingsCorner", "layer": MENU_LAYER, "position": [0.22, 0.33, 0],
            "children": [toggle("Music", [0, 0, 0], True, [0.25, 0.6, 0.95, 1], "M"),
                         toggle("Sound", [0, -0.08, 0], False, [0.95, 0.65, 0.2, 1], "S"),
                         gear]}


def write(path, obj):
    parts.write_json(os.path.join(CONTENT, path), obj)


if __name__ == "__main__":
    write("PopUps/PopUpMesh_Settings.json", panel())
    write("Menu/SettingsCorner.json", corner())
