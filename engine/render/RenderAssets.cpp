/*
 * Turns resource paths and JSON into shared textures, materials and meshes, and writes materials
 * and meshes back out for scene data. The Load functions look in a per-type cache first, then read
 * and parse the resource, build the asset through the FromJson functions and store it under its
 * path on success. The field traits sit on top: a string goes to a cached load, while an object is
 * built inline and stays out of the cache. Writing reverses this by searching the cache for the
 * asset's pointer, so the cache also serves as the record of where an asset came from.
 */
#include "engine/render/RenderAssets.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Assets by resource path, kept for the life of the process like loaded resources.
template <class T> std::map<std::string, std::shared_ptr<T>>& Cache() {
    // Each asset type T gets its own map, created on first use. The entries hold shared ownership,
    // so a cached asset stays alive even when no component uses it.
    static std::map<std::string, std::shared_ptr<T>> cache;
    return cache;
}

// Searches the cache by pointer identity, not by content, so an equal material built inline has no
// path. The cost grows with the number of cached assets. If one asset sits under two paths, the
// one that sorts first is returned.
template <class T> std::string FindPath(const T* p) {
    if (!p) return {};
    for (const auto& [path, asset] : Cache<T>())
        if (asset.get() == p) return path;
    return {};
}

// Succeeds only for an array of exactly n numbers. The length is tested before anything is
// written, so callers can try four numbers and then three on the same buffer, and a preset fourth
// value survives. A non-number partway through fails with the earlier entries already written.
bool ReadFloats(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

template <class V, std::size_t N>
bool ReadList(const Json& j, const char* key, std::vector<V>& out, std::string& error) {
    // A missing key is not an error: out keeps its contents, which lets the caller treat an empty
    // list as "not given".
    if (!j.contains(key)) return true;
    const Json& a = j[key];
    if (!a.is_array()) {
        error = std::string(key) + " must be a list";
        return false;
    }
    out.clear();
    for (const Json& e : a) {
        float f[4] = {0, 0, 0, 1};
        // Four-number entries may leave out the last one, which then keeps its preset 1. With N =
        // 4, [1, 0, 0] gives (1, 0, 0, 1); with N = 3 or 2 the length must match exactly.
        if (!ReadFloats(e, f, N) && !(N == 4 && ReadFloats(e, f, 3))) {
            error = std::string(key) + " entries need " + std::to_string(N) + " numbers";
            return false;
        }
        if constexpr (N == 2)
            out.push_back({f[0], f[1]});
        else if constexpr (N == 3)
            out.push_back({f[0], f[1], f[2]});
        else
            out.push_back({f[0], f[1], f[2], f[3]});
    }
    return true;
}

} // namespace

std::shared_ptr<Texture> RenderAssets::LoadTexture(const std::string& path) {
    auto& cache = Cache<Texture>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto tex = Texture::Load(path);
    // A failed load is not cached, so the next request for the same path tries again.
    if (!tex)
        Log::Error("Texture not found: " + path);
    else
        cache[path] = tex;
    return tex;
}

// Checks the data in order and stops at the first problem, setting error and returning null, so a
// half-filled material never reaches the caller. Textures loaded before a later property fails
// stay in the texture cache.
std::shared_ptr<Material> RenderAssets::MaterialFromJson(const Json& j, std::string& error) {
    if (!j.is_object() || !j.contains("shader") || !j["shader"].is_string()) {
        error = "a material needs a \"shader\" name";
        return nullptr;
    }
    auto shader = ShaderLibrary::Shared().Find(j["shader"].get<std::string>());
    if (!shader) {
        error = "unknown shader " + j["shader"].get<std::string>();
        return nullptr;
    }
    auto m = std::make_shared<Material>(shader);
    if (j.contains("queue")) {
        const Json& q = j["queue"];
        // A number may be -1 (the shader's queue); a name must be one of the named queues.
        const int queue =
            q.is_number_integer() ? q.get<int>() : (q.is_string() ? ShaderLibrary::ParseQueue(q) : -2);
        // A value that is neither an integer nor a string became -2 and fails here, as does a
        // fraction such as 2000.5. A name that parses to a negative value is refused too, because
        // -1 is only meaningful when written as a number.
        if (queue < (q.is_string() ? 0 : -1) || queue > RenderQueue::Max) {
            error = "bad queue";
            return nullptr;
        }
        m->SetRenderQueue(queue);
    }
    if (j.contains("properties")) {
        if (!j["properties"].is_object()) {
            error = "\"properties\" must be an object";
            return nullptr;
        }
        for (const auto& [name, value] : j["properties"].items()) {
            // The fourth component starts at 1, so a three-number list such as [1, 0.8, 0.3]
            // becomes the vector (1, 0.8, 0.3, 1).
            float f[4] = {0, 0, 0, 1};
            if (value.is_number())
                m->SetFloat(name, value.get<float>());
            else if (ReadFloats(value, f, 4) || ReadFloats(value, f, 3))
                m->SetVector(name, {f[0], f[1], f[2], f[3]});
            else if (value.is_string()) {
                // Going through the texture cache also records the path, which MaterialToJson
                // needs to write the texture back as a string.
                auto tex = LoadTexture(value.get<std::string>());
                if (!tex) {
                    error = "texture " + value.get<std::string>() + " not found";
                    return nullptr;
                }
                m->SetTexture(name, tex);
            } else {
                error = "property " + name + " needs a number, [r, g, b(, a)] or a texture path";
                return nullptr;
            }
        }
    }
    return m;
}

