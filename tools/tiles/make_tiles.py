#!/usr/bin/env python3
"""Writes the tile content: content/TileSetManifest.txt and every template under
content/Environment/TileSet_<zone>/. Run from anywhere: python3 tools/tiles/make_tiles.py

Tile frame: the main rail runs along local +x from (0, 0, 0), y is up, +z is the runner's left.
The road top is y = 0; lanes lie at z = +0.08 (lane 0, left), 0 and -0.08 (lane 2, right).
Only floors are solid; obstacles are trigger boxes that carry their TriggerType; the rest is look.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

L = 1.5          # length of a straight tile, world units (about 0.5 s at the top run speed)
W = 0.13         # road half-width: the steering range is +-0.08, the border push 1.3 x 0.08
LANE = 0.08      # soul lane spacing (the controls' ZWidth)
FLOOR_T = 0.06   # floor slab thickness
TURN_X = 0.5     # turn point of corner tiles along the main rail
ARM = 0.5        # length of a corner arm from the turn point

ZONES = {1: "Wood", 2: "Mountain", 3: "Lava", 4: "Snow"}

# Material name -> colour (linear 0..1 RGB) per zone role.
PALETTE = {
    "Wood": {"floor": ("Wood_Plank", (0.55, 0.38, 0.22)), "edge": ("Wood_Rail", (0.40, 0.26, 0.14)),
             "log": ("Wood_Log", (0.45, 0.30, 0.16)), "block": ("Wood_Crate", (0.62, 0.45, 0.25)),
             "beam": ("Wood_Beam", (0.35, 0.22, 0.12)), "fence": ("Wood_Fence", (0.50, 0.35, 0.20)),
             "below": ("Water", (0.15, 0.35, 0.45)), "deco": ("Tree_Leaves", (0.20, 0.45, 0.18)),
             "trunk": ("Tree_Trunk", (0.33, 0.22, 0.12))},
    "Mountain": {"floor": ("Stone_Path", (0.52, 0.50, 0.47)), "edge": ("Stone_Edge", (0.40, 0.39, 0.37)),
                 "log": ("Rock_Slab", (0.45, 0.43, 0.40)), "block": ("Rock_Boulder", (0.38, 0.36, 0.34)),
                 "beam": ("Stone_Arch", (0.48, 0.46, 0.42)), "fence": ("Rock_Rubble", (0.42, 0.40, 0.38)),
                 "below": ("Abyss", (0.08, 0.09, 0.12)), "deco": ("Pine", (0.16, 0.32, 0.20)),
                 "trunk": ("Cliff_Rock", (0.35, 0.33, 0.31))},
    "Lava": {"floor": ("Basalt_Floor", (0.22, 0.18, 0.17)), "edge": ("Basalt_Edge", (0.16, 0.13, 0.12)),
             "log": ("Obsidian_Log", (0.10, 0.08, 0.10)), "block": ("Lava_Rock", (0.30, 0.16, 0.10)),
             "beam": ("Iron_Beam", (0.28, 0.27, 0.28)), "fence": ("Ember_Rubble", (0.45, 0.20, 0.08)),
             "below": ("Lava_Pool", (1.00, 0.38, 0.05)), "deco": ("Lava_Spire", (0.25, 0.12, 0.08)),
             "trunk": ("Basalt_Column", (0.18, 0.15, 0.14))},
    "Snow": {"floor": ("Snow_Path", (0.90, 0.93, 0.96)), "edge": ("Ice_Edge", (0.65, 0.80, 0.92)),
             "log": ("Frozen_Log", (0.55, 0.60, 0.66)), "block": ("Ice_Block", (0.60, 0.82, 0.95)),
             "beam": ("Ice_Arch", (0.70, 0.86, 0.96)), "fence": ("Snow_Drift", (0.95, 0.97, 1.00)),
             "below": ("Ice_Crevasse", (0.30, 0.45, 0.60)), "deco": ("Snow_Pine", (0.25, 0.40, 0.35)),
             "trunk": ("Ice_Spike", (0.75, 0.88, 0.97))},
}
TEMPLE = {"stone": ("Temple_Stone", (0.70, 0.64, 0.52)), "gold": ("Temple_Gold", (0.85, 0.68, 0.25))}
GATE = ("Zone_Gate", (0.60, 0.55, 0.50))


# ---------------------------------------------------------------- building blocks
def vec(*v):
    return [round(float(x), 4) for x in v]


class Tile:
    def __init__(self, zone, type_, name):
        self.zone, self.type, self.name = zone, type_, name
        self.pal = PALETTE[ZONES[zone]]
        self.control = {"CoinSetup": ["Free", "Free", "Free"], "PickUpMod": "PickUpAndCoins",
                        "AffectPlayerXangle": False, "NoLeftBumpRails": False, "NoRightBumpRails": False,
                        "TriggerDistance": 3.0}
        self.rails = {"CurvePath": [vec(0, 0, 0), vec(L / 2, 0, 0), vec(L, 0, 0)], "CornerPath_Left": [],
                      "CornerPath_Right": [], "CoinPath": []}
        self.parts = []      # look and collision boxes
        self.spots = []      # named empty children (spawn points)
        self.extra = []      # other children (force road, animated object, triggers)

    def box(self, name, role, center, size, collider=None, trigger=None, rot=(0, 0, 0), colour=None):
        mat, rgb = self.pal[role] if isinstance(role, str) else role
        part = {"name": name, "position": vec(*center), "rotation": vec(*rot), "size": vec(*size),
                "material": mat, "colour": vec(*(colour or rgb))}
        if collider:
            part["collider"] = collider            # "solid" or "trigger"
        if trigger:
            part["trigger"] = trigger              # TriggerType name of the obstacle
        self.parts.append(part)
        return part

    def floor(self, x0, x1, z0=-W, z1=W, y=0.0, name="Floor"):
        self.box(name, "floor", ((x0 + x1) / 2, y - FLOOR_T / 2, (z0 + z1) / 2), (x1 - x0, FLOOR_T, z1 - z0),
                 collider="solid")

    def borders(self, x0=0, x1=L, left=True, right=True):
        if left:
            self.box("BorderL", "edge", ((x0 + x1) / 2, 0.02, W + 0.01), (x1 - x0, 0.04, 0.02))
        if right:
            self.box("BorderR", "edge", ((x0 + x1) / 2, 0.02, -W - 0.01), (x1 - x0, 0.04, 0.02))
        self.control["NoLeftBumpRails"] = not left
        self.control["NoRightBumpRails"] = not right

    def scenery(self, seed, x0=0.1, x1=L - 0.1, sides=(1, -1)):
        # Two props per side outside the road, placed by a fixed pattern so files stay stable.
        for i, side in enumerate((1, -1, 1, -1)):
            if side not in sides:
                continue
            x = x0 + (x1 - x0) * ((seed * 7 + i * 3) % 10) / 10.0
            z = side * (W + 0.18 + 0.05 * ((seed + i) % 3))
            h = 0.25 + 0.05 * ((seed * 3 + i) % 4)
            self.box("PropTrunk%d" % i, "trunk", (x, h / 4, z), (0.05, h / 2, 0.05))
            self.box("PropTop%d" % i, "deco", (x, h * 0.65, z), (0.16, h * 0.5, 0.16))

    def spot(self, name, pos, rot=(0, 0, 0)):
        self.spots.append({"name": name, "position": vec(*pos), "rotation": vec(*rot)})

    def lanes(self, *codes):
        self.control["CoinSetup"] = list(codes)

    def jump_arc(self, x, height=0.12, half=0.3):
        self.rails["CoinPath"] = [vec(0, 0, 0), vec(x - half, 0, 0), vec(x, height, 0), vec(x + half, 0, 0),
                                  vec(L, 0, 0)]


def lane_z(lane):
    return LANE * (1 - lane)


def span(lanes):
    """z extent covering the given lanes, reaching the border on the outer side."""
    zs = [lane_z(l) for l in lanes]
    top = W if max(zs) >= LANE else max(zs) + 0.04
    bottom = -W if min(zs) <= -LANE else min(zs) - 0.04
    return bottom, top


# ---------------------------------------------------------------- clear tiles (type 1)
def clear_plain(zone, var_seed):
    t = Tile(zone, 1, "%s_Clear_Straight" % ZONES[zone])
    t.floor(0, L)
    t.borders()
    t.scenery(var_seed)
    t.spot("PickUpSpawn", (0.9, 0.1, 0))
    return t


def clear_spots(zone, var_seed):
    t = Tile(zone, 1, "%s_Clear_Spots" % ZONES[zone])
    t.floor(0, L)
    t.borders()
    t.scenery(var_seed + 1)
    t.spot("PickUpSpawn", (0.75, 0.1, 0))
    t.spot("SoulShardSpawn", (0.4, 0.1, lane_z(2)))
    # The bird faces ahead and away from the road, the way it flies off.
    t.spot("BirdSpwn", (1.1, 0.05, W + 0.04), (0, 45, 0))
    t.box("BirdPost", "trunk", (1.1, 0.0, W + 0.04), (0.03, 0.1, 0.03))
    return t


def clear_hill(zone, var_seed):
    t = Tile(zone, 1, "%s_Clear_Hill" % ZONES[zone])
    rise, up0, up1, down0, down1 = 0.08, 0.35, 0.6, 0.9, 1.15
    t.rails["CurvePath"] = [vec(0, 0, 0), vec(up0, 0, 0), vec(up1, rise, 0), vec(down0, rise, 0), vec(down1, 0, 0),
                            vec(L, 0, 0)]
    t.control["AffectPlayerXangle"] = True
    t.floor(0, up0, name="FloorIn")
    t.floor(down1, L, name="FloorOut")
    t.floor(up1, down0, y=rise, name="FloorTop")
    import math
    run = up1 - up0
    pitch = math.degrees(math.atan2(rise, run))
    slope = math.hypot(run, rise)
    # A positive turn about z tips +x upwards: the up ramp turns positive, the down ramp negative.
    t.box("RampUp", "floor", ((up0 + up1) / 2, rise / 2 - FLOOR_T / 2, 0), (slope, FLOOR_T, 2 * W),
          collider="solid", rot=(0, 0, pitch))
    t.box("RampDown", "floor", ((down0 + down1) / 2, rise / 2 - FLOOR_T / 2, 0), (slope, FLOOR_T, 2 * W),
          collider="solid", rot=(0, 0, -pitch))
    t.borders()
    t.scenery(var_seed + 2)
    return t


def clear_bridge(zone, var_seed):
    t = Tile(zone, 1, "%s_Clear_Bridge" % ZONES[zone])
    t.floor(0, L)
    t.borders(left=False, right=False)  # open sides: nothing to bump against
    for x in (0.2, 0.75, 1.3):
        for side in (1, -1):
            t.box("Pillar", "trunk", (x, -0.25, side * (W - 0.02)), (0.04, 0.4, 0.04))
    t.box("Below", "below", (L / 2, -0.5, 0), (L, 0.02, 1.2))
    t.spot("PickUpSpawn", (0.9, 0.1, lane_z(0)))
    return t


def clear_wide(zone, var_seed):
    t = Tile(zone, 1, "%s_Clear_Wide" % ZONES[zone])
    t.floor(0, L)
    t.borders()
    t.scenery(var_seed + 3)
    t.box("Arch", "beam", (L / 2, 0.42, 0), (0.06, 0.05, 2 * W + 0.1))
    for side in (1, -1):
        t.box("ArchPost", "beam", (L / 2, 0.2, side * (W + 0.05)), (0.05, 0.42, 0.05))
    t.spot("SoulShardSpawn", (1.0, 0.1, lane_z(0)))
    t.spot("BirdSpwn", (L / 2, 0.45, 0), (0, 90, 0))
    return t


def temple(zone):
    t = Tile(zone, 1, "Temple_Transition")
    t.floor(0, L)
    t.box("TempleFloor", TEMPLE["stone"], (0.4, 0.005, 0), (0.8, 0.01, 2 * W))
    # Columns stand clear of the camera, which runs through the colonnade just behind the runner.
    for x in (0.1, 0.4, 0.7):
        for side in (1, -1):
            t.box("Column", TEMPLE["stone"], (x, 0.22, side * (W + 0.11)), (0.06, 0.44, 0.06))
    t.box("Roof", TEMPLE["stone"], (0.4, 0.47, 0), (0.8, 0.06, 2 * W + 0.3))
    t.box("Sign", TEMPLE["gold"], (0.72, 0.4, 0), (0.02, 0.06, 0.2))
    t.borders(x0=0.8, x1=L)
    t.control["NoLeftBumpRails"] = False
    t.control["NoRightBumpRails"] = False
    t.extra.append({"name": "TempleShade", "position": vec(0.4, 0.1, 0), "shadow": {"radius": 0.45}})
    return t


# ---------------------------------------------------------------- corners (types 2, 3, 4)
def corner(zone, type_, name, deco_seed, pillar=False):
    t = Tile(zone, type_, name)
    left = type_ in (2, 4)
    right = type_ in (3, 4)
    j0, j1 = TURN_X - W, TURN_X + W
    t.rails["CurvePath"] = [vec(0, 0, 0), vec(j1 / 2, 0, 0), vec(j1, 0, 0)]
    if left:
        t.rails["CornerPath_Left"] = [vec(TURN_X, 0, 0), vec(TURN_X, 0, ARM / 2), vec(TURN_X, 0, ARM)]
    if right:
        t.rails["CornerPath_Right"] = [vec(TURN_X, 0, 0), vec(TURN_X, 0, -ARM / 2), vec(TURN_X, 0, -ARM)]
    t.floor(0, j0, name="FloorIn")
    t.floor(j0, j1, name="Junction")
    t.borders(0, j0, left=True, right=True)
    t.control["NoLeftBumpRails"] = False
    t.control["NoRightBumpRails"] = False
    # The dead end: a runner that does not turn runs out of rail here.
    t.box("DeadEnd", "edge", (j1 + 0.02, 0.08, 0), (0.04, 0.16, 2 * W + 0.04))
    for side, open_ in ((1, left), (-1, right)):
        if open_:
            t.floor(j0, j1, z0=min(side * W, side * ARM), z1=max(side * W, side * ARM), name="Arm")
            t.box("ArmBorderIn", "edge", (j0 - 0.01, 0.02, side * (W + ARM) / 2), (0.02, 0.04, ARM - W))
            t.box("ArmBorderOut", "edge", (j1 + 0.01, 0.02, side * (W + ARM) / 2), (0.02, 0.04, ARM - W))
        else:
            t.box("SideWall", "edge", (TURN_X, 0.04, side * (W + 0.01)), (2 * W, 0.08, 0.02))
    if pillar:
        t.box("CornerPillar", "trunk", (j1 + 0.1, 0.2, 0), (0.1, 0.4, 0.1))
    t.box("Sign", "beam", (j1 + 0.05, 0.25, 0), (0.02, 0.1, 0.16))
    # The camera swings round the inside of a turn: props only on the sides it never sweeps (the
    # outside of a corner), and a fork's beyond its dead end.
    t.scenery(deco_seed, x0=0.05, x1=j0 - 0.05, sides=[s for s, open_ in ((1, left), (-1, right)) if not open_])
    if left and right:
        for side in (1, -1):
            t.box("PropTrunk", "trunk", (j1 + 0.3, 0.08, side * 0.3), (0.05, 0.16, 0.05))
            t.box("PropTop", "deco", (j1 + 0.3, 0.22, side * 0.3), (0.16, 0.16, 0.16))
    return t


# ---------------------------------------------------------------- zone gates (types 5, 6)
def gate(zone, type_):
    t = Tile(zone, type_, "%s_Zone_%s" % (ZONES[zone], "Entry" if type_ == 5 else "Exit"))
    t.floor(0, L)
    t.borders()
    x = 0.3 if type_ == 5 else 1.2
    for side in (1, -1):
        t.box("GatePost", GATE, (x, 0.25, side * (W + 0.06)), (0.08, 0.5, 0.08))
    t.box("GateTop", GATE, (x, 0.52, 0), (0.1, 0.06, 2 * W + 0.2))
    t.box("GateBanner", t.pal["deco"], (x, 0.44, 0), (0.02, 0.08, 2 * W - 0.02))
    if type_ == 5:
        # Each zone brings its own sky and fog.
        t.extra.append({"name": "SkyTrigger", "position": vec(x, 0.1, 0), "size": vec(0.1, 0.3, 2 * W),
                        "sky": ZONE_SKY[zone]})
    t.spot("PickUpSpawn", (0.9, 0.1, 0))
    t.scenery(zone + type_)
    return t


# ---------------------------------------------------------------- obstacles (type 7)
OX = 0.75  # obstacle position along the tile


def obstacle_base(zone, name, seed, floor=True):
    t = Tile(zone, 7, "%s_Obstacle_%s" % (ZONES[zone], name))
    if floor:
        t.floor(0, L)
    t.borders()
    t.scenery(seed)
    return t


def obs_jump(zone):
    t = obstacle_base(zone, "Jump", 11)
    t.box("Log", "log", (OX, 0.035, 0), (0.07, 0.07, 2 * W), collider="trigger", trigger="Crush")
    t.lanes("AlwaysJump", "AlwaysJump", "AlwaysJump")
    t.jump_arc(OX)
    t.spot("PickUpSpawn", (OX, 0.22, 0))
    return t


def obs_slide(zone):
    t = obstacle_base(zone, "Slide", 12)
    # Posts wide of the road, clear of the camera; the beam reaches them.
    t.box("Beam", "beam", (OX, 0.17, 0), (0.06, 0.1, 2 * W + 0.2), collider="trigger", trigger="Slide")
    for side in (1, -1):
        t.box("BeamPost", "beam", (OX, 0.11, side * (W + 0.11)), (0.05, 0.22, 0.04))
    t.lanes("Obstacle", "Obstacle", "Obstacle")
    t.control["PickUpMod"] = "PickUpOnly"
    t.spot("PickUpSpawn", (OX + 0.4, 0.1, 0))
    return t


def obs_block(zone, name, lanes, trigger="HardCrush"):
    t = obstacle_base(zone, name, 13 + len(name))
    z0, z1 = span(lanes)
    t.box("Block", "block", (OX, 0.09, (z0 + z1) / 2), (0.14, 0.18, z1 - z0), collider="trigger", trigger=trigger)
    t.lanes(*["Obstacle" if l in lanes else "Free" for l in range(3)])
    free = [l for l in range(3) if l not in lanes]
    t.spot("SoulShardSpawn", (OX, 0.1, lane_z(free[0])))
    return t


def obs_gap(zone):
    t = obstacle_base(zone, "Gap", 14, floor=False)
    g0, g1 = OX - 0.17, OX + 0.17
    t.floor(0, g0, name="FloorIn")
    t.floor(g1, L, name="FloorOut")
    t.box("Below", "below", (OX, -0.45, 0), (g1 - g0, 0.02, 2 * W))
    t.box("FallZone", "below", ((g0 + g1) / 2, -0.25, 0), (g1 - g0, 0.2, 2 * W), collider="trigger",
          trigger="Fall")
    t.parts[-1]["hidden"] = True
    t.lanes("AlwaysJump", "AlwaysJump", "AlwaysJump")
    t.jump_arc(OX, height=0.13, half=0.32)
    # Shown while the forced road is on (resurrection grace, boosts): closes the gap.
    t.extra.append({"name": "ForceRoad", "position": vec(OX, -FLOOR_T / 2, 0), "size": vec(g1 - g0, FLOOR_T, 2 * W),
                    "forceRoad": True})
    if zone == 3:
        t.extra.append({"name": "HeatSource", "position": vec(OX, -0.1, 0), "heat": {"radius": 0.5, "power": 0.8}})
    return t


def obs_fence(zone):
    t = obstacle_base(zone, "Fence", 15)
    z0, z1 = span([0, 1])
    t.box("Fence", "fence", (OX, 0.025, (z0 + z1) / 2), (0.05, 0.05, z1 - z0), collider="trigger", trigger="Slip")
    t.lanes("AlwaysJump", "AlwaysJump", "Free")
    t.spot("PickUpSpawn", (OX + 0.3, 0.1, lane_z(2)))
    return t


def obs_swing(zone):
    """A beam over lanes 1 and 2 that swings down as the runner comes near: slide under it."""
    t = obstacle_base(zone, "Swing", 16)
    z0, z1 = span([1, 2])
    for side in (1, -1):
        t.box("SwingPost", "beam", (OX, 0.14, side * (W + 0.11)), (0.05, 0.28, 0.04))
    t.extra.append({
        "name": "AnimatedObject", "position": vec(OX, 0.28, 0),
        "beam": {"position": vec(0, -0.11, (z0 + z1) / 2), "size": vec(0.05, 0.08, z1 - z0), "trigger": "SlideThrow"},
        # Raised to the side, then dropped across the lanes in half a second.
        "clip": {"file": "Environment/Clips/Obstacle_Swing", "name": "Take 001", "length": 0.5,
                 "keys": [(0, -80), (0.35, 8), (0.5, 0)]}})
    t.lanes("Free", "Obstacle", "Obstacle")
    t.control["TriggerDistance"] = 3.0
    return t


def obs_double(zone):
    """Blocks on both sides with a jump in the middle lane."""
    t = obstacle_base(zone, "Double", 17)
    for lane in (0, 2):
        z0, z1 = span([lane])
        t.box("Block", "block", (OX - 0.2, 0.09, (z0 + z1) / 2), (0.12, 0.18, z1 - z0), collider="trigger",
              trigger="HardCrush")
    t.box("Log", "log", (OX + 0.25, 0.03, 0), (0.06, 0.06, 2 * W), collider="trigger", trigger="Crush")
    t.lanes("Obstacle", "AlwaysJump", "Obstacle")
    return t


# ---------------------------------------------------------------- tutorial tiles (zone 1, type 7)
# The lessons' tiles: one obstacle each on a bare tile, nothing else to look at, and a lit stripe on
# the floor of the lane (or over the obstacle) that shows the way. They follow the obstacle tiles, so
# they are variants 10 (jump), 11 (slide) and 12 (steer left).
def tutorial_base(zone, name):
    t = Tile(zone, 7, "%s_Tutorial_%s" % (ZONES[zone], name))
    t.floor(0, L)
    t.borders()
    return t


def tutorial_jump(zone):
    t = tutorial_base(zone, "Jump")
    t.box("Log", "log", (OX, 0.03, 0), (0.06, 0.06, 2 * W), collider="trigger", trigger="Crush",
          colour=(0.95, 0.6, 0.2))
    t.box("Hint", ("Temple_Gold", (1.0, 0.85, 0.3)), (OX - 0.3, 0.001, 0), (0.25, 0.002, 2 * W - 0.04))
    t.lanes("AlwaysJump", "AlwaysJump", "AlwaysJump")
    t.jump_arc(OX)
    return t


def tutorial_slide(zone):
    t = tutorial_base(zone, "Slide")
    t.box("Beam", "beam", (OX, 0.17, 0), (0.06, 0.1, 2 * W + 0.2), collider="trigger", trigger="Slide",
          colour=(0.8, 0.25, 0.2))
    for side in (1, -1):
        t.box("BeamPost", "beam", (OX, 0.11, side * (W + 0.11)), (0.05, 0.22, 0.04))
    t.box("Hint", ("Temple_Gold", (1.0, 0.85, 0.3)), (OX, 0.001, 0), (0.4, 0.002, 2 * W - 0.04))
    t.lanes("Obstacle", "Obstacle", "Obstacle")
    return t


def tutorial_steer(zone):
    t = tutorial_base(zone, "Steer")
    z0, z1 = span([1, 2])
    t.box("Block", "block", (OX, 0.09, (z0 + z1) / 2), (0.14, 0.18, z1 - z0), collider="trigger",
          trigger="HardCrush")
    t.box("Hint", ("Temple_Gold", (1.0, 0.85, 0.3)), (OX - 0.2, 0.001, lane_z(0)), (0.9, 0.002, 0.05))
    t.lanes("Free", "Obstacle", "Obstacle")
    return t


def tutorial_tiles(zone):
    return [tutorial_jump(zone), tutorial_slide(zone), tutorial_steer(zone)]


def zone_tiles(zone):
    """The manifest lines of one zone, in order: configs and types must appear in order."""
    seed = zone * 5
    clear = [clear_plain(zone, seed), clear_spots(zone, seed), clear_hill(zone, seed)]
    if zone == 1:
        clear.append(temple(zone))  # config 1, type 1, variant 4
    clear += [clear_bridge(zone, seed), clear_wide(zone, seed)]
    name = ZONES[zone]
    tiles = clear
    tiles += [corner(zone, 2, "%s_Corner_Left" % name, seed + 1),
              corner(zone, 2, "%s_Corner_Left_Pillar" % name, seed + 2, pillar=True)]
    tiles += [corner(zone, 3, "%s_Corner_Right" % name, seed + 3),
              corner(zone, 3, "%s_Corner_Right_Pillar" % name, seed + 4, pillar=True)]
    tiles += [corner(zone, 4, "%s_Fork" % name, seed + 5)]
    tiles += [gate(zone, 5), gate(zone, 6)]
    tiles += [obs_jump(zone), obs_slide(zone), obs_block(zone, "BlockLeft", [0, 1]),
              obs_block(zone, "BlockRight", [1, 2]), obs_block(zone, "BlockMiddle", [1]), obs_gap(zone),
              obs_fence(zone), obs_swing(zone), obs_double(zone)]
    if zone == 1:
        tiles += tutorial_tiles(zone)
    return tiles


# ---------------------------------------------------------------- template files
COINSET = {"Free": 0, "Obstacle": 1, "AlwaysJump": 2}
PICKUPMOD = {"PickUpOnly": 0, "PickUpAndCoins": 1}


def box_object(name, position, rotation, size, material, colour, solid=False, trigger="", visible=True,
               power=0.0):
    fields = {"Size": size, "Material": material, "Colour": colour}
    if solid:
        fields["Solid"] = True
    if trigger:
        fields["Trigger"] = trigger
    if not visible:
        fields["Visible"] = False
    if power:
        fields["Power"] = power
    return {"name": name, "position": position, "rotation": rotation,
            "components": [{"type": "Core_TileBoxSc", "fields": fields}]}


def part_object(part):
    return box_object(part["name"], part["position"], part["rotation"], part["size"], part["material"],
                      part["colour"], solid=part.get("collider") == "solid", trigger=part.get("trigger", ""),
                      visible=not part.get("hidden", False))


def extra_object(t, e):
    if e.get("forceRoad"):
        return box_object("ForceRoad", e["position"], vec(0, 0, 0), e["size"], "Force_Road", vec(0.3, 0.8, 1.0),
                          solid=True)
    if "sky" in e or "shadow" in e or "heat" in e or "waterfall" in e:
        return scenery_object(e)
    if "clip" in e:
        beam = e["beam"]
        mat, rgb = t.pal["beam"]
        clip = e["clip"]
        CLIPS[clip["file"]] = clip_json(clip)
        return {"name": "AnimatedObject", "position": e["position"],
                "components": [{"type": "Animation", "fields": {
                    "clips": [clip["file"]], "clip": clip["name"], "playAutomatically": False}}],
                "children": [box_object("SwingBeam", beam["position"], vec(0, 0, 0), beam["size"], mat, vec(*rgb),
                                        trigger=beam["trigger"])]}
    raise ValueError("unknown extra " + e["name"])


CLIPS = {}  # resource path -> clip content, written once for every tile that plays it


def clip_json(clip):
    """A pitch swing of the animated object itself; straight segments between the keys."""
    keys = clip["keys"]
    rows = []
    for i, (t, v) in enumerate(keys):
        slope_in = (v - keys[i - 1][1]) / (t - keys[i - 1][0]) if i > 0 else 0
        slope_out = (keys[i + 1][1] - v) / (keys[i + 1][0] - t) if i + 1 < len(keys) else 0
        rows.append([t, v, round(slope_in, 4), round(slope_out, 4)])
    return {"name": clip["name"], "length": clip["length"], "wrap": "Once",
            "curves": [{"path": "", "property": "localEulerAngles.x", "keys": rows}]}


# ---------------------------------------------------------------- scenery objects
SKY_TYPES = {"HeatSkybox": 0, "IceSkybox": 1, "MountainSkybox": 2, "LavaSkybox": 3}
ZONE_SKY = {1: "HeatSkybox", 2: "MountainSkybox", 3: "LavaSkybox", 4: "IceSkybox"}


def scenery_object(e):
    """Sky triggers (SkyboxChanger), shadow and heat spheres (ShadowCasterSc) and waterfalls."""
    if "sky" in e:
        return {"name": e["name"], "position": e["position"],
                "components": [{"type": "BoxCollider", "fields": {"isTrigger": True, "size": e["size"]}},
                               {"type": "SkyboxChanger", "fields": {"ChangeType": SKY_TYPES[e["sky"]]}}]}
    if "shadow" in e or "heat" in e:
        source = e.get("heat") or e["shadow"]
        fields = {"castHeat": "heat" in e}
        if "heat" in e:
            fields["heatPow"] = source["power"]
        return {"name": e["name"], "position": e["position"],
                "components": [{"type": "SphereCollider", "fields": {"isTrigger": True, "radius": source["radius"]}},
                               {"type": "ShadowCasterSc", "fields": fields}]}
    fall = box_object(e["name"], e["position"], vec(0, 0, 0), e["size"], "Waterfall", vec(1, 1, 1))
    fall["components"].append({"type": "WaterFallAnimSc", "fields": {"Speed": e["waterfall"]["speed"]}})
    return fall


def add_scenery(t):
    """Scenery per zone: waterfalls beside the forest and mountain bridges, heat over the lava bridge's
    lava; perches for the forest's parrots and the lava fields' crows on their plain straights (birds
    only come to those zones)."""
    if t.type == 1 and t.name.endswith("_Clear_Bridge") and t.zone in (1, 2):
        t.extra.append({"name": "Waterfall", "position": vec(L / 2, -0.25, -W - 0.35),
                        "size": vec(0.6, 0.7, 0.04), "waterfall": {"speed": 0.6}})
    if t.type == 1 and t.name.endswith("_Clear_Bridge") and t.zone == 3:
        # The lava under the bridge glows on the runner crossing it.
        t.extra.append({"name": "HeatSource", "position": vec(L / 2, -0.1, 0), "heat": {"radius": 0.6, "power": 0.7}})
    if t.type == 1 and t.name.endswith("_Clear_Straight") and t.zone in (1, 3):
        t.spot("BirdSpwn", (0.9, 0.05, -W - 0.04), (0, 135, 0))
        t.box("BirdPost", "trunk", (0.9, 0.0, -W - 0.04), (0.03, 0.1, 0.03))


def emit(t):
    if not t.rails["CoinPath"]:
        if t.rails["CornerPath_Left"] or t.rails["CornerPath_Right"]:
            # Souls on a corner stop at the turn point; the corner rails carry them on.
            t.rails["CoinPath"] = [vec(0, 0, 0), vec(TURN_X / 2, 0, 0), vec(TURN_X, 0, 0)]
        else:
            t.rails["CoinPath"] = list(t.rails["CurvePath"])
    c = t.control
    control = {"CoinSetup": [COINSET[x] for x in c["CoinSetup"]], "PickUpMod": PICKUPMOD[c["PickUpMod"]],
               "AffectPlayerXangle": c["AffectPlayerXangle"], "NoLeftBumpRails": c["NoLeftBumpRails"],
               "NoRightBumpRails": c["NoRightBumpRails"], "TriggerDistance": c["TriggerDistance"]}
    children = [{"name": "Rails", "components": [{"type": "Core_Tile_RailsSc", "fields": t.rails}]},
                {"name": "Look", "children": [part_object(p) for p in t.parts]}]
    children += [{"name": s["name"], "position": s["position"], "rotation": s["rotation"]} for s in t.spots]
    children += [extra_object(t, e) for e in t.extra]
    # Core_TileLookSc dresses every box of the tile (the force road included) with a mesh once.
    return {"name": t.name, "components": [{"type": "Core_Tile_ControlSc", "fields": control},
                                           {"type": "Core_TileLookSc"}],
            "children": children}


# ---------------------------------------------------------------- output
HEADER = ["Veldaro tile manifest, written by tools/tiles/make_tiles.py; the first two lines are not read",
          "config (zone 1 wood, 2 mountain, 3 lava, 4 snow),type (1 clear .. 7 obstacle),template name"]


def all_tiles():
    tiles = []
    for zone in sorted(ZONES):
        zt = zone_tiles(zone)
        for t in zt:
            add_scenery(t)
        zt.sort(key=lambda t: t.type)  # stable: variants keep their order within a type
        tiles += zt
    return tiles


def write_manifest(tiles):
    lines = HEADER + ["%d,%d,%s" % (t.zone, t.type, t.name) for t in tiles]
    with open(os.path.join(CONTENT, "TileSetManifest.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    tiles = all_tiles()
    names = [(t.zone, t.name) for t in tiles]
    if len(set(names)) != len(names):
        sys.exit("duplicate template names")
    write_manifest(tiles)
    for t in tiles:
        parts.write_json(os.path.join(CONTENT, "Environment", "TileSet_%d" % t.zone, t.name + ".json"), emit(t))
    for path, clip in sorted(CLIPS.items()):
        parts.write_json(os.path.join(CONTENT, *path.split("/")) + ".json", clip)
    print("wrote %d tiles, %d clips" % (len(tiles), len(CLIPS)))


if __name__ == "__main__":
    main()
