#include "game/visual/Core_TileLookSc.h"

#include <map>
#include <string>
#include <vector>

#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/track/Core_TileBoxSc.h"
#include "game/visual/MeshMerge.h"
#include "game/visual/VisualLibrary.h"

using engine::GameObject;
using engine::Transform;

namespace {

// A box is joined when it sits under the tile's "Look" and nothing between it and the tile carries
// a component: such boxes never move or switch on their own.
bool Joinable(const Transform* box, const Transform* tile) {
    bool underLook = false;
    for (const Transform* t = box->parent(); t && t != tile; t = t->parent()) {
        if (t->gameObject()->components().size() > 1) return false;
        if (t->parent() == tile && t->gameObject()->name == "Look") underLook = true;
    }
    return underLook;
}

} // namespace

void Core_TileLookSc::Awake() {
    VisualLibrary& library = VisualLibrary::Shared();
    built_ = draws_ = 0;
    Transform* tile = transform();
    const engine::Matrix4x4& toTile = tile->worldToLocalMatrix();
    std::map<std::string, std::vector<MeshMerge::Piece>> groups;
    for (Core_TileBoxSc* box : gameObject()->GetComponentsInChildren<Core_TileBoxSc>(true)) {
        if (!box->Visible || box->Material.empty()) continue;
        const VisualLibrary::TileLook look = library.FindTileLook(box->Material);
        const engine::Color colour =
            look.colour.value_or(engine::Color{box->Colour.x, box->Colour.y, box->Colour.z, 1});
        auto mesh = library.GetMesh(look.shape, box->Size, colour);
        GameObject* go = box->gameObject();
        ++built_;
        if (Joinable(go->transform(), tile)) {
            // A copy of an already dressed tile brings the box's own renderer along; the joined
            // mesh draws it now.
            if (auto* own = go->GetComponent<engine::MeshRenderer>()) own->SetEnabled(false);
            groups[box->Material].push_back({mesh.get(), toTile * go->transform()->localToWorldMatrix()});
            continue;
        }
        // A copy of an already dressed object keeps its filter and renderer; reuse them.
        auto* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter) filter = go->AddComponent<engine::MeshFilter>();
        filter->sharedMesh = mesh;
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(library.MaterialOrFallback(box->Material));
        ++draws_;
    }
    for (auto& [material, pieces] : groups) {
        const std::string name = "LookBatch_" + material;
        Transform* holder = tile->Find(name);
        GameObject* go = holder ? holder->gameObject() : gameObject()->scene()->CreateGameObject(name, tile);
        if (!holder) go->transform()->SetLocalPositionAndRotation({0, 0, 0}, engine::Quaternion::identity());
        auto* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter) filter = go->AddComponent<engine::MeshFilter>();
        filter->sharedMesh = library.GetJoinedMesh(material, pieces);
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(library.MaterialOrFallback(material));
        ++draws_;
    }
}

REGISTER_COMPONENT(Core_TileLookSc);