Json RenderAssets::MaterialToJson(const Material& m) {
    Json j;
    j["shader"] = m.shader() ? m.shader()->name() : "";
    // A negative raw queue means the shader decides, so the key is left out and reading the result
    // back keeps that choice.
    if (m.rawRenderQueue() >= 0) j["queue"] = m.rawRenderQueue();
    Json props = Json::object();
    for (const auto& v : m.values()) {
        const std::string& name = Shader::PropertyName(v.id);
        if (v.isTexture) {
            const std::string path = FindPath(v.texture.get());
            if (!path.empty()) props[name] = path;
        } else {
            // Values that are not textures come out as four numbers, including ones that were
            // given as a single number.
            props[name] = Json::array({v.v.x, v.v.y, v.v.z, v.v.w});
        }
    }
    j["properties"] = props;
    return j;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(const std::string& path) {
    auto& cache = Cache<Material>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Material not found: " + path);
        return nullptr;
    }
    std::string error;
    // Parsing without exceptions yields a discarded value for malformed text. The error string
    // then stays empty, which is how the message below tells bad JSON from a bad material.
    auto j = Json::parse(*text, nullptr, false);
    auto m = j.is_discarded() ? nullptr : MaterialFromJson(j, error);
    if (!m) {
        Log::Error("Material " + path + ": " + (error.empty() ? "not valid JSON" : error));
        return nullptr;
    }
    const auto slash = path.rfind('/');
    // The name is the last part of the path, so "Materials/ForceRoad.json" is named
    // "ForceRoad.json".
    m->name = slash == std::string::npos ? path : path.substr(slash + 1);
    cache[path] = m;
    return m;
}

std::string RenderAssets::PathOf(const Material* m) {
    return FindPath(m);
}
std::string RenderAssets::PathOf(const Mesh* m) {
    return FindPath(m);
}
std::string RenderAssets::PathOf(const Texture* t) {
    return FindPath(t);
}

std::shared_ptr<Mesh> RenderAssets::MeshFromJson(const Json& j, std::string& error) {
    if (!j.is_object()) {
        error = "a mesh is a name, a path or an object";
        return nullptr;
    }
    // "box" takes precedence: when it is present, vertex and triangle lists in the same object are
    // not read.
    if (j.contains("box")) {
        float s[3], c[4] = {1, 1, 1, 1};
        if (!ReadFloats(j["box"], s, 3)) {
            error = "\"box\" needs [x, y, z]";
            return nullptr;
        }
        // The length decides which attempt succeeds; three numbers leave alpha at its preset 1.
        if (j.contains("color") && !ReadFloats(j["color"], c, 4) && !ReadFloats(j["color"], c, 3)) {
            error = "\"color\" needs [r, g, b(, a)]";
            return nullptr;
        }
        return Mesh::CreateBox({s[0], s[1], s[2]}, {c[0], c[1], c[2], c[3]});
    }
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> verts, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    if (!ReadList<Vector3, 3>(j, "vertices", verts, error) ||
        !ReadList<Vector3, 3>(j, "normals", normals, error) || !ReadList<Vector2, 2>(j, "uv", uv, error) ||
        !ReadList<Color, 4>(j, "colors", colors, error))
        return nullptr;
    std::vector<int> tris;
    if (j.contains("triangles")) {
        if (!j["triangles"].is_array()) {
            error = "triangles must be a list";
            return nullptr;
        }
        for (const Json& t : j["triangles"]) {
            if (!t.is_number_integer()) {
                error = "triangles are vertex indices";
                return nullptr;
            }
            tris.push_back(t.get<int>());
        }
    }
    mesh->SetVertices(std::move(verts));
    mesh->SetTriangles(std::move(tris));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    // Indices are checked once both vertices and triangles are set, and before normals are
    // computed or stored.
    if (!mesh->IsValid()) {
        error = "triangle indices outside the vertex list";
        return nullptr;
    }
    // An absent "normals" key and an empty list look the same here, and both lead to computed
    // normals.
    if (normals.empty())
        mesh->RecalculateNormals();
    else
        mesh->SetNormals(std::move(normals));
    return mesh;
}

