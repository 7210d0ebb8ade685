#include "game/visual/Core_TileLookSc.h"

#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/track/Core_TileBoxSc.h"
#include "game/visual/VisualLibrary.h"

void Core_TileLookSc::Awake() {
    VisualLibrary& library = VisualLibrary::Shared();
    built_ = 0;
    for (Core_TileBoxSc* box : gameObject()->GetComponentsInChildren<Core_TileBoxSc>(true)) {
        if (!box->Visible || box->Material.empty()) continue;
        const VisualLibrary::TileLook look = library.FindTileLook(box->Material);
        const engine::Color colour =
            look.colour.value_or(engine::Color{box->Colour.x, box->Colour.y, box->Colour.z, 1});
        engine::GameObject* go = box->gameObject();
        // A copy of an already dressed object keeps its filter and renderer; reuse them.
        auto* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter) filter = go->AddComponent<engine::MeshFilter>();
        filter->sharedMesh = library.GetMesh(look.shape, box->Size, colour);
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(library.MaterialOrFallback(box->Material));
        ++built_;
    }
}

REGISTER_COMPONENT(Core_TileLookSc);
