"""Body plans: a biped and a four-legged beast, each built from proportions and a palette, with
its bones named after a naming scheme (the effects find their anchors by these names).

Bones are returned as a key -> name map ("pelvis", "chest", "head", "l_thigh", ...), so clips and
extra parts are written once per body plan whatever the scheme calls the bones.
"""
from rig import Model
from shapes import box, cone, orb, taper, wedge

# Biped bone names: the key, then the name after the scheme's prefix.
BIPED_BONES = [("root", ""), ("pelvis", "Pelvis"), ("spine1", "Spine1"), ("spine2", "Spine2"),
               ("spine3", "Spine3"), ("chest", "Spine4"), ("neck", "Neck"), ("head", "Head"),
               ("l_clav", "LClavicle"), ("l_upper", "LUpperarm"), ("l_fore", "LForearm"), ("l_hand", "LPalm"),
               ("l_digit", "LDigit11"), ("r_clav", "RClavicle"), ("r_upper", "RUpperarm"),
               ("r_fore", "RForearm"), ("r_hand", "RPalm"), ("r_digit", "RDigit11"), ("l_thigh", "LThigh"),
               ("l_calf", "LCalf"), ("l_foot", "LFoot"), ("l_toe", "LToe0"), ("r_thigh", "RThigh"),
               ("r_calf", "RCalf"), ("r_foot", "RFoot"), ("r_toe", "RToe0")]


def biped_names(prefix):
    """"Base Human" style: the prefix, then the part ("Base HumanSpine4")."""
    return {k: (prefix + n) for k, n in BIPED_BONES}


def numbered_names(prefix, numbers):
    """Numbered bones ("bigfoot-bones-41"): numbers maps a key to its number."""
    return {k: "%s%d" % (prefix, numbers[k]) for k, _ in BIPED_BONES}