std::shared_ptr<Mesh> RenderAssets::LoadMesh(const std::string& nameOrPath) {
    auto& cache = Cache<Mesh>();
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    // Built-in names are matched before resources, so a resource called "Box" or "Quad" cannot be
    // reached. The built meshes are cached under these names as well, so PathOf returns "Box" and
    // saved scene data loads back to the same shared mesh.
    if (nameOrPath == "Box")
        mesh = Mesh::CreateBox();
    else if (nameOrPath == "Quad")
        mesh = Mesh::CreateQuad();
    else {
        auto text = Resources::LoadText(nameOrPath);
        if (!text) {
            Log::Error("Mesh not found: " + nameOrPath);
            return nullptr;
        }
        std::string error;
        auto j = Json::parse(*text, nullptr, false);
        mesh = j.is_discarded() ? nullptr : MeshFromJson(j, error);
        if (!mesh) {
            Log::Error("Mesh " + nameOrPath + ": " + (error.empty() ? "not valid JSON" : error));
            return nullptr;
        }
    }
    // Unlike a material, a mesh is named with the full string it was requested by.
    mesh->name = nameOrPath;
    cache[nameOrPath] = mesh;
    return mesh;
}

void FieldTraits<std::shared_ptr<Material>>::Load(const Json& j, std::shared_ptr<Material>& v,
                                                  FieldReader& r) {
    // JSON null is a valid "no material" and reports nothing, whereas a failed load also leaves v
    // null but reports an error to the reader.
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        v = RenderAssets::LoadMaterial(j.get<std::string>());
        if (!v) r.Error("material " + j.get<std::string>() + " could not be loaded");
        return;
    }
    std::string error;
    v = RenderAssets::MaterialFromJson(j, error);
    if (!v) r.Error(error);
}

Json FieldTraits<std::shared_ptr<Material>>::Dump(const std::shared_ptr<Material>& v, FieldWriter&) {
    if (!v) return nullptr;
    const std::string path = RenderAssets::PathOf(v.get());
    // A cached material is written as its path, so loading it again shares the asset; one without
    // a path is written out in full.
    return path.empty() ? RenderAssets::MaterialToJson(*v) : Json(path);
}

void FieldTraits<std::shared_ptr<Mesh>>::Load(const Json& j, std::shared_ptr<Mesh>& v, FieldReader& r) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (j.is_string()) {
        v = RenderAssets::LoadMesh(j.get<std::string>());
        if (!v) r.Error("mesh " + j.get<std::string>() + " could not be loaded");
        return;
    }
    std::string error;
    v = RenderAssets::MeshFromJson(j, error);
    if (!v) r.Error(error);
}

Json FieldTraits<std::shared_ptr<Mesh>>::Dump(const std::shared_ptr<Mesh>& v, FieldWriter&) {
    if (!v) return nullptr;
    const std::string path = RenderAssets::PathOf(v.get());
    return path.empty() ? Json(v->name) : Json(path);
}

void FieldTraits<MaterialSlots>::Load(const Json& j, MaterialSlots& v, FieldReader& r) {
    std::vector<std::shared_ptr<Material>> ms;
    if (j.is_array()) {
        for (const Json& e : j) {
            std::shared_ptr<Material> m;
            FieldTraits<std::shared_ptr<Material>>::Load(e, m, r);
            // An entry that is null or fails to load still takes its place, so the materials after
            // it keep their slot index.
            ms.push_back(m);
        }
    } else {
        // A single value stands for a list of one; JSON null gives one empty slot.
        std::shared_ptr<Material> m;
        FieldTraits<std::shared_ptr<Material>>::Load(j, m, r);
        ms.push_back(m);
    }
    v.SetSharedMaterials(std::move(ms));
}

Json FieldTraits<MaterialSlots>::Dump(const MaterialSlots& v, FieldWriter& w) {
    Json a = Json::array();
    for (std::size_t i = 0; i < v.size(); ++i)
        a.push_back(FieldTraits<std::shared_ptr<Material>>::Dump(v.at(i), w));
    return a;
}

void FieldTraits<MaterialSlots>::Copy(MaterialSlots& dst, const MaterialSlots& src, const ObjectMap&) {
    dst.SetSharedMaterials(src.sharedMaterials());
}

} // namespace engine
