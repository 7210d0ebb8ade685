"""Hand-keyed clips. A clip is a list of (time, pose); a pose maps (bone key, channel) to a value:
channels "x", "y", "z" are local Euler angles in degrees on top of the rest pose (0), "px", "py",
"pz" local position offsets from the bone's rest position. Channels a key leaves out are at rest.

Angle signs (models face +z, limbs hang down -y): a negative x swings a leg or arm forward, a
positive x bends a knee, tips the spine forward and nods the head; a positive z moves a hanging
hand towards +x (the right).
"""
from shapes import r4


def mirror(pose):
    """Left and right swapped (z and y angles change sign)."""
    out = {}
    for (k, ch), v in pose.items():
        k2 = "r_" + k[2:] if k.startswith("l_") else ("l_" + k[2:] if k.startswith("r_") else k)
        out[(k2, ch)] = -v if ch in ("y", "z", "px") else v
    return out


def merge(*poses):
    out = {}
    for p in poses:
        for k, v in p.items():
            out[k] = out.get(k, 0) + v
    return out


def P(**kw):
    """P(l_thigh_x=-30, pelvis_py=0.01): a pose from keyword names bone_channel."""
    out = {}
    for name, v in kw.items():
        bone, ch = name.rsplit("_", 1)
        out[(bone, ch)] = v
    return out


def scale(pose, f):
    return {k: v * f for k, v in pose.items()}


PROPS = {"x": "localEulerAngles.x", "y": "localEulerAngles.y", "z": "localEulerAngles.z",
         "px": "localPosition.x", "py": "localPosition.y", "pz": "localPosition.z"}


def curves(model, bones, keys, loop, channels=None):
    """Curves of a clip: one per channel given (default: those its keys use), with smooth (or, at
    the ends, flat) tangents; a channel no key moves stays at rest."""
    channels = sorted(channels if channels is not None else {ch for _, pose in keys for ch in pose})
    out = []
    for bone, ch in channels:
        name = bones[bone]
        rest = model.bones[name][1]
        base = {"px": rest[0], "py": rest[1], "pz": rest[2]}.get(ch, 0.0)
        pts = [(t, base + pose.get((bone, ch), 0.0)) for t, pose in keys]
        ks = []
        n = len(pts)
        for i, (t, v) in enumerate(pts):
            if loop and n > 2 and (i == 0 or i == n - 1):
                (t0, v0), (t1, v1) = pts[-2], pts[1]
                slope = (v1 - v0) / ((t1 - pts[0][0]) + (pts[-1][0] - t0))
            elif 0 < i < n - 1:
                (t0, v0), (t1, v1) = pts[i - 1], pts[i + 1]
                slope = (v1 - v0) / (t1 - t0)
            else:
                slope = 0.0
            ks.append([r4(t), r4(v), r4(slope), r4(slope)])
        out.append({"path": model.path(name), "property": PROPS[ch], "keys": ks})
    return out


def clip(model, bones, name, length, wrap, keys, events=None):
    keys = sorted(keys, key=lambda k: k[0])
    assert abs(keys[-1][0] - length) < 1e-6 and keys[0][0] == 0, name
    return {"name": name, "length": r4(length), "wrap": wrap, "keys": keys, "events": events}


def finish(model, bones, clips, partial=("Slip",)):
    """Every whole-body clip keys every channel any clip of the model moves, so a clip that takes
    over never leaves a bone where the last one put it (a death's fall under an idle, say). Clips
    blended on top of others (the stumble) key only what they move."""
    every = {ch for c in clips for _, pose in c["keys"] for ch in pose}
    out = []
    for c in clips:
        chans = None if c["name"] in partial else every
        d = {"name": c["name"], "length": c["length"], "wrap": c["wrap"],
             "curves": curves(model, bones, c["keys"], c["wrap"] in ("Loop", "PingPong"), chans)}
        if c["events"]:
            d["events"] = c["events"]
        out.append(d)
    return out


