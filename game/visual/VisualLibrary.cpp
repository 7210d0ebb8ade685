/*
 * Reads materials and looks from JSON texts and hands them out by name, together with meshes built
 * on demand. Loading checks each entry and leaves out a bad one with a log line while the rest
 * still load. Lookups that miss give null, a default or the grey fallback, depending on the
 * method. Meshes are cached under rounded keys: GetMesh shares single solids, and GetJoinedMesh
 * relies on those shared pointers to recognise a group of pieces it has already merged.
 */
#include "game/visual/VisualLibrary.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"

using engine::Color;
using engine::Log;
using engine::Material;
using engine::Vector3;
using nlohmann::json;

namespace {

// Three numbers leave alpha at 1. Any other length, or an element that is not a number, gives no
// colour.
std::optional<Color> ReadColour(const json& j) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::nullopt;
        c[i] = j[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Vector3> ReadVector(const json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const auto& v : j)
        if (!v.is_number()) return std::nullopt;
    return Vector3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Rounds to four decimals so that float noise does not split cache entries: 1.5 becomes 15000, and
// 1.50001 does too.
int Quantize(float v) {
    return static_cast<int>(std::lround(static_cast<double>(v) * 10000.0));
}

// Eight bits per channel with red on top: {1, 0.5, 0, 1} becomes 0xFF8000FF. Values outside 0 to 1
// are clamped, so colours that differ only out there share a key.
std::uint32_t Pack(const Color& c) {
    const auto q = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return q(c.r) << 24 | q(c.g) << 16 | q(c.b) << 8 | q(c.a);
}

// Fills one part and, by calling itself, its children. Absent keys leave the defaults of Part in
// place. The first error returns false and may leave the output half filled, so callers discard
// the part.
bool ReadPart(const json& j, const std::string& where, VisualLibrary::Part& out) {
    if (!j.is_object()) {
        Log::Error(where + ": a part is not an object");
        return false;
    }
    out.name = j.value("name", std::string("Part"));
    const std::string at = where + " part '" + out.name + "'";
    if (auto it = j.find("shape"); it != j.end()) {
        MeshShapes::Shape s;
        if (!it->is_string() || !MeshShapes::ParseShape(it->get<std::string>(), s)) {
            Log::Error(at + ": unknown shape");
            return false;
        }
        out.shape = s;
    }
    struct VecField {
        const char* key;
        Vector3* dst;
    };
    // The pointers lead into the output part, so one check serves all three vectors.
    for (auto [key, dst] : {VecField{"size", &out.size}, VecField{"position", &out.position},
                            VecField{"rotation", &out.rotation}}) {
        if (auto it = j.find(key); it != j.end()) {
            auto v = ReadVector(*it);
            if (!v) {
                Log::Error(at + ": '" + key + "' is not three numbers");
                return false;
            }
            *dst = *v;
        }
    }
    if (auto it = j.find("colour"); it != j.end()) {
        auto c = ReadColour(*it);
        if (!c) {
            Log::Error(at + ": 'colour' is not three or four numbers");
            return false;
        }
        out.colour = *c;
    }
    // A material that is not a string leaves the name empty, which the next check reports if the
    // part has a shape.
    if (auto it = j.find("material"); it != j.end() && it->is_string()) out.material = it->get<std::string>();
    if (out.shape && out.material.empty()) {
        Log::Error(at + ": a part with a shape needs a material");
        return false;
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            Log::Error(at + ": 'children' is not a list");
            return false;
        }
        for (const auto& c : *it) {
            VisualLibrary::Part child;
            // A bad child fails its parent too, and so the whole look. Messages name the look and
            // the child, not the parts in between.
            if (!ReadPart(c, where, child)) return false;
            out.children.push_back(std::move(child));
        }
    }
    return true;
}

} // namespace

// Built and loaded on the first call. The load result is not kept: after a failed load the library
// still serves whatever was read.
VisualLibrary& VisualLibrary::Shared() {
    static VisualLibrary library = [] {
        VisualLibrary lib(engine::ShaderLibrary::Shared());
        lib.LoadContent();
        return lib;
    }();
    return library;
}

