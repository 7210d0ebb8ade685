"""What the content tools share: writing PNG and JSON files, and the scene objects flat screens are
made of (unlit boxes, text meshes, collider buttons). Each tool keeps its own layers, colours and
layouts; the dictionaries are built in one order here, so every tool writes the same bytes for the
same object.

Import from a tool with:
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    from common import parts
"""
import json
import os
import struct
import zlib

FADE = "Veldaro/UnlitFade"  # unlit, tinted by "_Color", faded by "_Blend"
BUTTON_LAYER = 2            # the layer button colliders are picked on
ALIGN = {3: 0, 4: 1, 5: 2}  # text anchor (middle left, centre, right) -> its line alignment

# The pop-ups' palette, shared by every tool that draws a pop-up so they read as one family.
POPUP_INK = [1, 1, 1, 1]
POPUP_GOLD = [1, 0.85, 0.45, 1]
POPUP_DIM = [0.8, 0.78, 0.9, 1]
POPUP_PANEL = [0.13, 0.1, 0.24, 1]
POPUP_GREEN = [0.32, 0.78, 0.42, 1]
POPUP_RED = [0.82, 0.32, 0.32, 1]
POPUP_BLUE = [0.35, 0.55, 0.9, 1]


# ---------------------------------------------------------------- files

def png_bytes(w, h, raw):
    """An 8-bit RGBA PNG of `raw`: h rows, each a filter byte (0) and w RGBA pixels."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def write_png(path, w, h, raw):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(w, h, raw))


def write_json(path, obj, compact=False):
    """Indented one space a level (compact: no spaces at all), with a final newline."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        if compact:
            json.dump(obj, f, separators=(",", ":"))
        else:
            json.dump(obj, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- scene objects

def unlit(colour, texture=None, blend=1.0, shader=FADE):
    props = {"_Color": colour, "_Blend": blend}
    if texture:
        props["_MainTex"] = texture
    return {"shader": shader, "properties": props}


def placed(o, rotation=None, scale=None, active=True):
    """The optional placement keys, after the components."""
    if rotation:
        o["rotation"] = rotation
    if scale:
        o["scale"] = scale
    if not active:
        o["active"] = False
    return o


def box(name, layer, pos, size, material, rotation=None, scale=None, active=True, enabled=None, extra=()):
    """A box mesh (size: width, height, depth) drawn with one material; `enabled` given only where
    the renderer starts switched off (or says so); `extra` components follow the renderer."""
    renderer = {"type": "MeshRenderer", "fields": {"materials": [material]}}
    if enabled is not None:
        renderer = {"type": "MeshRenderer", "enabled": enabled, "fields": {"materials": [material]}}
    o = {"name": name, "layer": layer, "position": pos,
         "components": [{"type": "MeshFilter", "fields": {"mesh": {"box": size, "color": [1, 1, 1]}}},
                        renderer] + list(extra)}
    return placed(o, rotation, scale, active)


def text(name, layer, pos, value, size, colour, anchor=4, key=False, rotation=None, scale=None, active=True,
         alignment=None):
    """A text mesh; `key`: the text is a language key (a LocalTextWrap looks it up); the lines align
    as the anchor does unless `alignment` says otherwise."""
    if alignment is None:
        alignment = ALIGN.get(anchor, 1)
    comps = [{"type": "TextMesh", "fields": {"text": value, "characterSize": size, "anchor": anchor,
                                             "alignment": alignment, "color": colour}}]
    if key:
        comps.append({"type": "LocalTextWrap"})
    return placed({"name": name, "layer": layer, "position": pos, "components": comps}, rotation, scale, active)


def button(name, pos, size, children, kind="Menu_BtnSc", extra=(), active=True):
    """A button: its collider (size: width, height) on the button layer, `kind` the button
    component (its type, or the component itself), then `extra` components; the plate and label it
    shows are its children."""
    comp = {"type": kind} if isinstance(kind, str) else kind
    comps = [{"type": "BoxCollider", "fields": {"size": [size[0], size[1], 0.02]}}, comp] + list(extra)
    o = {"name": name, "layer": BUTTON_LAYER, "position": pos, "components": comps, "children": list(children)}
    return placed(o, active=active)