def biped(name, names, p, material):
    """p: proportions and palette, see the roster. Returns (model, bone map, dimensions)."""
    m = Model(name, names["root"], material)
    b = names
    foot_h, calf, thigh = p.get("foot_h", 0.008), p["calf"], p["thigh"]
    hip_y = foot_h + calf + thigh
    torso, hip_w, sh_w, depth = p["torso"], p["hip_w"], p["shoulder_w"], p["depth"]
    head, neck = p["head"], p.get("neck", 0.006)
    upper, fore, hand = p["upper_arm"], p["fore_arm"], p.get("hand", 0.012)
    limb = p.get("limb", 0.016)
    c = p["colours"]

    m.bone(b["pelvis"], b["root"], (0, hip_y, 0))
    m.bone(b["spine1"], b["pelvis"], (0, torso * 0.1, 0))
    m.bone(b["spine2"], b["spine1"], (0, torso * 0.22, 0))
    m.bone(b["spine3"], b["spine2"], (0, torso * 0.22, 0))
    m.bone(b["chest"], b["spine3"], (0, torso * 0.22, 0))
    m.bone(b["neck"], b["chest"], (0, torso * 0.24, 0))
    m.bone(b["head"], b["neck"], (0, neck, 0))
    for side, sx in (("l", -1), ("r", 1)):
        m.bone(b[side + "_clav"], b["chest"], (sx * sh_w * 0.15, torso * 0.16, 0))
        m.bone(b[side + "_upper"], b[side + "_clav"], (sx * sh_w * 0.35, 0, 0))
        m.bone(b[side + "_fore"], b[side + "_upper"], (0, -upper, 0))
        m.bone(b[side + "_hand"], b[side + "_fore"], (0, -fore, 0))
        m.bone(b[side + "_digit"], b[side + "_hand"], (0, -hand * 0.8, 0.002))
        m.bone(b[side + "_thigh"], b["pelvis"], (sx * hip_w * 0.27, 0, 0))
        m.bone(b[side + "_calf"], b[side + "_thigh"], (0, -thigh, 0))
        m.bone(b[side + "_foot"], b[side + "_calf"], (0, -calf, 0))
        m.bone(b[side + "_toe"], b[side + "_foot"], (0, -foot_h * 0.5, p.get("foot_len", 0.026) * 0.5))

    # Trunk: hips, belly, chest; the belly and chest ride on different spine bones so the body bends.
    m.part(b["pelvis"], "Hips", taper((hip_w, depth), (hip_w * 0.95, depth * 0.95), torso * 0.22, c["bottom"]),
           (0, torso * 0.02, 0))
    belly = p.get("belly", 1.0)
    m.part(b["spine1"], "Belly", taper((hip_w * 0.92 * belly, depth * belly), (sh_w * 0.8, depth * 0.95 * belly),
                                        torso * 0.36, c["top"]), (0, torso * 0.16, 0))
    m.part(b["spine3"], "Chest", taper((sh_w * 0.82, depth), (sh_w, depth * 0.92), torso * 0.42, c["top"]),
           (0, torso * 0.2, 0))
    if "belt" in c:
        m.part(b["pelvis"], "Belt", box((hip_w * 1.04, torso * 0.06, depth * 1.04), c["belt"]), (0, torso * 0.12, 0))
    m.part(b["neck"], "Neck", box((limb * 0.8, neck + 0.004, limb * 0.8), c["skin"]), (0, neck / 2, 0))
    head_w = head * p.get("head_w", 0.9)
    m.part(b["head"], "Head", taper((head_w, head * 0.9), (head_w * 0.92, head * 0.85), head, c["skin"]),
           (0, head / 2, 0))
    eye = c.get("eyes", (0.08, 0.08, 0.1))
    for sx in (-1, 1):
        m.part(b["head"], "Eye" + ("L" if sx < 0 else "R"), box((head * 0.16, head * 0.12, 0.003), eye),
               (sx * head_w * 0.22, head * 0.56, head * 0.45))
    if "hair" in c:
        m.part(b["head"], "Hair", taper((head_w * 1.06, head * 0.96), (head_w * 0.8, head * 0.7), head * 0.38,
                                        c["hair"]), (0, head * 0.88, -head * 0.04))
    for side, sx in (("l", -1), ("r", 1)):
        sleeve = c.get("sleeve", c["top"])
        m.part(b[side + "_upper"], "UpperArm", taper((limb * 0.85, limb * 0.85), (limb * 1.05, limb * 1.05), upper,
                                                      sleeve), (0, -upper / 2, 0))
        m.part(b[side + "_fore"], "ForeArm", taper((limb * 0.7, limb * 0.7), (limb * 0.85, limb * 0.85), fore,
                                                    c.get("fore", c["skin"])), (0, -fore / 2, 0))
        m.part(b[side + "_hand"], "Hand", box((limb * 0.75, hand, limb * 0.8), c.get("hands", c["skin"])),
               (0, -hand / 2, 0))
        m.part(b[side + "_thigh"], "Thigh", taper((limb * 0.95, limb), (limb * 1.25, limb * 1.2), thigh,
                                                   c["bottom"]), (0, -thigh / 2, 0))
        m.part(b[side + "_calf"], "Calf", taper((limb * 0.8, limb * 0.85), (limb * 1.0, limb * 1.0), calf,
                                                 c.get("legs", c["bottom"])), (0, -calf / 2, 0))
        flen = p.get("foot_len", 0.026)
        m.part(b[side + "_foot"], "Foot", box((limb * 1.05, foot_h * 1.3, flen), c["shoes"]),
               (0, -foot_h * 0.35, flen * 0.3))
    dims = {"hip_y": hip_y, "torso": torso, "head": head, "head_w": head_w, "depth": depth, "shoulder_w": sh_w,
            "hip_w": hip_w, "limb": limb, "height": hip_y + torso + neck + head}
    return m, b, dims


# Quadruped bone keys; each scheme names them its own way.
QUAD_KEYS = ["root", "pelvis", "spine1", "spine2", "chest", "neck", "head", "jaw",
             "l_upper", "l_fore", "l_hand", "r_upper", "r_fore", "r_hand",
             "l_thigh", "l_calf", "l_foot", "l_digit", "r_thigh", "r_calf", "r_foot", "r_digit",
             "tail1", "tail2", "tail3", "tail4", "tail5"]