bool VisualLibrary::LoadContent() {
    bool ok = true;
    const auto load = [&](const std::string& path, bool materials) {
        auto text = engine::Resources::LoadText(path);
        if (!text) {
            Log::Error(path + ": missing; looks from it fall back to plain grey");
            ok = false;
            return;
        }
        // The loader stands left of the && so that it runs even when an earlier file has failed;
        // the other way round, one bad file would stop the later ones from loading.
        ok = (materials ? LoadMaterials(*text, path) : LoadLooks(*text, path)) && ok;
    };
    load("Visual/Materials", true);
    load("Visual/Looks", false);
    load("Visual/Runner", false);
    return ok;
}

bool VisualLibrary::LoadMaterials(const std::string& text, const std::string& source) {
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // ends in the same error below.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("palettes") || !doc["palettes"].is_object()) {
        Log::Error(source + ": not a material palette file (expects an object with 'palettes')");
        return false;
    }
    bool ok = true;
    // Palettes only group the file: all materials land in one table by name. If two palettes use
    // the same name, the one visited later replaces the earlier.
    for (const auto& [paletteName, palette] : doc["palettes"].items()) {
        if (!palette.is_object() || !palette.contains("materials") || !palette["materials"].is_object()) {
            Log::Error(source + ": palette '" + paletteName + "' has no 'materials' object");
            ok = false;
            continue;
        }
        for (const auto& [name, m] : palette["materials"].items()) {
            const std::string at = source + ": material '" + name + "'";
            if (!m.is_object()) {
                Log::Error(at + ": not an object");
                ok = false;
                continue;
            }
            const std::string shaderName = m.value("shader", std::string("Veldaro/RunFlat"));
            auto shader = shaders_->Find(shaderName);
            if (!shader) {
                Log::Error(at + ": unknown shader '" + shaderName + "'");
                ok = false;
                continue;
            }
            auto material = std::make_shared<Material>(shader);
            material->name = name;
            // Reading goes on after a bad value and the verdict falls once at the end, so a single
            // message covers the material.
            bool good = true;
            // A group that is absent or not an object is skipped without an error; only bad values
            // inside a group count.
            if (auto it = m.find("floats"); it != m.end() && it->is_object()) {
                for (const auto& [prop, v] : it->items()) {
                    if (!v.is_number())
                        good = false;
                    else
                        material->SetFloat(prop, v.get<float>());
                }
            }
            if (auto it = m.find("colours"); it != m.end() && it->is_object()) {
                for (const auto& [prop, v] : it->items()) {
                    auto c = ReadColour(v);
                    if (!c)
                        good = false;
                    else
                        material->SetColor(prop, *c);
                }
            }
            if (auto it = m.find("textures"); it != m.end() && it->is_object()) {
                for (const auto& [prop, v] : it->items()) {
                    auto tex =
                        v.is_string() ? engine::RenderAssets::LoadTexture(v.get<std::string>()) : nullptr;
                    if (!tex)
                        good = false;
                    else
                        material->SetTexture(prop, tex);
                }
            }
            if (auto it = m.find("queue"); it != m.end()) {
                // Anything but a string becomes -1 and is refused together with queue names that
                // give a negative number.
                const int q =
                    it->is_string() ? engine::ShaderLibrary::ParseQueue(it->get<std::string>()) : -1;
                if (q < 0)
                    good = false;
                else
                    material->SetRenderQueue(q);
            }
            TileLook look;
            if (auto it = m.find("shape"); it != m.end()) {
                MeshShapes::Shape s;
                if (it->is_string() && MeshShapes::ParseShape(it->get<std::string>(), s))
                    look.shape = s;
                else
                    good = false;
            }
            if (auto it = m.find("tileColour"); it != m.end()) {
                look.colour = ReadColour(*it);
                if (!look.colour) good = false;
            }
            // One bad value drops the whole material, so none is stored half set. Its name then
            // draws with the fallback, unless another palette supplied it.
            if (!good) {
                Log::Error(at +
                           ": a value has the wrong type (floats: numbers, colours: 3 or 4 numbers, "
                           "queue: a queue name, shape: a shape name, textures: picture paths that load)");
                ok = false;
                continue;
            }
            // Both tables are filled together, so a stored material has a tile look too, even if
            // that holds only defaults.
            materials_[name] = std::move(material);
            tileLooks_[name] = look;
        }
    }
    return ok;
}

