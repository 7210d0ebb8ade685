#!/usr/bin/env python3
"""Writes the pop-up controller's template (content/PopUps/PopupControl.json: the backdrop and the
numbered table) and every pop-up template under content/PopUps/. Re-run after editing; the files
are not edited by hand.

A pop-up is laid out in screen terms (x right, y up, z away from the camera) at the scale of the
menu camera's view one unit ahead, and its root is scaled by 0.1, as it is shown 0.1 ahead of the
camera. Its parts are found by name: "Pop_Btn" closes it, "Pop_Text" and "Pop_Text2" are its
texts. The panel is 0.56 wide so it fits a portrait window (0.65 wide at that distance)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "PopUps")
MENU = 8    # the layer the menu camera draws
SCALE = 0.1

INK, GOLD, DIM = parts.POPUP_INK, parts.POPUP_GOLD, parts.POPUP_DIM
PANEL, GREEN, RED, BLUE = parts.POPUP_PANEL, parts.POPUP_GREEN, parts.POPUP_RED, parts.POPUP_BLUE
BLACK = [0, 0, 0, 1]

W, H = 0.56, 0.42


def box(name, pos, size, colour, texture=None, scale=None, layer=MENU):
    return parts.box(name, layer, pos, size, parts.unlit(colour, texture), scale=scale)


def text(name, pos, value, size, colour=INK, key=True):
    return parts.text(name, MENU, pos, value, size, colour, key=key)


def button(name, pos, label, colour, width=0.22, height=0.07, icon=None):
    """A pop-up button: the collider on the button layer, its plate and label on the menu layer."""
    children = [box("Plate", [0, 0, 0.002], [width, height, 0.001], colour)]
    if icon:
        children.append(box("Icon", [0, 0, -0.001], [height * 0.8, height * 0.8, 0.001], INK, icon))
    if label:
        children.append(text("Label", [0, 0, -0.002], label, 0.014, INK))
    return parts.button(name, pos, [width, height], children, "Menu_BtnPopSc")


def panel(name, title, message, message_is_key=True, height=H, components=None, children=None):
    root = box(name, [0, 0, 0], [W, height, 0.002], PANEL, scale=[SCALE] * 3)
    root["children"] = [
        box("Frame", [0, height / 2 - 0.02, -0.001], [W - 0.06, 0.004, 0.001], GOLD),
        text("Pop_Text", [0, height / 2 - 0.06, -0.003], title, 0.017, GOLD),
    ]
    if message is not None:
        root["children"].append(text("Pop_Text2", [0, 0.01, -0.003], message, 0.013, DIM, message_is_key))
    root["children"] += children or []
    root["components"] += components or []
    return root


def ok_button(label="OK_ID"):
    return button("Pop_Btn", [0, -H / 2 + 0.07, -0.004], label, GREEN)


def two_buttons(no, yes):
    """Pop_Btn (closes: "no") on the left, the action on the right."""
    y = -H / 2 + 0.07
    return [button("Pop_Btn", [-0.13, y, -0.004], no, RED),
            button("Btn_Yes", [0.13, y, -0.004], yes, GREEN)]


def info(name, title, message, auto_close=False, message_is_key=True):
    children = [ok_button()]
    if auto_close:
        children.append({"name": "AutoClose", "components": [{"type": "PopUpBackBtnClose"}]})
    return panel(name, title, message, message_is_key, children=children)


def with_buttons(name, title, message, component, no, yes):
    return panel(name, title, message, components=[{"type": component, "fields": {"Btns": ["Pop_Btn", "Btn_Yes"]}}],
                 children=two_buttons(no, yes))


def gift():
    """Choose souls or gems, the amount with plus and minus, then send."""
    h = 0.5
    y = -h / 2 + 0.07
    icons = [
        button("Btn_Souls", [-0.2, 0.08, -0.004], None, BLUE, 0.09, 0.09),
        button("Btn_Gems", [-0.2, -0.03, -0.004], None, BLUE, 0.09, 0.09),
    ]
    # The two currency icons the component grows and dims; 10 units wide, so scale 0.008 is 0.08.
    icons[0]["children"].append(box("SoulIcon", [0, 0, -0.003], [10, 10, 0.1], INK, "Menu/Textures/Soul",
                                    scale=[0.008] * 3))
    icons[1]["children"].append(box("GemIcon", [0, 0, -0.003], [10, 10, 0.1], INK, "Menu/Textures/Gem",
                                    scale=[0.006] * 3))
    children = icons + [
        button("Btn_Minus", [-0.05, 0.025, -0.004], None, BLUE, 0.07, 0.07, "Menu/Textures/Minus"),
        text("GiftValue", [0.07, 0.025, -0.003], "0", 0.02, INK, key=False),
        button("Btn_Plus", [0.19, 0.025, -0.004], None, BLUE, 0.07, 0.07, "Menu/Textures/Plus"),
        button("Pop_Btn", [-0.13, y, -0.004], "CANCEL_ID", RED),
        button("Btn_Send", [0.13, y, -0.004], "SEND_ID", GREEN),
    ]
    comp = {"type": "GiftPopupSc", "fields": {
        "Btns": ["Btn_Send", "Pop_Btn", "Btn_Plus", "Btn_Minus", "Btn_Souls", "Btn_Gems"],
        "Headettext": "Pop_Text", "valueText": "GiftValue", "trans": ["SoulIcon", "GemIcon"]}}
    return panel("PopUpMesh_Gift", "SEND_SOULS", None, height=h, components=[comp], children=children)


def board(name, title, kind):
    """A game-service screen: a tall panel whose list GameServiceBoardSc writes into Pop_Text2."""
    h = 0.64
    p = panel(name, title, "", message_is_key=False, height=h,
              components=[{"type": "GameServiceBoardSc", "fields": {"Board": kind}}],
              children=[button("Pop_Btn", [0, -h / 2 + 0.06, -0.004], "OK_ID", GREEN)])
    for c in p["children"]:
        if c["name"] == "Pop_Text2":
            c["position"] = [0, 0.015, -0.003]
            c["components"][0]["fields"]["characterSize"] = 0.019
    return p


# Pop-up number -> template. Numbers from 27 on are free for new pop-ups.
POPUPS = {
    1: info("PopUpMesh_Level2", "POP_LEVEL_TITLE", "POP_LEVEL_2"),
    2: info("PopUpMesh_Level3", "POP_LEVEL_TITLE", "POP_LEVEL_3"),
    3: info("PopUpMesh_Level4", "POP_LEVEL_TITLE", "POP_LEVEL_4"),
    4: with_buttons("PopUpMesh_Rate", "POP_RATE_TITLE", "POP_RATE_MESS", "RatePopupSc", "LATER_ID", "RATE_ID"),
    5: info("PopUpMesh_NoConnection", "POP_NO_CONNECTION_TITLE", "POP_NO_CONNECTION_MESS"),
    7: info("PopUpMesh_Level6", "POP_LEVEL_TITLE", "POP_LEVEL_6"),
    8: info("PopUpMesh_Level5", "POP_LEVEL_TITLE", "POP_LEVEL_5"),
    9: info("PopUpMesh_GemBooster", "POP_GEM_BOOSTER_TITLE", "POP_GEM_BOOSTER_MESS"),
    10: with_buttons("PopUpMesh_Disconnect", "POP_SERVICE_TITLE", "POP_DISCONNECT_MESS", "GSPDisconnectPopupSc1",
                     "NO_ID", "SIGN_OUT_ID"),
    11: info("PopUpMesh_RecivedGiftGem", "POP_GIFT_TITLE", "", auto_close=True, message_is_key=False),
    12: info("PopUpMesh_RecivedGiftSoul", "POP_GIFT_TITLE", "", auto_close=True, message_is_key=False),
    13: with_buttons("PopUpMesh_ConnectGift", "POP_SERVICE_TITLE", "POP_CONNECT_GIFT_MESS", "GSPConnectPopupSc",
                     "LATER_ID", "SIGN_IN_ID"),
    14: gift(),
    15: with_buttons("PopUpMesh_Connect", "POP_SERVICE_TITLE", "POP_CONNECT_MESS", "GSPConnectPopupSc",
                     "LATER_ID", "SIGN_IN_ID"),
    16: info("PopUpMesh_Level7", "POP_LEVEL_TITLE", "POP_LEVEL_7"),
    17: panel("PopUpMesh_QuestReward", "POP_QUEST_REWARD_TITLE", "500_SOULS_GEMS",
              components=[{"type": "GSPQuestReward", "fields": {"Btns": ["Pop_Btn"]}}], children=[ok_button()]),
    18: info("PopUpMesh_QuestAccepted", "POP_QUEST_TITLE", "POP_QUEST_ACCEPTED_MESS"),
    19: with_buttons("PopUpMesh_Quit", "POP_QUIT_TITLE", "POP_QUIT_MESS", "AndroidQuitPop", "NO_ID", "YES_ID"),
    20: info("PopUpMesh_CustomGiftGem", "FACEBOOK_PAGE_WAS_LIKED", "1_GEMS"),
    22: info("PopUpMesh_SkipObjective", "POP_SKIP_TITLE", "POP_SKIP_MESS"),
    23: with_buttons("PopUpMesh_PromoLocked", "POP_PROMO_TITLE", "POP_PROMO_MESS", "CrossPromoSc", "LATER_ID",
                     "DOWNLOAD_ID"),
    24: board("PopUpMesh_Leaderboards", "GS_LEADERBOARDS_TITLE", 0),
    25: board("PopUpMesh_Achievements", "GS_ACHIEVEMENTS_TITLE", 1),
    30: with_buttons("PopUpMesh_ShareOffer", "SHARE_TITLE", "SHARE_OFFER_MESS", "ShareOfferPopupSc",
                     "LATER_ID", "SHARE_ID"),
    31: info("PopUpMesh_Shared", "SHARE_TITLE", "", message_is_key=False),
}


# Pop-ups whose templates other tools write.
ELSEWHERE = {
    26: "PopUpMesh_Settings",  # tools/settings/make_settings.py
    32: "PopUpMesh_CrossPromoOnline",  # tools/promo/make_promo.py
    33: "PopUpMesh_CrossPromoKids",  # tools/promo/make_promo.py
}


def control():
    table = [None] * (max(list(POPUPS) + list(ELSEWHERE)) + 1)
    for n, t in POPUPS.items():
        table[n] = {"template": "PopUps/" + t["name"]}
    for n, name in ELSEWHERE.items():
        table[n] = {"template": "PopUps/" + name}
    backdrop = box("BlackPlate", [0, 0, 0.15], [4, 4, 0.001], BLACK)
    backdrop["components"][1]["enabled"] = False
    backdrop["components"][1]["fields"]["materials"][0]["properties"]["_Blend"] = 0.0
    return {"name": "PopupControl",
            "components": [{"type": "PopUpControlSc", "fields": {"PopUpArray": table}}],
            "children": [backdrop]}


def write(name, obj):
    parts.write_json(os.path.join(OUT, name + ".json"), obj)


def main():
    os.makedirs(OUT, exist_ok=True)
    for t in POPUPS.values():
        write(t["name"], t)
    write("PopupControl", control())


if __name__ == "__main__":
    main()
