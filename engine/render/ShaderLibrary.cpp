/*
 * Builds shaders from a JSON manifest and finds them by name. LoadManifest reads the text and
 * works out its folder, LoadManifestText turns each entry into a Shader with its state, properties
 * and fades, and Add stores it under a unique name. An entry without a name or sources is logged
 * and skipped while the rest still load.
 */
#include "engine/render/ShaderLibrary.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Matching is exact, so "alpha" in lower case ends up as Opaque, without a message.
BlendMode ParseBlend(const std::string& s) {
    if (s == "Alpha") return BlendMode::Alpha;
    if (s == "Additive") return BlendMode::Additive;
    if (s == "Premultiplied") return BlendMode::Premultiplied;
    return BlendMode::Opaque;
}

CullMode ParseCull(const std::string& s) {
    if (s == "Front") return CullMode::Front;
    if (s == "Off") return CullMode::Off;
    return CullMode::Back;
}

// On failure out is left unwritten, so the caller must test the result before it uses the type.
bool ParseType(const std::string& s, ShaderPropertyType& out) {
    if (s == "Float")
        out = ShaderPropertyType::Float;
    else if (s == "Color")
        out = ShaderPropertyType::Color;
    else if (s == "Vector")
        out = ShaderPropertyType::Vector;
    else if (s == "Texture")
        out = ShaderPropertyType::Texture;
    else
        return false;
    return true;
}

} // namespace

int ShaderLibrary::ParseQueue(const std::string& text) {
    static const std::pair<const char*, int> kNames[] = {
        {"Background", RenderQueue::Background},   {"Geometry", RenderQueue::Geometry},
        {"AlphaTest", RenderQueue::AlphaTest},     {"GeometryLast", RenderQueue::GeometryLast},
        {"Transparent", RenderQueue::Transparent}, {"Overlay", RenderQueue::Overlay}};
    std::string base = text;
    int offset = 0;
    // Starting at index 1 keeps a leading sign from being read as an offset. "Transparent+1" has
    // its sign at 11, giving the base "Transparent" and offset 1.
    const auto sign = text.find_first_of("+-", 1);
    if (sign != std::string::npos) {
        base = text.substr(0, sign);
        const char* first = text.data() + sign + 1;
        const char* last = text.data() + text.size();
        auto [p, ec] = std::from_chars(first, last, offset);
        // The digits must run to the end of the text: "Geometry+" and "Geometry+1x" are both
        // refused.
        if (ec != std::errc() || p != last) return -1;
        if (text[sign] == '-') offset = -offset;
    }
    for (const auto& [name, value] : kNames)
        if (base == name) return value + offset;
    // The whole text is parsed here, not base, so "2450+5" stops at the plus sign and yields -1:
    // offsets go with names only.
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc() && p == text.data() + text.size() && v >= RenderQueue::Min && v <= RenderQueue::Max)
        return v;
    return -1;
}

void ShaderLibrary::Add(std::shared_ptr<Shader> shader) {
    for (auto& s : shaders_)
        if (s->name() == shader->name()) {
            // The new shader takes the old one's place in the list. Materials that share the old
            // one keep it alive and go on using it.
            s = std::move(shader);
            return;
        }
    shaders_.push_back(std::move(shader));
}

ShaderLibrary& ShaderLibrary::Shared() {
    // A local static is initialised once even when threads race to the first call. A failed load
    // leaves an empty library and is not tried again.
    static ShaderLibrary* lib = [] {
        auto* l = new ShaderLibrary(); // lives to the end: materials and GPU programs point into it
        l->LoadManifest();
        return l;
    }();
    return *lib;
}

// Returns null for an unknown name, so callers have to be ready for a missing shader.
std::shared_ptr<Shader> ShaderLibrary::Find(const std::string& name) const {
    for (const auto& s : shaders_)
        if (s->name() == name) return s;
    return nullptr;
}

