#pragma once
// Meshes, materials and textures as content: loaded by resource path (cached, so every user shares
// one asset), written inline in scene data, and the field types that let components hold them
// (copied by Instantiate as shared references, like assets).
//
//   material file "Materials/ForceRoad.json":
//     {"shader": "Veldaro/Run", "queue": "Geometry+1",
//      "properties": {"_Color": [1, 0.8, 0.3, 1], "_Blend": 0.5, "_MainTex": "Textures/Road",
//                     "_MainTex_ST": [1, 1, 0, 0]}}
//   mesh: "Box" or "Quad" (built in), a mesh file {"vertices": [[x,y,z], ...], "triangles": [...],
//     "normals", "colors", "uv"} by resource path, or inline {"box": [sx, sy, sz], "color": [r, g, b]}.
#include <memory>
#include <string>

#include "engine/data/Field.h"
#include "engine/render/MaterialSlots.h"
#include "engine/render/Mesh.h"

namespace engine {

class RenderAssets {
  public:
    // Null (logged) when missing or broken.
    static std::shared_ptr<Material> LoadMaterial(const std::string& resourcePath);
    static std::shared_ptr<Mesh> LoadMesh(const std::string& nameOrPath);
    static std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath);

    // error is set (and null returned) for data that does not make a material / mesh.
    static std::shared_ptr<Material> MaterialFromJson(const Json& j, std::string& error);
    static std::shared_ptr<Mesh> MeshFromJson(const Json& j, std::string& error);
    // The resource path an asset was loaded from, or empty.
    static std::string PathOf(const Material* m);
    static std::string PathOf(const Mesh* m);
    static std::string PathOf(const Texture* t);
    static Json MaterialToJson(const Material& m);
};

template <> struct FieldTraits<std::shared_ptr<Material>> {
    static void Load(const Json& j, std::shared_ptr<Material>& v, FieldReader& r);
    static Json Dump(const std::shared_ptr<Material>& v, FieldWriter& w);
};

template <> struct FieldTraits<std::shared_ptr<Mesh>> {
    static void Load(const Json& j, std::shared_ptr<Mesh>& v, FieldReader& r);
    static Json Dump(const std::shared_ptr<Mesh>& v, FieldWriter& w);
};

// A list of materials; a copy shares them and starts without instances of its own.
template <> struct FieldTraits<MaterialSlots> {
    static void Load(const Json& j, MaterialSlots& v, FieldReader& r);
    static Json Dump(const MaterialSlots& v, FieldWriter& w);
    static void Copy(MaterialSlots& dst, const MaterialSlots& src, const ObjectMap&);
};

} // namespace engine
