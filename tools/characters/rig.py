"""A model: a bone hierarchy with mesh parts hung from the bones, written as a template.

Template layout (what the character reader and the presentation expect; the golem differs, see emit):
  <model>                       the template root, placed under the runner's "CharacterPivot"
    Rig                         first child: the Animation component, clip paths start here
      Renderer                  the model's renderer; every part draws with its material
      <root bone>/...           the bones; mesh parts are children named "Mesh_..."
Models face +z with the feet at y = 0; +x is the model's right.
"""
from shapes import r4


def vec(*v):
    return [r4(x) for x in v]


class Model:
    def __init__(self, name, root_bone, material):
        self.name, self.root, self.material = name, root_bone, material
        self.bones = {root_bone: (None, (0, 0, 0))}
        self.order = [root_bone]
        self.parts = []
        self.path_prefix = ""  # objects between the Animation's object and the root bone

    def bone(self, name, parent, pos):
        assert parent in self.bones, parent
        assert name not in self.bones, name
        self.bones[name] = (parent, tuple(pos))
        self.order.append(name)
        return name

    def part(self, bone, name, mesh, pos=(0, 0, 0), rot=(0, 0, 0)):
        self.parts.append({"bone": bone, "name": "Mesh_" + name, "mesh": mesh, "pos": pos, "rot": rot})

    def path(self, bone):
        """Transform path of a bone relative to the rig (the Animation's object)."""
        names = []
        while bone is not None:
            names.append(bone)
            bone = self.bones[bone][0]
        return self.path_prefix + "/".join(reversed(names))

    def emit(self, animation_fields, golem=False):
        objects = {}
        for b in self.order:
            parent, pos = self.bones[b]
            objects[b] = {"name": b, "position": vec(*pos), "children": []}
            if parent is not None:
                objects[parent]["children"].append(objects[b])
        renderer = {"type": "MeshRenderer", "fields": {"materials": [self.material]}}
        for p in self.parts:
            objects[p["bone"]]["children"].append({
                "name": p["name"], "position": vec(*p["pos"]), "rotation": vec(*p["rot"]),
                "components": [{"type": "MeshFilter", "fields": {"mesh": p["mesh"]}}, renderer]})
        for o in objects.values():
            if not o["children"]:
                del o["children"]
        if golem:
            # The golem's own layout: its root carries the animation, "GolemMesh" the renderer, and
            # the whole figure hangs below "GolemMesh" (switching it off hides the golem).
            return {"name": "GolemRig", "components": [{"type": "Animation", "fields": animation_fields}],
                    "children": [{"name": "GolemMesh", "components": [renderer], "children": [objects[self.root]]}]}
        rig = {"name": "Rig", "components": [{"type": "Animation", "fields": animation_fields}],
               "children": [{"name": "Renderer", "components": [renderer]}, objects[self.root]]}
        return {"name": self.name, "children": [rig]}