bool VisualLibrary::LoadLooks(const std::string& text, const std::string& source) {
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("looks") || !doc["looks"].is_object()) {
        Log::Error(source + ": not a look file (expects an object with 'looks')");
        return false;
    }
    bool ok = true;
    for (const auto& [name, l] : doc["looks"].items()) {
        const std::string at = source + ": look '" + name + "'";
        if (!l.is_object() || !l.contains("parts") || !l["parts"].is_array()) {
            Log::Error(at + ": needs a 'parts' list");
            ok = false;
            continue;
        }
        Look look;
        look.name = name;
        // A spin that is not a number is ignored and does not reject the look.
        if (auto it = l.find("spin"); it != l.end() && it->is_number()) look.spin = it->get<float>();
        bool good = true;
        for (const auto& p : l["parts"]) {
            Part part;
            if (!ReadPart(p, at, part)) {
                good = false;
                // A look is stored whole or not at all, so the remaining parts need no reading.
                break;
            }
            look.parts.push_back(std::move(part));
        }
        if (!good) {
            ok = false;
            continue;
        }
        // A later file replaces a look of the same name; LoadContent reads the runner's looks
        // last.
        looks_[name] = std::move(look);
    }
    return ok;
}

std::shared_ptr<Material> VisualLibrary::FindMaterial(const std::string& name) const {
    auto it = materials_.find(name);
    return it == materials_.end() ? nullptr : it->second;
}

std::shared_ptr<Material> VisualLibrary::MaterialOrFallback(const std::string& name) {
    if (auto m = FindMaterial(name)) return m;
    // The insert succeeds only the first time a name is missed, so the warning appears once per
    // name rather than once per object.
    if (warned_.insert(name).second) Log::Warning("Visual: no material '" + name + "'; drawn plain grey");
    if (!fallback_) {
        // Made on first need and then shared by all missing names, so changing it for one object
        // would recolour the others.
        fallback_ = std::make_shared<Material>(shaders_->Find("Veldaro/RunFlat"));
        fallback_->name = "Fallback";
        fallback_->SetColor({0.6f, 0.6f, 0.6f, 1});
    }
    return fallback_;
}

// An unknown name gives a default TileLook by value, so callers need no null check.
VisualLibrary::TileLook VisualLibrary::FindTileLook(const std::string& materialName) const {
    auto it = tileLooks_.find(materialName);
    return it == tileLooks_.end() ? TileLook{} : it->second;
}

const VisualLibrary::Look* VisualLibrary::FindLook(const std::string& name) const {
    auto it = looks_.find(name);
    // The pointer leads into the library's own table; the caller does not own it.
    return it == looks_.end() ? nullptr : &it->second;
}

std::shared_ptr<engine::Mesh> VisualLibrary::GetMesh(MeshShapes::Shape shape, const Vector3& size,
                                                     const Color& colour) {
    const MeshKey key{static_cast<int>(shape), Quantize(size.x), Quantize(size.y), Quantize(size.z),
                      Pack(colour)};
    // Indexing creates an empty slot for a new key, and the reference lets the mesh be stored
    // without a second lookup. Requests that round to the same key get the same pointer, built
    // with the first caller's exact size and colour.
    auto& slot = meshes_[key];
    if (!slot) slot = MeshShapes::Build(shape, size, colour);
    return slot;
}

std::shared_ptr<engine::Mesh> VisualLibrary::GetJoinedMesh(const std::string& material,
                                                           const std::vector<MeshMerge::Piece>& pieces) {
    // The key names every piece: its shared mesh and its placement, quantised like mesh sizes.
    std::string key = material;
    // Order counts: the same pieces listed differently make a new key and a second mesh.
    for (const auto& p : pieces) {
        key += '|';
        // The address can stand for the mesh because GetMesh returns one pointer per key and its
        // table holds on to it. A mesh from elsewhere must likewise stay alive, or its address
        // could be reused.
        key += std::to_string(reinterpret_cast<std::uintptr_t>(p.mesh));
        // Three rows hold the rotation and offset of a placement; the fourth adds nothing for the
        // affine matrices used here.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) {
                // Separators keep neighbouring numbers apart: without them 1, 23 and 12, 3 would
                // read the same.
                key += ',';
                key += std::to_string(Quantize(p.place.m[r][c]));
            }
    }
    auto& slot = joined_[key];
    if (!slot) slot = MeshMerge::Merge(pieces);
    return slot;
}
