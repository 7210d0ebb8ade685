#!/usr/bin/env python3
"""Writes the effects' content under content/Effects/: pictures (Textures/*.png: glow, spiral, shield
cells, soul, spark, the torch flame flipbook), meshes (shield bubble, magnet helix, flat quad, altar
beam, soul pyramid with its glow lines and gem pieces), the runner's effect container template
"Effects/RunnerFx" and the menu's effects "Effects/MenuFx", and the menu's flying soul and gem
templates. Re-run after editing; the files are not edited by hand.

Sizes are the game's: a human runner is about 0.16 tall, its chest about 0.1 above its feet."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from common import parts  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "Effects")
TEX = os.path.join(OUT, "Textures")
HUD = 5  # the layer only "GuiCamera" draws
COMMENT = "written by tools/effects/make_fx.py"


# ---------------------------------------------------------------- pictures

def write_png(path, w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1; y = 0 is the top row."""
    raw = bytearray()
    for y in range(h):
        raw.append(0)
        for x in range(w):
            r, g, b, a = pixel(x, y)
            raw += bytes(max(0, min(255, int(round(c * 255)))) for c in (r, g, b, a))
    parts.write_png(path, w, h, raw)


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def uv(x, y, n):
    return (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1


def glow(x, y):
    u, v = uv(x, y, 64)
    r = math.hypot(u, v)
    a = (1 - smooth(0.0, 1.0, r)) ** 2
    return 1, 1, 1, a


def spiral(x, y):
    u, v = uv(x, y, 128)
    r = math.hypot(u, v)
    ang = math.atan2(v, u)
    arms = 0.5 + 0.5 * math.cos(3 * ang - 9 * r)
    a = smooth(0.55, 0.95, arms) * smooth(0.05, 0.3, r) * (1 - smooth(0.8, 1.0, r))
    return 1, 1, 1, a


def shield(x, y):
    # Hexagon-like cells: bright edges, a faint fill.
    u, v = x / 64 * 6, y / 64 * 6
    fu, fv = u - math.floor(u), v - math.floor(v)
    edge = min(fu, 1 - fu, fv, 1 - fv)
    d = abs(fu - 0.5) + abs(fv - 0.5)
    rim = 1 - smooth(0.0, 0.08, edge)
    diamond = 1 - smooth(0.0, 0.06, abs(d - 0.45))
    return 1, 1, 1, 0.18 + 0.82 * max(rim, diamond)


def soul(x, y):
    u, v = uv(x, y, 32)
    d = abs(u) + abs(v) * 0.75
    core = 1 - smooth(0.45, 0.75, d)
    halo = (1 - smooth(0.0, 1.0, math.hypot(u, v))) * 0.5
    return 1, 1, 1, max(core, halo)


def spark(x, y):
    u, v = uv(x, y, 32)
    r = math.hypot(u, v)
    star = max(1 - smooth(0.0, 0.12, abs(u)) * 1.0, 1 - smooth(0.0, 0.12, abs(v))) * (1 - smooth(0.2, 1.0, r))
    return 1, 1, 1, max(star, (1 - smooth(0.0, 0.45, r)))


def flame(frame, frames):
    rnd = random.Random(frame * 7 + 3)
    phase = 2 * math.pi * frame / frames
    wobble = [rnd.uniform(-0.08, 0.08) for _ in range(6)]

    def px(x, y):
        u = (x + 0.5) / 32 * 2 - 1
        h = 1 - (y + 0.5) / 64  # 0 bottom, 1 top
        sway = 0.12 * math.sin(phase + h * 5) * h + wobble[int(h * 5.99)] * h
        width = 0.55 * (1 - h) ** 0.8 * (0.6 + 0.4 * math.sin(h * 3.1)) + 0.02
        d = abs(u - sway) / max(width, 1e-3)
        a = (1 - smooth(0.6, 1.0, d)) * smooth(0.0, 0.12, h) * (1 - smooth(0.75, 1.0, h))
        heat = max(0.0, 1 - d) * (1 - h)
        return 1, 0.45 + 0.5 * heat, 0.1 + 0.6 * heat * heat, a
    return px


FLAME_FRAMES = 8


def write_textures():
    os.makedirs(TEX, exist_ok=True)
    write_png(os.path.join(TEX, "Glow.png"), 64, 64, glow)
    write_png(os.path.join(TEX, "Spiral.png"), 128, 128, spiral)
    write_png(os.path.join(TEX, "ShieldCells.png"), 64, 64, shield)
    write_png(os.path.join(TEX, "Soul.png"), 32, 32, soul)
    write_png(os.path.join(TEX, "Spark.png"), 32, 32, spark)
    for i in range(FLAME_FRAMES):
        write_png(os.path.join(TEX, "Flame_%d.png" % i), 32, 64, flame(i, FLAME_FRAMES))


# ---------------------------------------------------------------- meshes

def r5(v):
    return [round(c, 5) for c in v]


def write_mesh(name, verts, tris, uvs=None, colors=None):
    m = {"comment": COMMENT, "vertices": [r5(v) for v in verts], "triangles": tris}
    if uvs:
        m["uv"] = [r5(t) for t in uvs]
    if colors:
        m["colors"] = [r5(c) for c in colors]
    parts.write_json(os.path.join(OUT, name + ".json"), m, compact=True)


def both_sides(tris):
    """The effect shaders draw both faces already (no culling): one face each."""
    return list(tris)


def shield_mesh():
    """A bubble about the chest: lat-long sphere of radius 0.1, cells mapped round it; brighter
    towards its rim band so it reads as a sphere without lighting."""
    verts, uvs, cols, tris = [], [], [], []
    rings, segs, r = 10, 18, 0.1
    for i in range(rings + 1):
        th = math.pi * i / rings
        for j in range(segs + 1):
            ph = 2 * math.pi * j / segs
            verts.append([r * math.sin(th) * math.cos(ph), r * math.cos(th), r * math.sin(th) * math.sin(ph)])
            uvs.append([j / segs * 3, i / rings * 2])
            a = 0.55 + 0.45 * abs(math.cos(th))
            cols.append([0.55, 0.85, 1.0, a])
    for i in range(rings):
        for j in range(segs):
            a = i * (segs + 1) + j
            b = a + segs + 1
            tris += [a, b, a + 1, a + 1, b, b + 1]
    write_mesh("ShieldBubble", verts, both_sides(tris), uvs, cols)


def helix_mesh():
    """The magnet's spiral: a ribbon winding twice round the runner, rising from its feet to above
    its head, fading at both ends. Centred on the chest anchor."""
    verts, uvs, cols, tris = [], [], [], []
    steps, turns, radius, width = 64, 2.0, 0.085, 0.01
    for i in range(steps + 1):
        t = i / steps
        a = 2 * math.pi * turns * t
        y = -0.1 + 0.2 * t
        c, s = math.cos(a), math.sin(a)
        rr = radius * (1.0 - 0.25 * t)
        verts += [[rr * c, y - width, rr * s], [rr * c, y + width, rr * s]]
        uvs += [[t, 0], [t, 1]]
        fade = math.sin(math.pi * t)
        cols += [[1.0, 0.3, 0.4, 0.7 * fade], [1.0, 0.7, 0.75, 0.7 * fade]]
    for i in range(steps):
        a = 2 * i
        tris += [a, a + 2, a + 1, a + 1, a + 2, a + 3]
    write_mesh("MagnetHelix", verts, both_sides(tris), uvs, cols)


def flat_quad():
    """A unit quad lying in the local XZ plane, seen from above and below."""
    verts = [[-0.5, 0, -0.5], [0.5, 0, -0.5], [0.5, 0, 0.5], [-0.5, 0, 0.5]]
    write_mesh("FlatQuad", verts, both_sides([0, 2, 1, 0, 3, 2]), [[0, 0], [1, 0], [1, 1], [0, 1]],
               [[1, 1, 1, 1]] * 4)


def beam_mesh():
    """The altar's light: an open cylinder of light rising from the altar top, bright at its foot
    and gone at its top, wider at the top."""
    verts, uvs, cols, tris = [], [], [], []
    segs, h = 24, 0.55
    for j in range(segs + 1):
        a = 2 * math.pi * j / segs
        c, s = math.cos(a), math.sin(a)
        verts += [[0.09 * c, 0, 0.09 * s], [0.12 * c, h, 0.12 * s]]
        uvs += [[j / segs, 0], [j / segs, 1]]
        cols += [[0.45, 0.75, 1.0, 0.8], [0.3, 0.45, 1.0, 0.0]]
    for j in range(segs):
        a = 2 * j
        tris += [a, a + 1, a + 2, a + 2, a + 1, a + 3]
    write_mesh("AltarBeam", verts, both_sides(tris), uvs, cols)


PYR_BASE, PYR_HEIGHT, PYR_LINES = 0.2, 0.36, 8


def pyramid_meshes():
    """The soul pyramid: a four-sided stone pyramid (lit), a glow line (a thin square band, scaled
    per line to its height's width) and a gem piece (an octahedron)."""
    b, h = PYR_BASE, PYR_HEIGHT
    corners = [[-b, 0, -b], [b, 0, -b], [b, 0, b], [-b, 0, b]]
    verts, tris, uvs = [], [], []
    for k in range(4):
        p, q = corners[k], corners[(k + 1) % 4]
        base = len(verts)
        verts += [p, q, [0, h, 0]]
        uvs += [[0, 0], [1, 0], [0.5, 1]]
        tris += [base, base + 2, base + 1]
    write_mesh("Pyramid", verts, tris, uvs, [[1, 1, 1, 1]] * len(verts))
    # A band of unit half-width (scaled by each line), 0.012 tall, standing just off the faces.
    verts, tris, cols = [], [], []
    sq = [[-1, -1], [1, -1], [1, 1], [-1, 1]]
    for k in range(4):
        p, q = sq[k], sq[(k + 1) % 4]
        base = len(verts)
        verts += [[p[0], -0.006, p[1]], [q[0], -0.006, q[1]], [q[0], 0.006, q[1]], [p[0], 0.006, p[1]]]
        cols += [[1, 1, 1, 0.3], [1, 1, 1, 0.3], [1, 1, 1, 1], [1, 1, 1, 1]]
        tris += [base, base + 2, base + 1, base, base + 3, base + 2]
    write_mesh("PyramidLine", verts, both_sides(tris), None, cols)
    s = 0.022
    verts = [[0, s * 1.6, 0], [s, 0, 0], [0, 0, s], [-s, 0, 0], [0, 0, -s], [0, -s * 1.6, 0]]
    tris = [0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4, 5, 1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1]
    cols = [[0.7, 1, 1, 1], [0.3, 0.8, 1, 1], [0.2, 0.6, 0.95, 1], [0.3, 0.8, 1, 1], [0.2, 0.6, 0.95, 1],
            [0.1, 0.35, 0.8, 1]]
    write_mesh("GemPiece", verts, tris, None, cols)


# ---------------------------------------------------------------- templates

def curve(*keys):
    """Keys (time, value) with flat tangents."""
    return {"keys": [[t, v, 0, 0] for t, v in keys]}


def mat(shader, queue=None, **props):
    m = {"shader": shader, "properties": props}
    if queue is not None:
        m["queue"] = queue
    return m


def fx_mat(texture, colour, blend=0.0, queue=None):
    return mat("Veldaro/FxAdd", queue, _MainTex="Effects/Textures/" + texture, _Color=colour, _Blend=blend)


def mesh_obj(name, mesh, material, pos=None, rot=None, scale=None, active=True, layer=None):
    o = {"name": name, "components": [
        {"type": "MeshFilter", "fields": {"mesh": mesh}},
        {"type": "MeshRenderer", "fields": {"materials": [material]}}]}
    if pos:
        o["position"] = pos
    if rot:
        o["rotation"] = rot
    if scale:
        o["scale"] = scale
    if not active:
        o["active"] = False
    if layer is not None:
        o["layer"] = layer
    return o


def trail(name, width, colour, active=True):
    o = {"name": name, "components": [{"type": "TrailRenderer", "fields": {
        "time": 0.1, "startWidth": width, "endWidth": 0, "startColor": colour,
        "endColor": colour[:3] + [0], "minVertexDistance": 0.01,
        "material": mat("Veldaro/ParticleAdd", None, _TintColor=[1, 1, 1, 1], _Soft=0)}}]}
    if not active:
        o["active"] = False
    return o


SHIELD_COLOUR = [0.45, 0.8, 1.0, 1]
MAGNET_COLOUR = [1.0, 0.4, 0.5, 1]
RUN_COLOUR = [0.6, 0.4, 1.0, 0.55]
SOUL_COLOUR = [1.0, 0.82, 0.3, 1]
SCORE_COLOUR = [0.45, 0.85, 1.0, 1]


def runner_fx():
    shield = {"name": "Fx_Shield", "components": [{"type": "ShieldFx", "fields": {
        "ActiveateAnimGlow": curve((0, 0), (0.15, 1), (0.5, 0.35), (1, 0)),
        "ActiveateScale": curve((0, 0.2), (0.2, 1.25), (0.45, 0.9), (0.7, 1.05), (1, 1))}}],
        "children": [dict(mesh_obj("Shield", "Effects/ShieldBubble",
                                   fx_mat("ShieldCells", SHIELD_COLOUR, 0, 3006), active=False),
                          children=[mesh_obj("Glow", "Effects/FlatQuad", fx_mat("Glow", [0.7, 0.95, 1, 1], 0, 3007),
                                             rot=[0, 0, 90], scale=[0.5, 0.5, 0.5])])]}
    # One system for both bands of sparks: one draw.
    magnet_particles = [{"name": "Sparks", "components": [
        {"type": "ParticleSystem", "fields": {
            "looping": True, "duration": 1, "emissionRate": 28, "maxParticles": 48,
            "startLifetime": [0.35, 0.6], "startSpeed": [0.05, 0.12], "startSize": [0.012, 0.022],
            "startColor": MAGNET_COLOUR, "endColor": [1, 1, 1, 0], "endSize": 0.3,
            "shape": 0, "shapeRadius": 0.09, "simulationSpace": 1,
            "material": mat("Veldaro/ParticleAdd", None, _MainTex="Effects/Textures/Spark",
                            _TintColor=[1, 1, 1, 1], _Soft=0)}}]}]
    magnet = {"name": "Fx_Magnet", "components": [{"type": "MagnetFx", "fields": {
        "BlendAnim": curve((0, 0.7), (90, 1), (180, 0.7), (270, 1), (360, 0.7))}}],
        "children": [dict(mesh_obj("Fx_Magnet_Spiral", "Effects/MagnetHelix",
                                   mat("Veldaro/FxAdd", 3005, _Color=[1, 1, 1, 1], _Blend=0), active=False),
                          children=[mesh_obj("Fx_Magnet_Spiral_Sub", "Effects/FlatQuad",
                                             fx_mat("Spiral", MAGNET_COLOUR, 0, 3005), pos=[0, -0.1, 0],
                                             scale=[0.3, 0.3, 0.3])] + magnet_particles)]}
    run = {"name": "Fx_SuperRun", "components": [{"type": "SuperRunFx"}],
           "children": [trail("Trail_LeftHand", 0.01, RUN_COLOUR, False), trail("Trail_RightHand", 0.01, RUN_COLOUR, False),
                        trail("Trail_Chest", 0.022, RUN_COLOUR, False)]}
    casters = [trail("SoulCaster_%d" % k, 0.025, SOUL_COLOUR, False) for k in range(3)]
    casters += [trail("ScoreCaster_%d" % k, 0.025, SCORE_COLOUR, False) for k in range(3)]
    soul = {"name": "Fx_SoulBoost", "components": [{"type": "SoulBoostFx", "fields": {
        "ParticleRoot": "FXContainer/Fx_SoulParticles"}}], "children": casters}
    sparks = []
    for k in range(6):
        sparks.append({"name": "SoulParticle_%d" % k, "layer": HUD, "components": [
            {"type": "SoulParticleFx", "fields": {"T1Color": SOUL_COLOUR, "T2Color": SCORE_COLOUR, "Size": 0.05}}]})
    pickup = {"name": "Fx_PickUp", "components": [{"type": "PickUpFx", "fields": {
        "BlendAnim": curve((0, 0), (0.1, 1), (0.5, 0.6), (1, 0))}}],
        "children": [mesh_obj("Fx_Spiral", "Effects/FlatQuad", fx_mat("Spiral", [1, 0.9, 0.5, 1], 0, 3005),
                              scale=[0.3, 0.3, 0.3], active=False)]}
    spawn = {"name": "Fx_CharSpwn", "components": [{"type": "FxSpwn"}],
             "children": [mesh_obj("Glow", "Effects/FlatQuad", fx_mat("Glow", [1, 0.95, 0.7, 1], 0, 3005),
                                   scale=[0.45, 0.45, 0.45], active=False)]}
    ress = {"name": "Fx_Ressurect", "components": [
        {"type": "ParticleSystem", "fields": {
            "looping": False, "playOnAwake": False, "emissionRate": 0, "maxParticles": 400,
            "startLifetime": 1.6, "startSize": 0.07, "startSpeed": 0, "endSize": 0.2,
            "endColor": [1, 1, 1, 0], "simulationSpace": 1,
            "material": mat("Veldaro/ParticleAdd", None, _MainTex="Effects/Textures/Spark",
                            _TintColor=[1, 1, 1, 1], _Soft=0)}},
        {"type": "RessurectFx"}]}
    # Every trail of the super run and the bonus casters, drawn as one mesh (one draw call).
    ribbons = {"name": "Fx_Ribbons", "components": [
        {"type": "TrailBatch", "fields": {"sources": ["FXContainer/Fx_SuperRun", "FXContainer/Fx_SoulBoost"]}},
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "fields": {"materials": [
            mat("Veldaro/ParticleAdd", 3005, _TintColor=[1, 1, 1, 1], _Soft=0)]}}]}
    root = {"name": "FXContainer", "components": [{"type": "FxControlSc"}],
            "children": [shield, magnet, run, soul, pickup, spawn, ress,
                         {"name": "Fx_SoulParticles", "layer": HUD, "components": [
                             {"type": "MeshFilter"},
                             {"type": "MeshRenderer", "fields": {"materials": [
                                 fx_mat("Soul", [1, 1, 1, 1], 1)]}}], "children": sparks}, ribbons]}
    return root


