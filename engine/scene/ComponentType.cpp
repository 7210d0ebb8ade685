/*
 * Keeps one process-wide table from registered name to type description, and holds the parts of
 * the type builder that need no template. The table stores plain pointers, which stay valid
 * because each description is a static of its type.
 */
#include "engine/scene/ComponentType.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::map<std::string, ComponentType*, std::less<>>& Registry() {
    // Built on first use, because registration runs from static initialisers in other source
    // files, whose order is not fixed.
    static std::map<std::string, ComponentType*, std::less<>> registry;
    return registry;
}
} // namespace

std::string detail::TypeNameOf(const std::type_info& t) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence the release with free; if it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(t.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(t.name());
}

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::FindMethod(const std::string& methodName) const {
    auto it = methods.find(methodName);
    return it == methods.end() ? nullptr : &it->second;
}

const ComponentType* ComponentType::Find(std::string_view typeName) {
    auto& r = Registry();
    auto it = r.find(typeName);
    return it == r.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentType::Registered() {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : Registry())
        out.push_back(t);
    return out;
}

void ComponentType::AddToRegistry(ComponentType& t) {
    auto [it, inserted] = Registry().emplace(t.name, &t);
    // Registering the same type again under its name is harmless; only a different type is
    // reported.
    if (!inserted && it->second != &t)
        Log::Error("Component type name '" + t.name + "' is registered twice; the first one is kept.");
}

void TypeBuilder::AddField(FieldInfo f) {
    for (FieldInfo& existing : t_.fields)
        if (existing.name == f.name) {
            // Replaced in place, so the field keeps its position in the list.
            existing = std::move(f); // a derived type redeclares the field
            return;
        }
    t_.fields.push_back(std::move(f));
}

void TypeBuilder::AddMethod(const char* name, MethodInfo m) {
    // A later method of the same name replaces the earlier one, so overloads cannot coexist.
    t_.methods[name] = std::move(m);
}

TypeBuilder& TypeBuilder::Order(int executionOrder) {
    t_.executionOrder = executionOrder;
    return *this;
}

} // namespace engine