# ---------------------------------------------------------------- two legs
def biped_clips(model, b, d, s, raw=False):
    """s: style: stride, arm, lean, bounce, period, knee, hunch (degrees / units / seconds)."""
    T, st, arm, lean, bo = s["period"], s["stride"], s["arm"], s["lean"], s["bounce"]
    knee, hunch = s["knee"], s.get("hunch", 0)
    stance = P(l_upper_z=-s.get("arm_out", 8), r_upper_z=s.get("arm_out", 8), l_fore_x=-15, r_fore_x=-15,
               chest_x=hunch, head_x=-hunch * 0.6)
    # Run: left foot strikes at 0, right at T/2; passing poses between.
    strike = merge(P(l_thigh_x=-st, l_calf_x=12, r_thigh_x=st * 0.7, r_calf_x=knee * 0.6, l_foot_x=-10,
                     r_foot_x=20, l_upper_x=arm, r_upper_x=-arm, l_fore_x=-70, r_fore_x=-85,
                     spine2_x=lean * 0.5, chest_x=lean * 0.5 + hunch, head_x=-lean * 0.6, pelvis_y=-8,
                     chest_y=10, pelvis_py=-bo),
                   P(l_upper_z=-10, r_upper_z=10))
    passing = merge(P(l_thigh_x=st * 0.2, l_calf_x=25, r_thigh_x=-st * 0.55, r_calf_x=knee, r_foot_x=10,
                      l_upper_x=arm * 0.1, r_upper_x=-arm * 0.1, l_fore_x=-75, r_fore_x=-75,
                      spine2_x=lean * 0.5, chest_x=lean * 0.5 + hunch, head_x=-lean * 0.6, pelvis_py=bo),
                    P(l_upper_z=-10, r_upper_z=10))
    run = [(0, strike), (T / 4, passing), (T / 2, mirror(strike)), (3 * T / 4, mirror(passing)), (T, strike)]

    jump = [(0, merge(P(l_thigh_x=-25, r_thigh_x=-10, l_calf_x=45, r_calf_x=35, chest_x=20, l_upper_x=35,
                        r_upper_x=35, pelvis_py=-0.01))),
            (0.12, P(l_thigh_x=-45, r_thigh_x=15, l_calf_x=20, r_calf_x=30, chest_x=-5, l_upper_x=-150,
                     r_upper_x=-150, l_upper_z=-25, r_upper_z=25, head_x=-15)),
            (0.3, P(l_thigh_x=-85, r_thigh_x=-70, l_calf_x=110, r_calf_x=100, chest_x=25, l_upper_x=-60,
                    r_upper_x=-60, l_upper_z=-40, r_upper_z=40, l_fore_x=-60, r_fore_x=-60, pelvis_py=0.012)),
            (0.5, P(l_thigh_x=-35, r_thigh_x=-20, l_calf_x=40, r_calf_x=35, chest_x=12, l_upper_x=-25,
                    r_upper_x=-25, l_upper_z=-30, r_upper_z=30, l_fore_x=-40, r_fore_x=-40))]

    low = -d["hip_y"] * 0.45
    slide_pose = P(pelvis_py=low, pelvis_x=-30, chest_x=-10, head_x=25, l_thigh_x=-60, r_thigh_x=-75, l_calf_x=50,
                   r_calf_x=15, l_upper_x=40, l_upper_z=-45, r_upper_x=-30, r_upper_z=30, r_fore_x=-50)
    slide = [(0, P(pelvis_py=low * 0.3, chest_x=15, l_thigh_x=-30, r_thigh_x=20, r_calf_x=40)),
             (0.12, slide_pose), (0.62, merge(slide_pose, P(head_y=8, l_upper_z=-5))),
             (0.8, P(pelvis_py=low * 0.5, pelvis_x=-10, l_thigh_x=-45, r_thigh_x=-20, l_calf_x=60, r_calf_x=40,
                     chest_x=10))]

    slip = [(0, {}),
            (0.12, P(chest_x=40 + hunch, spine2_x=10, head_x=25, l_upper_x=-110, l_upper_z=-50, r_upper_x=40,
                     r_upper_z=60, l_fore_x=-30, r_fore_x=-60, l_thigh_x=-40, r_thigh_x=40, r_calf_x=70,
                     pelvis_py=-0.008, pelvis_z=10)),
            (0.3, P(chest_x=25, head_x=-10, l_upper_x=30, l_upper_z=-70, r_upper_x=-80, r_upper_z=40,
                    l_thigh_x=20, r_thigh_x=-50, l_calf_x=60, r_calf_x=20, pelvis_z=-8)),
            (0.6, merge(stance, P(chest_x=lean)))]

    idle = [(0, stance), (1.2, merge(stance, P(chest_x=3, head_y=12, head_x=4, l_upper_z=-3, r_upper_z=3,
                                              pelvis_py=-0.001, spine2_y=4))),
            (2.4, stance)]

    spawn = [(0, stance),
             (0.3, P(pelvis_py=-0.016, chest_x=30, head_x=25, l_thigh_x=-35, r_thigh_x=-35, l_calf_x=60,
                     r_calf_x=60, l_upper_x=-70, r_upper_x=-70, l_upper_z=30, r_upper_z=-30, l_fore_x=-90,
                     r_fore_x=-90)),
             (0.65, P(chest_x=-18, head_x=-25, l_upper_x=-165, r_upper_x=-165, l_upper_z=-35, r_upper_z=35,
                      l_fore_x=-10, r_fore_x=-10, pelvis_py=0.006, l_thigh_x=-10, r_thigh_x=10)),
             (1.2, P(chest_x=lean + hunch, l_thigh_x=-25, r_thigh_x=15, r_calf_x=30, l_upper_x=20, r_upper_x=-30,
                     l_fore_x=-70, r_fore_x=-70))]

    curl = P(chest_x=45, spine2_x=15, head_x=30, l_upper_x=-80, r_upper_x=-80, l_upper_z=35, r_upper_z=-35,
             l_fore_x=-100, r_fore_x=-100, l_thigh_x=-45, r_thigh_x=-45, l_calf_x=80, r_calf_x=80,
             pelvis_py=-0.02)
    roar = P(chest_x=-25, head_x=-35, l_upper_x=-40, r_upper_x=-40, l_upper_z=-85, r_upper_z=85, l_fore_x=-20,
             r_fore_x=-20, l_thigh_x=-15, r_thigh_x=15, pelvis_py=0.004)
    morph = [(0, P(chest_x=lean)), (0.35, curl), (0.75, roar), (1.0, scale(roar, 0.7))]
    fours = P(chest_x=60, spine2_x=20, head_x=-30, l_upper_x=-60, r_upper_x=-60, l_fore_x=-10, r_fore_x=-10,
              l_thigh_x=-60, r_thigh_x=-60, l_calf_x=90, r_calf_x=90, pelvis_py=-0.035)
    morph2 = [(0, fours), (0.5, scale(fours, 0.5)), (1.0, P(chest_x=lean, l_upper_x=20, r_upper_x=-20))]

    fall_back = [(0, P(chest_x=-15, head_x=-20, l_upper_x=-120, r_upper_x=-120)),
                 (0.15, P(root_x=-25, root_pz=-0.01, chest_x=-30, head_x=-30, l_upper_x=-150, r_upper_x=-150,
                          l_upper_z=-40, r_upper_z=40, l_thigh_x=-30, l_calf_x=40)),
                 (0.45, P(root_x=-80, root_pz=-0.035, root_py=0.012, chest_x=-10, head_x=-10, l_upper_x=-160,
                          r_upper_x=-120, l_upper_z=-70, r_upper_z=70, l_thigh_x=-50, r_thigh_x=-20, l_calf_x=60)),
                 (0.6, P(root_x=-90, root_pz=-0.04, root_py=0.01, l_upper_x=-170, r_upper_x=-130, l_upper_z=-80,
                         r_upper_z=75, l_thigh_x=-20, r_thigh_x=-5, l_calf_x=20, head_y=25)),
                 (1.0, P(root_x=-90, root_pz=-0.04, root_py=0.01, l_upper_x=-170, r_upper_x=-130, l_upper_z=-85,
                         r_upper_z=80, l_thigh_x=-15, l_calf_x=15, head_y=30))]
    crumple = [(0, P(chest_x=20)),
               (0.35, P(pelvis_py=-d["hip_y"] * 0.4, chest_x=40, head_x=30, l_thigh_x=-70, r_thigh_x=-50,
                        l_calf_x=110, r_calf_x=100, l_upper_x=-40, r_upper_x=-20, l_fore_x=-40)),
               (0.8, P(root_x=80, root_py=0.01, pelvis_py=-d["hip_y"] * 0.3, chest_x=10, head_y=-40,
                       l_thigh_x=-20, r_thigh_x=-10, l_calf_x=40, r_calf_x=30, l_upper_x=-150, r_upper_x=-40,
                       l_upper_z=-30, r_upper_z=40)),
               (1.0, P(root_x=88, root_py=0.01, pelvis_py=-d["hip_y"] * 0.3, head_y=-45, l_thigh_x=-10,
                       l_calf_x=30, r_calf_x=20, l_upper_x=-160, r_upper_x=-30, l_upper_z=-35, r_upper_z=45))]
    spin = [(0, P(chest_x=-20, head_x=-20)),
            (0.3, P(root_y=120, chest_x=-10, l_upper_z=-80, r_upper_z=80, l_thigh_x=-30, r_calf_x=50)),
            (0.6, P(root_y=200, root_z=70, root_py=0.02, l_upper_z=-100, r_upper_z=60, l_thigh_x=-40,
                    r_thigh_x=20, head_z=20)),
            (1.0, P(root_y=210, root_z=88, root_py=0.022, l_upper_z=-110, r_upper_z=40, l_thigh_x=-25,
                    r_thigh_x=10, r_calf_x=30, head_z=30))]

    c = lambda *a: clip(model, b, *a)
    clips = [c("Run", T, "Loop", run), c("Jump", 0.5, "ClampForever", jump), c("Slide", 0.8, "ClampForever", slide),
             c("Slip", 0.6, "Once", slip), c("IdleSpawn", 2.4, "Loop", idle), c("Spawn", 1.2, "Once", spawn),
             c("Morph", 1.0, "Once", morph), c("Morph_2", 1.0, "Once", morph2),
             c("Dead_1", 1.0, "ClampForever", fall_back), c("Dead_2", 1.0, "ClampForever", crumple),
             c("Dead_3", 1.0, "ClampForever", spin)]
    return clips if raw else finish(model, b, clips)