def menu_particle(name, texture, colour):
    return {"name": name, "components": [
        {"type": "MenuSoulParticleFx"},
        {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "Effects/Textures/" + texture,
                                                         "pixelsPerUnit": 900}, "color": colour}},
        {"type": "TrailRenderer", "fields": {
            "time": 0.25, "startWidth": 0.012, "endWidth": 0, "startColor": colour,
            "endColor": colour[:3] + [0], "minVertexDistance": 0.004,
            "material": mat("Veldaro/ParticleAdd", None, _TintColor=[1, 1, 1, 1], _Soft=0)}},
        {"type": "ParticleSystem", "fields": {
            "looping": True, "duration": 1, "playOnAwake": False, "emissionRate": 40, "maxParticles": 60,
            "startLifetime": [0.3, 0.6], "startSpeed": [0.01, 0.04], "startSize": [0.006, 0.012],
            "startColor": colour, "endColor": [1, 1, 1, 0], "shape": 0, "shapeRadius": 0.005,
            "simulationSpace": 1,
            "material": mat("Veldaro/ParticleAdd", None, _MainTex="Effects/Textures/Spark",
                            _TintColor=[1, 1, 1, 1], _Soft=0)}}]}


def menu_fx():
    b, h = PYR_BASE, PYR_HEIGHT
    lines, line_names = [], []
    for i in range(PYR_LINES):
        y = h * (i + 0.5) / PYR_LINES * 0.92
        half = b * (1 - y / h) + 0.004
        lines.append(mesh_obj("GlowLine_%d" % i, "Effects/PyramidLine",
                              mat("Veldaro/FxAdd", None, _Color=SOUL_COLOUR, _Blend=0),
                              pos=[0, y, 0], scale=[half, 1, half], active=False))
        line_names.append("MenuFx/Fx_Piramid/GlowLine_%d" % i)
    # Gem pieces: pairs on the left and right faces at three heights, the last on the top.
    pieces, piece_names = [], []
    spots = [(0.13, -1), (0.13, 1), (0.52, -1), (0.52, 1), (0.89, -1), (0.89, 1)]
    for k, (f, side) in enumerate(spots):
        y = h * (0.12 + 0.6 * f * 0.9)
        half = b * (1 - y / h)
        pieces.append(mesh_obj("Gem_%d" % k, "Effects/GemPiece", mat("Veldaro/UnlitFade", None, _Blend=1),
                               pos=[half + 0.02, y, side * half * 0.6], rot=[0, 45, 0], active=False))
        piece_names.append("MenuFx/Fx_Piramid/Gem_%d" % k)
    pieces.append(mesh_obj("Gem_6", "Effects/GemPiece", mat("Veldaro/UnlitFade", None, _Blend=1),
                           pos=[0, h + 0.03, 0], scale=[1.4, 1.4, 1.4], active=False))
    piece_names.append("MenuFx/Fx_Piramid/Gem_6")
    # SoulsBalance: the purse that lights the whole pyramid, about what the first characters cost,
    # so a few runs visibly fill it.
    pyramid = {"name": "Fx_Piramid", "position": [-0.62, -0.1, 0], "components": [
        {"type": "PiramidFx", "fields": {"GlowLines": line_names, "GemPieces": piece_names,
                                         "SoulsBalance": 1500}}],
        "children": [mesh_obj("Stone", "Effects/Pyramid",
                              mat("Veldaro/Run", None, _Color=[0.3, 0.26, 0.38, 1]))] + lines + pieces}
    altar = {"name": "Fx_Altar", "components": [{"type": "AltarFxSc", "fields": {
        "CharChangeAnim": curve((0, 0), (0.15, 0.7), (0.5, 0.3), (1, 0))}}],
        "children": [mesh_obj("Fx_AltarLight", "Effects/AltarBeam",
                              mat("Veldaro/FxAdd", None, _Color=[0.6, 0.9, 1, 1], _Blend=0), pos=[0, 0, 0],
                              active=False)]}
    deco = []
    for k, z in enumerate((-0.32, 0.32)):
        deco.append({"name": "CrystalGlow_%d" % k, "position": [-0.33, 0.55, z],
                     "components": [{"type": "GlowSc"}],
                     "children": [mesh_obj("Quad", "Effects/FlatQuad", fx_mat("Glow", [0.5, 0.85, 1, 1], 0.8),
                                           scale=[0.16, 0.16, 0.16])]})
        deco.append(dict(mesh_obj("Torch_%d" % k, "Quad", fx_mat("Flame_0", [1, 1, 1, 1], 1),
                                  pos=[-0.3, 0.36, z], rot=[0, 90, 0], scale=[0.05, 0.1, 0.05]),
                         components=[
                             {"type": "MeshFilter", "fields": {"mesh": "Quad"}},
                             {"type": "MeshRenderer", "fields": {"materials": [
                                 fx_mat("Flame_0", [1, 1, 1, 1], 1)]}},
                             {"type": "FireFxSc", "fields": {
                                 "TextureSequence": ["Effects/Textures/Flame_%d" % i for i in range(FLAME_FRAMES)],
                                 "FrameStep": 0.07}}]))
    deco.append({"name": "WallRuneGlow", "position": [-0.86, 0.42, 0], "rotation": [0, 90, 0], "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "Effects/Textures/Glow", "pixelsPerUnit": 420},
                                              "color": [0.55, 0.85, 1, 1]}},
        {"type": "SpriteSineAnimation", "fields": {"mAnimShift": 0.7}}]})
    stream = {"name": "SoulStream", "position": [-0.33, 0.55, -0.32], "components": [
        {"type": "CoinsBuffFx", "fields": {"Points": [[0, 0, 0], [-0.1, 0.12, 0.12], [-0.29, -0.1, 0.32]]}}],
        "children": [{"name": "Soul", "components": [
            {"type": "SpriteRenderer", "fields": {"sprite": {"texture": "Effects/Textures/Soul", "pixelsPerUnit": 700},
                                                  "color": SOUL_COLOUR}}]}]}
    return {"name": "MenuFx", "children": [altar, pyramid] + deco + [stream]}


def write_template(name, obj):
    parts.write_json(os.path.join(OUT, name + ".json"), obj)


def main():
    os.makedirs(OUT, exist_ok=True)
    write_textures()
    shield_mesh()
    helix_mesh()
    flat_quad()
    beam_mesh()
    pyramid_meshes()
    write_template("RunnerFx", runner_fx())
    write_template("MenuFx", menu_fx())
    write_template("MenuSoulParticle", menu_particle("MenuSoulParticle", "Soul", SOUL_COLOUR))
    write_template("MenuGemParticle", menu_particle("MenuGemParticle", "Spark", [0.45, 0.85, 1, 1]))
    print("wrote", OUT)


if __name__ == "__main__":
    main()