int ShaderLibrary::LoadManifest(const std::string& manifestPath) {
    auto text = Resources::LoadText(manifestPath);
    if (!text) {
        Log::Error("Shader manifest not found: " + manifestPath);
        return 0;
    }
    const auto slash = manifestPath.rfind('/');
    // The slash is kept, so "Shaders/Shaders.json" gives "Shaders/" and a source name can simply
    // be appended.
    return LoadManifestText(*text, slash == std::string::npos ? "" : manifestPath.substr(0, slash + 1));
}

int ShaderLibrary::LoadManifestText(const std::string& json, const std::string& folder) {
    // The false argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next line tests before it looks inside.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.contains("shaders") || !doc["shaders"].is_array()) {
        Log::Error("Shader manifest is not valid");
        return 0;
    }
    int loaded = 0;
    for (const auto& e : doc["shaders"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
            Log::Error("Shader manifest entry without a name");
            continue;
        }
        const std::string name = e["name"];
        auto vs = Resources::LoadText(folder + e.value("vertex", std::string()));
        auto fs = Resources::LoadText(folder + e.value("fragment", std::string()));
        if (!vs || !fs) {
            Log::Error("Shader sources missing for " + name);
            continue;
        }
        auto shader = std::make_shared<Shader>(name, *vs, *fs);
        const int queue = ParseQueue(e.value("queue", std::string("Geometry")));
        if (queue < 0) Log::Warning("Shader " + name + " has an unknown queue; using Geometry");
        shader->renderQueue = queue < 0 ? RenderQueue::Geometry : queue;
        shader->blend = ParseBlend(e.value("blend", std::string("Opaque")));
        shader->cull = ParseCull(e.value("cull", std::string("Back")));
        // The default follows the blend mode, so blend has to be parsed first: opaque shaders
        // write depth, blended ones do not unless the entry says so.
        shader->zWrite = e.value("zwrite", shader->blend == BlendMode::Opaque);
        shader->zTest = e.value("ztest", true);
        if (e.contains("properties") && e["properties"].is_object()) {
            for (const auto& [pname, p] : e["properties"].items()) {
                ShaderPropertyType type;
                if (!p.is_object() || !ParseType(p.value("type", std::string()), type)) {
                    Log::Warning("Shader " + name + " property " + pname + " has no valid type");
                    continue;
                }
                Vector4 def;
                std::string tex;
                const auto it = p.find("default");
                if (it != p.end()) {
                    // The JSON kind decides where the default goes: a number sets x, a string
                    // names the default texture, and an array fills the vector.
                    if (it->is_number())
                        def.x = it->get<float>();
                    else if (it->is_string())
                        tex = it->get<std::string>();
                    else if (it->is_array()) {
                        // Short arrays and entries that are not numbers leave their components
                        // untouched: [2, 3] sets x and y only, and elements past the fourth are
                        // ignored.
                        float* out[4] = {&def.x, &def.y, &def.z, &def.w};
                        for (std::size_t i = 0; i < 4 && i < it->size(); ++i)
                            if ((*it)[i].is_number()) *out[i] = (*it)[i].get<float>();
                    }
                }
                // The JSON library iterates keys in sorted order, so "_MainTex" precedes
                // "_MainTex_ST" and an explicit scale/offset default overrides the one its texture
                // brings.
                shader->DeclareProperty(pname, type, def, tex);
            }
        }
        // Has to follow the properties, because AddFade accepts declared names only. A refused
        // fade is logged and the shader still loads.
        if (auto it = e.find("fadedBy"); it != e.end() && it->is_array())
            for (const auto& f : *it)
                if (!f.is_string() || !shader->AddFade(f.get<std::string>()))
                    Log::Warning("Shader " + name + " fades by " + f.dump() + ", which it does not declare");
        // Stored only once complete, so Find does not hand out a half-filled shader from this
        // loop. The move empties the local pointer, so nothing may use it afterwards.
        Add(std::move(shader));
        ++loaded;
    }
    return loaded;
}

} // namespace engine
