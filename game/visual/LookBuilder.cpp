/*
 * Turns a look from the library into a tree of child objects. AttachLook finds or creates the
 * root, then BuildPart works down the part tree, placing each part relative to its parent. Meshes
 * come from the library's cache, so editing one in place would change other parts drawn with it.
 */
#include "game/visual/LookBuilder.h"

#include "engine/core/Log.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/visual/VisualLibrary.h"

using engine::GameObject;

namespace {

void BuildPart(VisualLibrary& library, const VisualLibrary::Part& part, engine::Transform* parent) {
    GameObject* go = parent->gameObject()->scene()->CreateGameObject(part.name, parent);
    engine::Transform* t = go->transform();
    t->SetLocalPositionAndRotation(part.position, engine::Quaternion::Euler(part.rotation));
    // A part without a shape still gets its object and serves as a bare pivot for its children.
    if (part.shape) {
        go->AddComponent<engine::MeshFilter>()->sharedMesh =
            library.GetMesh(*part.shape, part.size, part.colour);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            library.MaterialOrFallback(part.material));
    }
    for (const auto& child : part.children)
        BuildPart(library, child, t);
}

} // namespace

GameObject* AttachLook(GameObject* go, const std::string& lookName) {
    return AttachLook(go, lookName, VisualLibrary::Shared());
}

GameObject* AttachLook(GameObject* go, const std::string& lookName, VisualLibrary& library) {
    if (!go) return nullptr;
    const std::string rootName = "Look_" + lookName;
    // This comes before the library lookup, so a repeated call neither builds a second figure nor
    // logs again.
    if (engine::Transform* existing = go->transform()->Find(rootName)) return existing->gameObject();
    const VisualLibrary::Look* look = library.FindLook(lookName);
    if (!look) {
        engine::Log::Error("Visual: no look named '" + lookName + "' for '" + go->name + "'");
        return nullptr;
    }
    GameObject* root = go->scene()->CreateGameObject(rootName, go->transform());
    root->transform()->SetLocalPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
    for (const auto& part : look->parts)
        BuildPart(library, part, root->transform());
    return root;
}