# ---------------------------------------------------------------- four legs
def quad_clips(model, b, d, s):
    T, st, bo = s["period"], s["stride"], s["bounce"]
    wag = s.get("wag", 20)
    low = -d["hip_y"] * 0.45
    tail_rest = s.get("tail_up", 10)
    # Gallop: front pair and rear pair out of step, spine flexing with them.
    reach = P(l_upper_x=-st, r_upper_x=-st * 0.7, l_fore_x=-20, r_fore_x=-10, l_thigh_x=st * 0.9,
              r_thigh_x=st * 0.6, l_calf_x=-25, r_calf_x=-20, l_foot_x=30, r_foot_x=25, spine1_x=-6, chest_x=-4,
              head_x=-8, neck_x=4, tail1_x=tail_rest, tail1_y=wag, tail2_y=wag * 0.6, pelvis_py=bo,
              jaw_x=8)
    gather = P(l_upper_x=st * 0.8, r_upper_x=st * 0.6, l_fore_x=-50, r_fore_x=-40, l_thigh_x=-st, r_thigh_x=-st * 0.8,
               l_calf_x=10, r_calf_x=10, l_foot_x=-20, r_foot_x=-20, spine1_x=8, chest_x=6, head_x=8, neck_x=-4,
               tail1_x=tail_rest + 10, tail1_y=-wag, tail2_y=-wag * 0.6, pelvis_py=-bo, jaw_x=2)
    run = [(0, reach), (T / 2, gather), (T, reach)]
    jump = [(0, P(pelvis_py=-0.01, l_thigh_x=-30, r_thigh_x=-30, l_calf_x=30, r_calf_x=30, head_x=-10)),
            (0.15, P(pelvis_x=-15, l_upper_x=-70, r_upper_x=-70, l_fore_x=-30, r_fore_x=-30, l_thigh_x=40,
                     r_thigh_x=40, head_x=-20, tail1_x=-20)),
            (0.3, P(l_upper_x=-60, r_upper_x=-60, l_fore_x=-90, r_fore_x=-90, l_thigh_x=45, r_thigh_x=45,
                    l_calf_x=-60, r_calf_x=-60, spine1_x=-10, tail1_x=10)),
            (0.5, P(pelvis_x=10, l_upper_x=-35, r_upper_x=-35, l_thigh_x=20, r_thigh_x=20, head_x=10, tail1_x=20))]
    slide_pose = P(pelvis_py=low, l_upper_x=-80, r_upper_x=-75, l_fore_x=0, r_fore_x=0, l_thigh_x=75,
                   r_thigh_x=80, l_calf_x=-30, r_calf_x=-30, head_x=15, neck_x=10, tail1_x=-5, tail1_y=10)
    slide = [(0, P(pelvis_py=low * 0.3)), (0.12, slide_pose), (0.62, merge(slide_pose, P(head_y=10))),
             (0.8, scale(slide_pose, 0.6))]
    slip = [(0, {}),
            (0.15, P(pelvis_x=15, l_upper_x=40, r_upper_x=-30, l_fore_x=-80, head_x=35, neck_x=20, tail1_x=40,
                     tail1_y=30, pelvis_z=12, r_thigh_x=-30)),
            (0.35, P(pelvis_x=-5, l_upper_x=-40, r_upper_x=30, head_x=-15, tail1_x=25, tail1_y=-30, pelvis_z=-8)),
            (0.6, {})]
    idle = [(0, P(tail1_x=tail_rest, tail1_y=12)),
            (1.2, P(tail1_x=tail_rest + 5, tail1_y=-12, tail2_y=-10, head_y=-15, head_x=5, spine1_x=2,
                    pelvis_py=-0.001)),
            (2.4, P(tail1_x=tail_rest, tail1_y=12))]
    howl = P(pelvis_x=-18, chest_x=-6, neck_x=-25, head_x=-35, jaw_x=30, l_upper_x=-20, r_upper_x=-10,
             l_thigh_x=18, r_thigh_x=18, tail1_x=-10, pelvis_py=-0.004)
    spawn = [(0, {}), (0.4, howl), (0.9, merge(howl, P(head_y=10))), (1.2, P(head_x=-5))]
    crouch = P(pelvis_py=low * 0.8, l_upper_x=-40, r_upper_x=-40, l_fore_x=-70, r_fore_x=-70, l_thigh_x=-40,
               r_thigh_x=-40, l_calf_x=70, r_calf_x=70, head_x=40, neck_x=20, tail1_x=-30)
    morph = [(0, crouch), (0.45, scale(crouch, 0.4)), (0.75, howl), (1.0, scale(howl, 0.4))]
    morph2 = [(0, {}), (0.5, scale(crouch, 0.6)), (1.0, crouch)]
    side = [(0, P(head_x=-20)), (0.2, P(root_z=35, head_x=-30, l_upper_x=-40, r_upper_x=30)),
            (0.5, P(root_z=88, root_py=d["width"] * 0.45, l_upper_x=-50, r_upper_x=-20, l_thigh_x=30,
                    r_thigh_x=10, head_x=10, tail1_x=-30)),
            (1.0, P(root_z=90, root_py=d["width"] * 0.45, l_upper_x=-55, r_upper_x=-15, l_thigh_x=35, r_thigh_x=5,
                    head_x=20, tail1_x=-35))]
    fold = [(0, P(head_x=10)),
            (0.4, P(pelvis_py=low * 0.7, l_upper_x=30, r_upper_x=25, l_fore_x=-100, r_fore_x=-100, head_x=45,
                    neck_x=25, l_thigh_x=-30, r_thigh_x=-30, l_calf_x=60, r_calf_x=60, tail1_x=-20)),
            (1.0, P(pelvis_py=low * 1.1, pelvis_x=5, l_upper_x=-80, r_upper_x=-70, l_fore_x=-10, r_fore_x=-5,
                    head_x=50, neck_x=30, head_y=-25, l_thigh_x=70, r_thigh_x=65, l_calf_x=-20, tail1_x=-30,
                    tail1_y=20))]
    flip = [(0, {}), (0.3, P(root_x=-40, root_py=0.03, l_upper_x=-80, r_upper_x=-80, head_x=-40)),
            (0.65, P(root_x=-150, root_py=0.05, root_pz=-0.03, l_upper_x=-60, r_upper_x=-40, l_thigh_x=-40)),
            (1.0, P(root_x=-180, root_py=d["depth"] * 1.5 + d["hip_y"], root_pz=-0.05, l_upper_x=-30,
                    r_upper_x=-50, l_thigh_x=-30, r_thigh_x=-10, head_x=-20))]
    c = lambda *a: clip(model, b, *a)
    return finish(model, b, [
        c("Run", T, "Loop", run), c("Jump", 0.5, "ClampForever", jump), c("Slide", 0.8, "ClampForever", slide),
        c("Slip", 0.6, "Once", slip), c("IdleSpawn", 2.4, "Loop", idle), c("Spawn", 1.2, "Once", spawn),
        c("Morph", 1.0, "Once", morph), c("Morph_2", 1.0, "Once", morph2),
        c("Dead_1", 1.0, "ClampForever", side), c("Dead_2", 1.0, "ClampForever", fold),
        c("Dead_3", 1.0, "ClampForever", flip)])


