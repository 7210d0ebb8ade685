#!/usr/bin/env python3
"""Writes the in-run screens' templates under content/Gui/: the pause screen with its skip window and
quit question, the pause button, the tutorial's hint display and its morph lesson. Re-run after
editing; the files are not edited by hand.

Layouts are written in screen terms: x to the right, y up, z away from the camera, in units of the
HUD camera's view one unit ahead (half height 0.577, half width 0.325 on a 540x960 window). The pause
screen's root is turned half round about its vertical axis (its local +x runs to screen left, +z
towards the camera), so `flip` turns screen terms into its local terms and its texts turn back."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Gui")
HUD = 5      # the layer only "GuiCamera" draws
BUTTON = 2   # buttons' collider layer
TURN = [0, 180, 0]

# Colours
INK = [1, 1, 1, 1]
GOLD = [1, 0.8, 0.3, 1]
DIM = [0.75, 0.72, 0.85, 1]
PANEL = [0.06, 0.04, 0.12, 0.86]
PLATE = [0.16, 0.12, 0.3, 0.95]
GREEN = [0.2, 0.62, 0.3, 1]
RED = [0.65, 0.2, 0.2, 1]
BLUE = [0.2, 0.42, 0.75, 1]
GEM = [254 / 255, 96 / 255, 135 / 255, 1]  # the gems' own colour, as the menu shows them (not the souls' blue)
SOUL = [66 / 255, 220 / 255, 247 / 255, 1]  # the souls' own colour, as the menu shows them
GREY = [0.35, 0.35, 0.4, 1]


def flip(p):
    return [-p[0], p[1], -p[2]]


def box(name, pos, size, colour, rot=None, active=True, layer=HUD, shader="Veldaro/UnlitFade", tex=None):
    return parts.box(name, layer, pos, size, parts.unlit(colour, tex, shader=shader), rotation=rot, active=active)


def text(name, pos, value, size, anchor=4, colour=INK, key=False, rot=None, active=True):
    """anchor: 3 middle left, 4 middle centre, 5 middle right. key: the text is a language key."""
    return parts.text(name, HUD, pos, value, size, colour, anchor, key, rotation=rot, active=active)


def button(name, pos, size, colour, label=None, label_size=0.02, pop=False, children=(), rot_text=None,
           active=True, flipped=True):
    """A button: the collider on the button layer, a plate and a label that the HUD camera draws."""
    kind = "Menu_BtnPopSc" if pop else "Menu_BtnSc"
    kids = [box("Plate", [0, 0, 0], size, colour)]
    if label:
        kids.append(text("Label", [0, 0, -0.004] if not flipped else [0, 0, 0.004], label, label_size, key=True,
                         rot=rot_text))
    kids += list(children)
    return parts.button(name, pos, size, kids, kind, active=active)


# ---------------------------------------------------------------- objective rows
def objective_row(name, screen_pos, skip_window, task, width=0.36, flipped=True, layer=HUD, skip=True):
    """One objective: text, bar with caps, lit and unlit star, the skip button (flipped frame, or the
    camera's own frame for the menu's screens)."""
    global flip, TURN
    saved = (flip, TURN)
    if not flipped:
        flip, TURN = (lambda p: list(p)), None
    try:
        return _objective_row(name, screen_pos, skip_window, task, width, layer, skip)
    finally:
        flip, TURN = saved


def _objective_row(name, screen_pos, skip_window, task, width, layer, skip):
    bar_y = -0.034
    n = lambda part: name + "_" + part
    kids = [
        text(n("Text"), flip([0, 0.01, 0]), "", 0.011, anchor=3, rot=TURN),
        box(n("BarBack"), flip([width / 2, bar_y, 0.002]), [width, 0.012, 0.001], [0.2, 0.18, 0.3, 1]),
        {"name": n("Bar"), "position": flip([0, bar_y, 0]), "scale": [0, 1, 1], "active": False,
         "children": [box(n("BarFill"), flip([width / 2, 0, 0]), [width, 0.012, 0.001], GOLD)]},
        box(n("CapL"), flip([0, bar_y, -0.001]), [0.008, 0.016, 0.001], GOLD, active=False),
        box(n("CapR"), flip([width, bar_y, -0.001]), [0.008, 0.016, 0.001], GOLD, active=False),
        box(n("StarOn"), flip([width + 0.045, -0.01, 0]), [0.03, 0.03, 0.001], GOLD, rot=[0, 0, 45], active=False),
        box(n("StarOff"), flip([width + 0.045, -0.01, 0]), [0.03, 0.03, 0.001], GREY, rot=[0, 0, 45]),
        button(n("Skip"), flip([width + 0.1, -0.01, 0]), [0.06, 0.04, 0.002], BLUE, "SKIP_BTN", 0.011,
               rot_text=TURN, active=False),
    ]
    # References name objects of the same file; the scene's (the tracker, the camera) are found by
    # the components themselves.
    fields = {"Caps": [n("CapL"), n("CapR")], "Bar": n("Bar"), "DescriptionText": n("Text"),
              "Stars": [n("StarOn"), n("StarOff")], "DisplayStars": True, "barFormat": False,
              "isShowSkip": skip, "SkipBtn": n("Skip"), "taskIDRef": task}
    if skip_window:
        fields["skipBtnPopUp"] = skip_window
    if layer != HUD:
        relayer(kids, layer)
    return {"name": name, "position": flip(screen_pos),
            "components": [{"type": "Menu_ObjectiveDisplaySc", "fields": fields}], "children": kids}


def relayer(objs, layer):
    for o in objs:
        if o.get("layer") == HUD:
            o["layer"] = layer
        relayer(o.get("children", []), layer)


# ---------------------------------------------------------------- sound toggles
def sound_buttons(prefix, position, flipped=True, layer=HUD):
    """The music and the sound-effects toggle, right to left from the screen's right edge (the
    screen pins the holder there): each shows its "on" picture while its switch is on."""
    place = flip if flipped else (lambda p: list(p))
    kids = []
    for k, (what, music) in enumerate((("Music", True), ("Sound", False))):
        name = prefix + what + "Btn"
        # In the turned frame the pictures turn back, as the texts do, so they are not seen mirrored.
        looks = [box(name + "On", [0, 0, 0], [0.055, 0.055, 0.001], INK, layer=layer,
                     tex="Menu/SoundIcons/%s_On" % what, rot=TURN if flipped else None),
                 box(name + "Off", [0, 0, 0], [0.055, 0.055, 0.001], INK, layer=layer,
                     tex="Menu/SoundIcons/%s_Off" % what, rot=TURN if flipped else None)]
        kids.append({"name": name, "layer": BUTTON, "position": place([-0.05 - 0.07 * k, 0, 0]),
                     "components": [{"type": "BoxCollider", "fields": {"size": [0.06, 0.06, 0.02]}},
                                    {"type": "Menu_BtnSc"},
                                    {"type": "Menu_MusicBtnSc", "fields": {"thisMusic": music,
                                                                           "rend": [name + "On", name + "Off"]}}],
                     "children": looks})
    return {"name": "SounBtns", "position": place(position), "children": kids}


# ---------------------------------------------------------------- pause screen
def shift_label(b, pos):
    for c in b["children"]:
        if c["name"] == "Label":
            c["position"] = pos
    return b


def skip_window():
    """The skip window of the pause screen: pay gems or watch a video to complete one objective."""
    # The price follows the label: "Skip for" then the gem and its count.
    gem_tag = [box("Gem", flip([0.08, 0, -0.006]), [0.022, 0.022, 0.001], GEM, rot=[0, 0, 45]),
               text("Pause_SkipCost", flip([0.1, 0, -0.006]), "1", 0.016, anchor=3, rot=TURN)]
    window = {"name": "Pause_SkipWindow", "active": False, "position": flip([0, 0, -0.06]),
              "components": [{"type": "SkipBtn", "fields": {
                  "Btns": ["Pause_SkipClose", "Pause_SkipGems", "Pause_SkipVideo"],
                  "gemsCostTextmesh": "Pause_SkipCost"}}],
              "children": [
                  box("Back", flip([0, 0, 0.004]), [0.56, 0.42, 0.002], PLATE),
                  text("Title", flip([0, 0.15, 0]), "SKIP_TITLE", 0.016, key=True, rot=TURN),
                  text("Note", flip([0, 0.1, 0]), "SKIP_NOTE", 0.011, key=True, colour=DIM, rot=TURN),
                  shift_label(button("Pause_SkipGems", flip([0, 0.02, 0]), [0.34, 0.07, 0.002], GREEN, "SKIP_GEMS",
                                     0.014, pop=True, rot_text=TURN, children=gem_tag), [0.04, 0, 0.004]),
                  button("Pause_SkipVideo", flip([0, -0.07, 0]), [0.34, 0.07, 0.002], BLUE, "SKIP_VIDEO", 0.014,
                         pop=True, rot_text=TURN),
                  button("Pause_SkipClose", flip([0.24, 0.17, 0]), [0.05, 0.05, 0.002], RED, "CLOSE_X", 0.02,
                         pop=True, rot_text=TURN),
              ]}
    # Alone under its holder: the window hides its parent's first child when it has company.
    return {"name": "Pause_SkipHolder", "children": [window]}


def confirm():
    return {"name": "Pause_ConfPop", "active": False, "position": flip([0, -0.05, -0.08]), "children": [
        box("Back", flip([0, 0, 0.004]), [0.5, 0.26, 0.002], PLATE),
        text("Question", flip([0, 0.06, 0]), "PAUSE_QUIT_Q", 0.015, key=True, rot=TURN),
        button("Pause_Yes", flip([-0.11, -0.05, 0]), [0.18, 0.07, 0.002], RED, "YES_ID", 0.016, pop=True,
               rot_text=TURN),
        button("Pause_No", flip([0.11, -0.05, 0]), [0.18, 0.07, 0.002], GREEN, "NO_ID", 0.016, pop=True,
               rot_text=TURN),
    ]}


PAUSE_DEPTH = 0.35  # beyond the HUD camera's near plane (0.3)


def pause_menu():
    stat = lambda name, label, anchor, x, colour: {"name": name, "position": flip([x, 0.36, 0]), "children": [
        text("Label", [0, 0.025, 0], label, 0.011, anchor=anchor, colour=DIM, key=True, rot=TURN),
        text(name + "_Value", [0, -0.01, 0], "0", 0.022, anchor=anchor, colour=colour, rot=TURN)]}
    rows = [objective_row("PauseObjective_%d" % (i + 1), [-0.27, 0.1 - i * 0.1, 0], "Pause_SkipWindow", i)
            for i in range(3)]
    # Nearer than every HUD group (the nearest stand at depth 0.4), so the screen covers them all;
    # the pause button scales it back to screen units by Pause_SourceScale (depth / tan 30 degrees).
    screen = {"name": "Pause_BackPlate", "active": False, "position": [0, 0, PAUSE_DEPTH], "rotation": TURN,
              "children": [
        box("Back", [0, 0, -0.01], [1.2, 1.3, 0.002], PANEL),
        box("EdgeStrip", flip([-0.3, 0, 0.005]), [0.012, 1.1, 0.001], GOLD),
        text("Title", flip([0, 0.45, 0]), "PAUSE_TITLE", 0.03, key=True, colour=GOLD, rot=TURN),
        stat("Pause_Score", "SCORE_ID", 3, -0.27, INK),
        stat("Pause_Souls", "SOULS_ID", 5, 0.27, SOUL),
        text("Pause_Distance", flip([0, 0.29, 0]), "0 m", 0.018, rot=TURN),
        text("Pause_LevelShadow", flip([0.002, 0.19, 0.001]), "", 0.014, colour=[0, 0, 0, 0.6], rot=TURN),
        text("Pause_Level", flip([0, 0.192, 0]), "", 0.014, colour=GOLD, rot=TURN),
    ] + rows + [
        button("Pause_ResumeBtn", flip([0, -0.24, 0]), [0.36, 0.08, 0.002], GREEN, "PAUSE_RESUME", 0.02,
               rot_text=TURN, active=False),
        button("Pause_MenuBtn", flip([0, -0.35, 0]), [0.36, 0.07, 0.002], PLATE, "PAUSE_MENU", 0.017,
               rot_text=TURN, active=False),
        sound_buttons("Pause_", [0.3, -0.47, 0]),
        confirm(),
        skip_window(),
        {"name": "Pause_SourceScale", "scale": [round(PAUSE_DEPTH / math.tan(math.radians(30)), 7), 1, 1],
         "active": False},
    ]}
    return screen


def pause_button():
    """The pause button of the HUD, top right (its group is anchored at the screen's corner)."""
    bars = [box("Bar%d" % i, [x, 0, -0.004], [0.01, 0.034, 0.001], INK) for i, x in ((1, -0.009), (2, 0.009))]
    b = button("PauseBtn", [-0.135, -0.065, 0], [0.06, 0.06, 0.002], PLATE, flipped=False, children=bars)
    return b


def tut_anim():
    """The tutorial's hint display, upper middle of the HUD: the message, an arrow, a finger, a device.

    The arrow points along its local +z and lies flat in its local x-z plane: the tutorial turns it
    so that it points across the screen. The finger sits under a root scaled 1/200, the units of the
    tutorial's finger offset."""
    def shape(name, pos, size, colour, rot=None, kids=(), scale=None):
        o = box(name, pos, size, colour, rot=rot, active=False)
        o["components"][1]["fields"]["materials"][0]["properties"]["_Blend"] = 0.0
        o["children"] = list(kids)
        if scale:
            o["scale"] = scale
        return o
    head = box("Head", [0, 0, 0.055], [0.045, 0.002, 0.045], GOLD, rot=[0, 45, 0])
    # Below the "objective completed" banner, which comes up during the lessons too.
    return {"name": "TutAnim", "position": [0, 0.17, 0.95], "children": [
        text("TutText", [0, 0, 0], "", 0.032, colour=[1, 0.92, 0.55, 0]),
        {"name": "TutArrowRoot", "position": [0, -0.1, 0], "children": [
            shape("TutArrow", [0, 0, 0], [0.018, 0.002, 0.09], GOLD, kids=[head])]},
        {"name": "TutFingerRoot", "scale": [0.005, 0.005, 0.005], "children": [
            shape("TutFinger", [0, 0, 0], [8, 12, 0.2], [1, 0.85, 0.7, 1])]},
        shape("TutDevice", [0, -0.11, 0], [0.05, 0.09, 0.002], [0.5, 0.8, 1, 1],
              kids=[box("Screen", [0, 0, -0.002], [0.04, 0.07, 0.001], [0.1, 0.15, 0.3, 1])]),
    ]}


def morph_splash():
    """The morph lesson over the morph button (its group sits at the screen's bottom right corner)."""
    return {"name": "TutMorphSplash", "active": False, "children": [
        box("Dim", [-0.33, 0.5, 0.05], [1.4, 1.3, 0.002], [0, 0, 0, 0.45]),
        box("Ring", [-0.11, 0.13, 0.003], [0.2, 0.2, 0.001], [1, 0.55, 0.1, 1]),
        box("Button", [-0.11, 0.13, 0.002], [0.15, 0.15, 0.001], [1, 0.75, 0.3, 1]),
        text("Text", [-0.3, 0.32, 0], "TUT_MORPH_TAP", 0.022, colour=GOLD, key=True),
    ]}


# ---------------------------------------------------------------- level screens (menu camera)
MENU = 8  # the layer only the menu camera draws
OFF_DOT = {"box": [0.014, 0.014, 0.002], "color": [0.3, 0.28, 0.4]}
ON_DOT = {"box": [0.016, 0.016, 0.002], "color": [1, 0.8, 0.3]}
OFF_STAR = {"box": [0.03, 0.03, 0.002], "color": [0.35, 0.35, 0.42]}
ON_STAR = {"box": [0.036, 0.036, 0.002], "color": [1, 0.85, 0.25]}


def menu_box(name, pos, size, colour, rot=None, active=True):
    o = box(name, pos, size, colour, rot=rot, active=active, layer=MENU)
    return o


def menu_text(name, pos, value, size, **kw):
    o = text(name, pos, value, size, **kw)
    o["layer"] = MENU
    return o


def cover(name, pos, size):
    """An opaque back that also takes the taps meant for it, so none reaches the menu behind."""
    o = menu_box(name, pos, [size[0], size[1], 0.002], [0.06, 0.04, 0.12, 0.97])
    return {"name": name, "layer": BUTTON, "position": pos,
            "components": [{"type": "BoxCollider", "fields": {"size": [size[0], size[1], 0.002]}}],
            "children": [dict(o, name="Plate", position=[0, 0, 0])]}


def dot_row(prefix, y, x0=-0.13, step=0.02):
    """14 dots and 3 stars over dots 5, 7 and 9 (where each star lights)."""
    dots = [{"name": "%sDot%d" % (prefix, i), "layer": MENU, "position": [x0 + i * step, y, 0],
             "components": [{"type": "MeshFilter", "fields": {"mesh": OFF_DOT}},
                            {"type": "MeshRenderer", "fields": {"materials": [
                                {"shader": "Veldaro/UnlitFade", "properties": {"_Color": [1, 1, 1, 1], "_Blend": 1.0}}]}}]}
            for i in range(14)]
    stars = [{"name": "%sStar%d" % (prefix, k), "layer": MENU, "position": [x0 + d * step, y + 0.04, 0],
              "rotation": [0, 0, 45],
              "components": [{"type": "MeshFilter", "fields": {"mesh": OFF_STAR}},
                             {"type": "MeshRenderer", "fields": {"materials": [
                                 {"shader": "Veldaro/UnlitFade", "properties": {"_Color": [1, 1, 1, 1], "_Blend": 1.0}}]}}],
              "children": [{"name": "Level_StarParticle"}]}
             for k, d in enumerate((4, 6, 8))]
    return dots, stars, ["%sDot%d" % (prefix, i) for i in range(14)], ["%sStar%d" % (prefix, k) for k in range(3)]


def reward_slot():
    """A reward of a level: its picture, the level it brings and its description."""
    root = menu_box("RewardSlotRoot", [0, 0, 0], [0.09, 0.09, 0.002], [1, 1, 1, 1])
    root["children"] = [menu_box("LevelPlane", [0.035, -0.035, -0.004], [0.035, 0.035, 0.001], [0.2, 0.42, 0.75, 1]),
                        menu_text("LevelText", [0.035, -0.035, -0.006], "", 0.012)]
    return {"name": "RewardSlot", "children": [
        root,
        menu_text("ObjectiveTextShadow", [0.002, -0.082, 0.001], "", 0.012, colour=[0, 0, 0, 0.5]),
        menu_text("ObjectiveText", [0, -0.08, 0], "", 0.012)]}


def panel_reward_slot():
    """The level panel's reward: the slot itself carries the picture. It goes under the level tab's
    body, which is drawn at half size, so its measures are doubled."""
    slot = menu_box("PanelRewardSlot", [0, 0, 0], [0.17, 0.17, 0.002], [1, 1, 1, 1])
    slot["children"] = [
        menu_box("LevelPlane", [0.066, -0.066, -0.004], [0.06, 0.06, 0.001], [0.2, 0.42, 0.75, 1]),
        menu_text("LevelText", [0.066, -0.066, -0.006], "", 0.022),
        menu_text("ObjectiveTextShadow", [0.003, -0.143, 0.001], "", 0.022, colour=[0, 0, 0, 0.5]),
        menu_text("ObjectiveText", [0, -0.14, 0], "", 0.022)]
    return slot


def level_up_screen():
    """The level-up screen before the menu camera. Its back plate sits low (reward slots go to its
    local y 0.1), so the layout above is written as screen y + 0.3."""
    up = lambda x, y, z=0: [x, y + 0.3, z]
    dots, stars, dot_names, star_names = dot_row("LevelUp", up(0, 0.3)[1])
    rows = [objective_row("LevelUpObjective_%d" % (i + 1), up(-0.27, 0.16 - i * 0.085), None, i, flipped=False,
                          layer=MENU, skip=False) for i in range(3)]
    plate = {"name": "LevelUp_BackPlate", "active": False, "position": [0, -0.3, 1], "children": [
        # From the top of the screen to just above the menu's start button, which goes on from here.
        cover("Back", up(0, 0.095, 0.02), [0.72, 0.85]),
        menu_text("LevelUp_Title", up(0, 0.45), "", 0.026, colour=GOLD),
        menu_text("LevelUp_Cur", up(-0.22, 0.3), "", 0.016),
        menu_text("LevelUp_CurShadow", up(-0.219, 0.298, 0.001), "", 0.016, colour=[0, 0, 0, 0.6]),
        menu_text("LevelUp_Next", up(0.22, 0.3), "", 0.016, colour=GOLD),
        menu_text("LevelUp_NextShadow", up(0.221, 0.298, 0.001), "", 0.016, colour=[0, 0, 0, 0.6]),
        menu_text("LevelUp_Rituals", up(0, 0.23), "", 0.014, colour=DIM),
        menu_text("LevelUp_RitualsShadow", up(0.001, 0.229, 0.001), "", 0.014, colour=[0, 0, 0, 0.6]),
        menu_text("LevelUp_Rewards", up(0, -0.08), "", 0.014, colour=DIM),
        menu_text("LevelUp_RewardsShadow", up(0.001, -0.081, 0.001), "", 0.014, colour=[0, 0, 0, 0.6]),
    ] + dots + stars + rows}
    texts = ["LevelUp_Rituals", "LevelUp_RitualsShadow", "LevelUp_Rewards", "LevelUp_RewardsShadow", "LevelUp_Title"]
    return {"name": "LevelUpScreen", "components": [{"type": "Menu_LevelUpSc", "fields": {
        "BackPlate": "LevelUp_BackPlate",
        "ObjectiveDisplay": ["LevelUpObjective_%d" % (i + 1) for i in range(3)],
        "CurLevel": ["LevelUp_Cur", "LevelUp_CurShadow"], "NextLevel": ["LevelUp_Next", "LevelUp_NextShadow"],
        "LevelRewardText": texts, "RewardObj": {"template": "Gui/RewardSlot"},
        "scaleAnim": {"keys": [[0, 0, 0, 4], [0.35, 1.12, 0, 0], [0.6, 1, 0, 0]]},
        "Dots": dot_names, "DotM": [OFF_DOT, ON_DOT], "Stars": star_names, "StarsM": [OFF_STAR, ON_STAR]}}],
        "children": [plate]}


def level_panel():
    """The level panel of the character menu: the level tab and the upgrades tab."""
    dots, stars, dot_names, star_names = dot_row("Panel", 0.32)
    rows = [objective_row("PanelObjective_%d" % (i + 1), [-0.27, 0.17 - i * 0.095, 0], None, i, flipped=False,
                          layer=MENU, skip=False) for i in range(3)]
    tab_btn = lambda name, x, label: {
        "name": name, "layer": BUTTON, "position": [x, 0.47, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [0.3, 0.06, 0.02]}}, {"type": "Menu_BtnSc"}],
        "children": [menu_box("Plate", [0, 0, 0.002], [0.3, 0.06, 0.002], GOLD),
                     menu_text("Text", [0, 0, 0], label, 0.015, key=True, colour=[0.1, 0.08, 0.2, 1])]}
    # The second tab button starts with the other look; the panel swaps the two materials.
    second = tab_btn("Panel_TabUpgrades", 0.16, "PANEL_UPGRADES")
    second["children"][0] = menu_box("Plate", [0, 0, 0.002], [0.3, 0.06, 0.002], PLATE)
    second["children"][1]["components"][0]["fields"]["color"] = [0.85, 0.82, 0.95, 1]
    level_tab = {"name": "Panel_LevelTab", "scale": [0.5, 0.5, 0.5], "children": [
        {"name": "Panel_LevelTabLayout", "scale": [2, 2, 2], "children": [
            menu_text("Panel_Cur", [-0.22, 0.32, 0], "", 0.016),
            menu_text("Panel_CurShadow", [-0.219, 0.318, 0.001], "", 0.016, colour=[0, 0, 0, 0.6]),
            menu_text("Panel_Next", [0.22, 0.32, 0], "", 0.016, colour=GOLD),
            menu_text("Panel_NextShadow", [0.221, 0.318, 0.001], "", 0.016, colour=[0, 0, 0, 0.6]),
            menu_text("Panel_Rituals", [0, 0.24, 0], "", 0.014, colour=DIM),
            menu_text("Panel_RitualsShadow", [0.001, 0.239, 0.001], "", 0.014, colour=[0, 0, 0, 0.6]),
            # Just above the reward slots, which the panel lays at its fixed height.
            {"name": "Panel_RewardsLine", "children": [
                menu_text("Panel_Rewards", [0, -0.25, 0], "", 0.014, colour=DIM),
                menu_text("Panel_RewardsShadow", [0.001, -0.251, 0.001], "", 0.014, colour=[0, 0, 0, 0.6]),
                menu_text("Level_Max", [0, -0.33, 0], "PANEL_MAX", 0.014, key=True, active=False),
                menu_text("Level_MaxShadow", [0.001, -0.331, 0.001], "PANEL_MAX", 0.014, key=True, active=False)]},
        ] + dots + stars + rows}]}
    holders = []
    for i in range(6):
        x, y = -0.15 + (i % 2) * 0.3, 0.3 - (i // 2) * 0.2
        h = menu_box("Panel_PickUp%d" % i, [x, y, 0], [0.08, 0.08, 0.002], [1, 1, 1, 1])
        h["children"] = [menu_text("ObjectiveTextShadow", [0.002, -0.072, 0.001], "", 0.011, colour=[0, 0, 0, 0.5]),
                         menu_text("ObjectiveText", [0, -0.07, 0], "", 0.011),
                         menu_box("LevelPlane", [0.035, -0.035, -0.004], [0.035, 0.035, 0.001], [0.2, 0.42, 0.75, 1]),
                         menu_text("LevelText", [0.035, -0.035, -0.006], "", 0.012)]
        holders.append(h)
    upgrades = {"name": "Panel_UpgradesTab", "active": False, "children": holders}
    panel = {"name": "LevelPanel", "position": [0, 0, 1], "active": False,
             "components": [{"type": "Menu_LevelIndiSc", "fields": {
                 "Dots": dot_names, "DotM": [OFF_DOT, ON_DOT], "Stars": star_names, "StarsM": [OFF_STAR, ON_STAR],
                 "CurLevel": ["Panel_Cur", "Panel_CurShadow"], "NextLevel": ["Panel_Next", "Panel_NextShadow"],
                 "LevelRewardText": ["Panel_Rituals", "Panel_RitualsShadow", "Panel_Rewards", "Panel_RewardsShadow"],
                 "RewardObj": {"template": "Gui/PanelRewardSlot"},
                 "ObjectiveDisplay": ["PanelObjective_%d" % (i + 1) for i in range(3)],
                 "Btns": ["Panel_TabLevel", "Panel_TabUpgrades"], "submenus": ["Panel_LevelTab", "Panel_UpgradesTab"],
                 "PickUpStatusHolders": ["Panel_PickUp%d" % i for i in range(6)],
                 "characterNameInCharacterView": "Panel_CharacterName"}}],
             # Under the menu's top buttons (the level button closes the panel again) to the bottom.
             "children": [cover("Back", [0, -0.0655, 0.02], [0.72, 1.151]),
                          menu_text("Panel_CharacterName", [-0.3, -0.53, 0], "", 0.016, anchor=3, colour=GOLD),
                          tab_btn("Panel_TabLevel", -0.16, "PANEL_LEVEL"), second, level_tab, upgrades,
                          sound_buttons("Panel_", [0.3, -0.53, 0], flipped=False, layer=MENU)]}
    return panel


def tut_skip():
    """The tutorial's skip button. The HUD anchors the holder at the distance panel's point (top centre,
    depth 0.4);
    the turn below it makes the button's local z run up the screen (scaled to a short slide), so its
    own slide between z -0.567 (shown, under the distance panel) and -0.786 (above the screen)."""
    face = [-90, 0, 0]
    # Hidden in the scene: the HUD shows it at a run's start while the tutorial is not done.
    btn = {"name": "TutSkipBtn", "layer": BUTTON, "position": [0, 0, -0.786], "active": False,
           "components": [{"type": "BoxCollider", "fields": {"size": [0.12, 0.02, 0.035]}}, {"type": "Menu_BtnSc"},
                          {"type": "SkipOrHellInCode", "fields": {"btn": "TutSkipBtn"}}],
           "children": [box("Plate", [0, 0.004, 0], [0.12, 0.035, 0.004], PLATE, rot=face),
                        text("Label", [0, -0.002, 0], "TUT_SKIP", 0.012, key=True, rot=face)]}
    return {"name": "TutSkipPlane", "children": [
        {"name": "TutSkipTurn", "position": [0, -0.5436, 0], "rotation": [90, 0, 0], "scale": [0.8, 0.8, 0.8],
         "children": [btn]}]}


def write(name, obj):
    parts.write_json(os.path.join(OUT, name + ".json"), obj)


def main():
    write("PauseMenu", pause_menu())
    write("PauseButton", pause_button())
    write("TutAnim", tut_anim())
    write("TutMorphSplash", morph_splash())
    write("RewardSlot", reward_slot())
    write("PanelRewardSlot", panel_reward_slot())
    write("TutSkip", tut_skip())
    write("LevelUpScreen", level_up_screen())
    write("LevelPanel", level_panel())
    print("wrote the in-run screens")


if __name__ == "__main__":
    main()
