#include "game/track/Core_TileBoxSc.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

void Core_TileBoxSc::Awake() {
    if (!Solid || gameObject()->GetComponent<engine::BoxCollider>()) return;
    gameObject()->AddComponent<engine::BoxCollider>()->SetSize(Size);
}

void Core_TileBoxSc::Describe(engine::TypeBuilder& t) {
    t.Field("Size", &Core_TileBoxSc::Size);
    t.Field("Material", &Core_TileBoxSc::Material);
    t.Field("Colour", &Core_TileBoxSc::Colour);
    t.Field("Visible", &Core_TileBoxSc::Visible);
    t.Field("Solid", &Core_TileBoxSc::Solid);
    t.Field("Trigger", &Core_TileBoxSc::Trigger);
    t.Field("Power", &Core_TileBoxSc::Power);
}

REGISTER_COMPONENT(Core_TileBoxSc);
