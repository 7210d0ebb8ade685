#!/usr/bin/env python3
"""Writes the track's birds: the templates content/Environment/Birds/Parrot.json and Crow.json,
their clips under content/Environment/Birds/<bird>/Clips/ and one material per bird. Run from
anywhere: python3 tools/characters/make_birds.py

Template layout (what BirdSc expects):
  Parrot                  BirdSc, a trigger sphere (take-off reach) and the bird's sound
    Bird                  the Animation with "Idle" and "Fly"; clip paths start here
      Renderer
      BirdRoot/...        bones; wings hinge at the body's sides, the tail behind
The bird faces +z with its feet at y = 0, so a spot's forward is the way it flies off. Birds are
drawn about twice life size next to a 0.16-tall runner, so a player sees them leave.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from clips import P, curves, merge  # noqa: E402
from make_characters import compact_json, write_clip, write_json  # noqa: E402
from rig import Model  # noqa: E402
from shapes import box, cone, orb, taper  # noqa: E402

FOLDER = "Environment/Birds"
BONES = {k: k for k in ("BirdRoot", "Body", "Head", "WingL", "WingR", "Tail")}

BIRDS = [
    # name, bird type, size, colours, call sound, take-off reach
    dict(name="Parrot", type=0, size=1.0, sound="Audio/Fx/Parrot", reach=0.55,
         colours={"body": (0.9, 0.12, 0.1), "head": (0.95, 0.2, 0.12), "wing": (0.1, 0.45, 0.9),
                  "wingtip": (0.1, 0.75, 0.3), "tail": (0.1, 0.45, 0.9), "beak": (0.95, 0.85, 0.55),
                  "feet": (0.3, 0.3, 0.3), "cheek": (1.0, 0.95, 0.3)}),
    dict(name="Crow", type=1, size=1.15, sound="Audio/Fx/Crow", reach=0.55,
         colours={"body": (0.08, 0.08, 0.1), "head": (0.1, 0.1, 0.12), "wing": (0.06, 0.06, 0.09),
                  "wingtip": (0.16, 0.16, 0.22), "tail": (0.06, 0.06, 0.09), "beak": (0.25, 0.22, 0.2),
                  "feet": (0.2, 0.18, 0.16), "cheek": (0.95, 0.45, 0.1)}),
]


def build(b):
    s, c = b["size"], b["colours"]
    m = Model(b["name"], "BirdRoot", "%s/Materials/%s" % (FOLDER, b["name"]))
    m.bone("Body", "BirdRoot", (0, 0.03 * s, 0))
    m.bone("Head", "Body", (0, 0.022 * s, 0.024 * s))
    m.bone("WingL", "Body", (0.015 * s, 0.01 * s, 0))
    m.bone("WingR", "Body", (-0.015 * s, 0.01 * s, 0))
    m.bone("Tail", "Body", (0, 0.004 * s, -0.026 * s))
    m.part("Body", "Body", orb((0.034 * s, 0.034 * s, 0.06 * s), c["body"]), rot=(-15, 0, 0))
    m.part("Head", "Head", orb((0.028 * s, 0.028 * s, 0.03 * s), c["head"]))
    m.part("Head", "Beak", cone(0.007 * s, 0.018 * s, c["beak"], 4, axis="z"), (0, -0.003 * s, 0.02 * s), (10, 0, 0))
    for sx, side in ((1, "L"), (-1, "R")):
        # Eyes: a light ring with a dark pupil, so the head reads from behind and from the side.
        m.part("Head", "Eye" + side, box((0.004 * s, 0.007 * s, 0.007 * s), c["cheek"]),
               (sx * 0.0135 * s, 0.003 * s, 0.006 * s))
        m.part("Head", "Pupil" + side, box((0.0045 * s, 0.0035 * s, 0.0035 * s), (0.02, 0.02, 0.02)),
               (sx * 0.0138 * s, 0.003 * s, 0.007 * s))
        wing = "Wing" + side
        # A flat wing spread out sideways from its hinge at rest; the clips fold it down the body.
        m.part(wing, wing, box((0.045 * s, 0.004 * s, 0.032 * s), c["wing"]), (sx * 0.022 * s, 0, -0.004 * s))
        m.part(wing, wing + "Tip", box((0.02 * s, 0.004 * s, 0.024 * s), c["wingtip"]),
               (sx * 0.054 * s, 0, -0.008 * s))
        m.part("BirdRoot", "Foot" + side, box((0.004 * s, 0.016 * s, 0.004 * s), c["feet"]),
               (sx * 0.007 * s, 0.008 * s, 0))
    m.part("Tail", "Tail", taper((0.022 * s, 0.004 * s), (0.012 * s, 0.004 * s), 0.04 * s, c["tail"]),
           (0, -0.004 * s, -0.018 * s), (-70, 0, 0))
    return m


# Wings folded back along the body while perched; the body tips forward while it flies.
FOLDED = P(WingL_z=-25, WingR_z=25, WingL_y=75, WingR_y=-75)


def clips(m):
    idle = [(0, FOLDED),
            (0.6, merge(FOLDED, P(Head_y=25, Head_x=-5))),
            (1.2, merge(FOLDED, P(Head_y=25, Head_x=10, Tail_x=-8))),
            (1.8, merge(FOLDED, P(Head_y=-20, Body_py=-0.002))),
            (2.4, FOLDED)]
    up = P(WingL_z=55, WingR_z=-55, Body_x=-25, Tail_x=10)
    down = P(WingL_z=-45, WingR_z=45, Body_x=-20, Tail_x=-5, Body_py=0.004)
    # Played at 8 times its speed: two beats in 2 s of clip are eight a second.
    fly = [(0, up), (0.5, down), (1.0, up), (1.5, down), (2.0, up)]
    chans = {ch for _, pose in idle + fly for ch in pose}
    out = []
    for name, keys in (("Idle", idle), ("Fly", fly)):
        out.append({"name": name, "length": keys[-1][0], "wrap": "Loop",
                    "curves": curves(m, BONES, keys, True, chans)})
    return out


def template(b, m, clip_list):
    folder = "%s/%s/Clips/" % (FOLDER, b["name"])
    for c in clip_list:
        write_clip(folder + c["name"] + ".json", c)
    anim = {"clips": [folder + c["name"] for c in clip_list], "clip": "Idle", "playAutomatically": False}
    model = m.emit(anim)
    rig = model["children"][0]
    rig["name"] = "Bird"
    # Climb over the first 3 s of flight (the bird is gone by then): quick at first, then levelling.
    yanim = {"keys": [[0, 0, 0, 0.6], [0.5, 0.22, 0.35, 0.35], [1.5, 0.5, 0.2, 0.2], [3, 0.7, 0.1, 0]],
             "comment": "height above the perch over seconds since take-off"}
    return {"name": b["name"], "active": False,
            "components": [
                {"type": "BirdSc", "fields": {"birdType": b["type"], "yanim": yanim}},
                {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": b["reach"]}},
                {"type": "AudioSource", "fields": {"clip": b["sound"], "playOnAwake": False, "volume": 0.6,
                                                   "spatialBlend": 0}}],
            "children": [rig]}


def main():
    for b in BIRDS:
        m = build(b)
        write_json("%s/Materials/%s.json" % (FOLDER, b["name"]),
                   {"shader": "Veldaro/Run", "properties": {"_Color": [1, 1, 1, 1]}})
        compact_json("%s/%s.json" % (FOLDER, b["name"]), template(b, m, clips(m)))
    print("wrote %d birds" % len(BIRDS))


if __name__ == "__main__":
    main()
