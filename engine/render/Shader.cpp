/*
 * Gives property names process-wide integer ids and keeps the properties and fades each shader
 * declares. Declaring and fading both go through PropertyToID, so an id means the same name in
 * every shader and lookups compare integers instead of strings.
 */
#include "engine/render/Shader.h"

#include <mutex>
#include <unordered_map>

namespace engine {

namespace {
// Process-wide name table behind PropertyToID; ids are indices into names.
struct PropertyTable {
    // One lock covers all three containers because they grow together: names[id] and
    // scaleOffset[id] must describe the same id.
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    std::vector<bool> scaleOffset;
};

PropertyTable& Table() {
    static PropertyTable table;
    return table;
}

bool EndsWithST(std::string_view s) {
    // "_ST" alone does not count; at least one character has to precede the suffix.
    return s.size() > 3 && s.substr(s.size() - 3) == "_ST";
}
} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)), vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)) {}

int Shader::PropertyToID(std::string_view name) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    // The id is the index the name is about to take, so it is read before the push; the first name
    // gets 0.
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.scaleOffset.push_back(EndsWithST(name));
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string empty;
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    if (id < 0 || id >= static_cast<int>(t.names.size())) return empty;
    return t.names[id];
}

bool Shader::IsScaleOffsetID(int id) {
    PropertyTable& t = Table();
    std::lock_guard lock(t.mutex);
    return id >= 0 && id < static_cast<int>(t.scaleOffset.size()) && t.scaleOffset[id];
}

void Shader::DeclareProperty(std::string_view name, ShaderPropertyType type, Vector4 defaultValue,
                             std::string defaultTexture) {
    const int id = PropertyToID(name);
    // Redeclaring overwrites in place, so an id occurs at most once in properties_.
    for (auto& p : properties_)
        if (p.id == id) {
            p.type = type;
            p.defaultValue = defaultValue;
            p.defaultTexture = std::move(defaultTexture);
            return;
        }
    // The call below recurses one level only, since it declares a Vector. It also resets a "_ST"
    // property declared before its texture to (1, 1, 0, 0).
    properties_.push_back({std::string(name), id, type, defaultValue, std::move(defaultTexture)});
    // A texture also declares its scale/offset vector.
    if (type == ShaderPropertyType::Texture)
        DeclareProperty(std::string(name) + "_ST", ShaderPropertyType::Vector, {1, 1, 0, 0});
}

// The pointer leads into properties_, so declaring a further property may invalidate it.
const ShaderProperty* Shader::FindProperty(int id) const {
    for (const auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

} // namespace engine

namespace engine {

bool Shader::AddFade(std::string_view name) {
    // "_Color.a" becomes the id of "_Color" with the alpha flag set. The property must be declared
    // beforehand, or the fade is refused.
    const bool alpha = name.size() > 2 && name.substr(name.size() - 2) == ".a";
    if (alpha) name.remove_suffix(2);
    const int id = PropertyToID(name);
    if (!FindProperty(id)) return false;
    fades.push_back({id, alpha});
    return true;
}

} // namespace engine