def quad_names(prefix, overrides=None):
    base = {"root": prefix, "pelvis": prefix + "Pelvis", "spine1": prefix + "Spine1", "spine2": prefix + "Spine2",
            "chest": prefix + "Spine3", "neck": prefix + "Neck", "head": prefix + "Head", "jaw": prefix + "Jaw",
            "l_upper": prefix + "LUpperArm", "l_fore": prefix + "LForearm", "l_hand": prefix + "LHand",
            "r_upper": prefix + "RUpperArm", "r_fore": prefix + "RForearm", "r_hand": prefix + "RHand",
            "l_thigh": prefix + "LThigh", "l_calf": prefix + "LCalf", "l_foot": prefix + "LFoot",
            "l_digit": prefix + "LLegDigit01", "r_thigh": prefix + "RThigh", "r_calf": prefix + "RCalf",
            "r_foot": prefix + "RFoot", "r_digit": prefix + "RLegDigit01"}
    for i in range(1, 6):
        base["tail%d" % i] = prefix + "Tail%d" % i
    base.update(overrides or {})
    return base


def quadruped(name, names, p, material):
    m = Model(name, names["root"], material)
    b = names
    leg_f, leg_r = p["front_leg"], p["rear_leg"]
    length, width, depth = p["length"], p["width"], p["depth"]
    hip_y = leg_r * 1.0 + 0.006
    c = p["colours"]
    limb = p.get("limb", 0.02)
    seg = length / 3
    m.bone(b["pelvis"], b["root"], (0, hip_y, -length * 0.45))
    m.bone(b["spine1"], b["pelvis"], (0, 0.002, seg))
    m.bone(b["spine2"], b["spine1"], (0, 0.003, seg))
    m.bone(b["chest"], b["spine2"], (0, 0.004, seg))
    m.bone(b["neck"], b["chest"], (0, depth * 0.3, length * 0.08))
    m.bone(b["head"], b["neck"], (0, p["neck"] * 0.7, p["neck"] * 0.7))
    m.bone(b["jaw"], b["head"], (0, -p["head"] * 0.2, p["head"] * 0.2))
    front_y = hip_y + 0.012 - p.get("front_drop", 0)
    for side, sx in (("l", -1), ("r", 1)):
        m.bone(b[side + "_upper"], b["chest"], (sx * width * 0.36, front_y - hip_y - 0.009, 0))
        m.bone(b[side + "_fore"], b[side + "_upper"], (0, -leg_f * 0.5, 0))
        m.bone(b[side + "_hand"], b[side + "_fore"], (0, -leg_f * 0.45, 0))
        m.bone(b[side + "_thigh"], b["pelvis"], (sx * width * 0.36, 0, 0))
        m.bone(b[side + "_calf"], b[side + "_thigh"], (0, -leg_r * 0.48, 0))
        m.bone(b[side + "_foot"], b[side + "_calf"], (0, -leg_r * 0.44, 0))
        m.bone(b[side + "_digit"], b[side + "_foot"], (0, -leg_r * 0.06, 0.008))
    prev = b["pelvis"]
    tail = p.get("tail", [0.03, 0.03, 0.03])
    for i, t in enumerate(tail):
        key = "tail%d" % (i + 1)
        m.bone(b[key], prev, (0, 0.004 if i == 0 else 0, -(0.01 if i == 0 else tail[i - 1])))
        prev = b[key]

    body = c["body"]
    m.part(b["pelvis"], "Rump", taper((width, depth), (width * 1.02, depth), seg * 1.1, body, (0, 0)),
           (0, 0, seg * 0.3), (90, 0, 0))
    m.part(b["spine1"], "Back", box((width * p.get("belly", 1.0), depth * 1.02, seg * 1.05), c.get("back", body)),
           (0, 0, seg * 0.5))
    m.part(b["spine2"], "Ribs", box((width * 1.05 * p.get("belly", 1.0), depth * 1.08, seg * 1.05),
                                    c.get("back", body)), (0, 0, seg * 0.5))
    m.part(b["chest"], "Chest", taper((width * 1.05, depth * 1.1), (width * 0.9, depth * 0.95), seg * 0.9,
                                      c.get("chest", body)), (0, 0.002, seg * 0.35), (90, 0, 0))
    if "belly" in c:
        m.part(b["spine2"], "Underside", box((width * 0.7, depth * 0.2, seg * 1.6), c["belly"]),
               (0, -depth * 0.48, 0))
    nk = p["neck"]
    m.part(b["neck"], "Neck", taper((width * 0.55, depth * 0.6), (width * 0.45, depth * 0.45), nk * 1.2,
                                    c.get("neck", body)), (0, nk * 0.3, nk * 0.3), (45, 0, 0))
    hd = p["head"]
    m.part(b["head"], "Skull", box((hd * 0.85, hd * 0.8, hd), c.get("head", body)), (0, hd * 0.15, hd * 0.2))
    snout = p.get("snout", 0.6)
    m.part(b["head"], "Snout", taper((hd * 0.5, hd * 0.45), (hd * 0.4, hd * 0.35), hd * snout, c.get("snout", body)),
           (0, 0, hd * (0.65 + snout * 0.4)), (90, 0, 0))
    m.part(b["jaw"], "Jaw", box((hd * 0.4, hd * 0.15, hd * snout * 0.9), c.get("snout", body)),
           (0, 0, hd * (0.45 + snout * 0.4)))
    m.part(b["head"], "Nose", box((hd * 0.2, hd * 0.15, hd * 0.1), c.get("nose", (0.08, 0.07, 0.07))),
           (0, hd * 0.12, hd * (0.7 + snout)))
    eye = c.get("eyes", (0.95, 0.8, 0.2))
    for sx in (-1, 1):
        m.part(b["head"], "Eye" + ("L" if sx < 0 else "R"), box((hd * 0.14, hd * 0.12, hd * 0.06), eye),
               (sx * hd * 0.3, hd * 0.35, hd * 0.71))
    for side, sx in (("l", -1), ("r", 1)):
        m.part(b[side + "_upper"], "UpperArm", taper((limb * 0.8, limb * 0.8), (limb * 1.2, limb * 1.3),
                                                      leg_f * 0.5, c.get("legs", body)), (0, -leg_f * 0.25, 0))
        m.part(b[side + "_fore"], "ForeArm", taper((limb * 0.6, limb * 0.65), (limb * 0.8, limb * 0.85),
                                                    leg_f * 0.45, c.get("lower", c.get("legs", body))),
               (0, -leg_f * 0.22, 0))
        m.part(b[side + "_hand"], "Paw", box((limb * 0.85, limb * 0.35, limb * 1.2), c.get("paws", body)),
               (0, -limb * 0.1, limb * 0.25))
        m.part(b[side + "_thigh"], "Thigh", taper((limb * 0.9, limb * 0.9), (limb * 1.4, limb * 1.8), leg_r * 0.5,
                                                   c.get("legs", body)), (0, -leg_r * 0.24, 0))
        m.part(b[side + "_calf"], "Calf", taper((limb * 0.6, limb * 0.6), (limb * 0.85, limb * 0.9), leg_r * 0.46,
                                                 c.get("lower", c.get("legs", body))), (0, -leg_r * 0.22, 0))
        m.part(b[side + "_foot"], "Foot", box((limb * 0.85, limb * 0.35, limb * 1.2), c.get("paws", body)),
               (0, -leg_r * 0.04, limb * 0.2))
    for i, t in enumerate(tail):
        key = "tail%d" % (i + 1)
        thick = p.get("tail_w", 0.014) * (1 - 0.15 * i)
        m.part(b[key], "Tail%d" % (i + 1), box((thick, thick, t * 1.05), c.get("tail", body)), (0, 0, -t / 2))
    dims = {"hip_y": hip_y, "length": length, "width": width, "depth": depth, "head": hd, "neck": nk,
            "height": hip_y + depth * 0.3 + nk + hd}
    return m, b, dims