# ---------------------------------------------------------------- the golem
def golem_clips(model, b, d, s):
    run, jump = biped_clips(model, b, d, s, raw=True)[:2]
    raise_ = P(chest_x=-25, head_x=-15, l_upper_x=-170, r_upper_x=-170, l_upper_z=15, r_upper_z=-15,
               l_fore_x=-40, r_fore_x=-40, l_thigh_x=-20, r_thigh_x=10, pelvis_py=0.01)
    slam = P(chest_x=55, spine2_x=15, head_x=20, l_upper_x=-60, r_upper_x=-60, l_upper_z=20, r_upper_z=-20,
             l_fore_x=-10, r_fore_x=-10, l_thigh_x=-50, r_thigh_x=20, l_calf_x=60, r_calf_x=20,
             pelvis_py=-0.03)
    kill = [(0, {}), (0.35, raise_), (0.5, raise_), (0.7, slam), (1.2, slam), (1.5, scale(slam, 0.5))]
    idle = [(0, P(chest_x=12, l_upper_z=-12, r_upper_z=12, l_fore_x=-20, r_fore_x=-20)),
            (1.0, P(chest_x=16, head_y=15, l_upper_z=-15, r_upper_z=15, l_fore_x=-25, r_fore_x=-25,
                    pelvis_py=-0.003)),
            (2.0, P(chest_x=12, l_upper_z=-12, r_upper_z=12, l_fore_x=-20, r_fore_x=-20))]
    c = lambda *a: clip(model, b, *a)
    return finish(model, b, [run, jump, c("killing", 1.5, "ClampForever", kill), c("Idle", 2.0, "Loop", idle)],
                  partial=())
