/*
 * Gives a tile's box its collider when the object wakes. Awake adds either a solid collider or a
 * trigger volume with an ObstacleTriggerSc, and Solid wins if a Trigger is set as well. A box that
 * is not solid and whose Trigger names no obstacle type gets no collider here.
 */
#include "game/track/Core_TileBoxSc.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/death/ObstacleTriggerSc.h"

void Core_TileBoxSc::Awake() {
    engine::GameObject* go = gameObject();
    if (go->GetComponent<engine::BoxCollider>()) return; // a template copy already has its collider
    if (Solid) {
        go->AddComponent<engine::BoxCollider>()->SetSize(Size);
        return;
    }
    // An obstacle kills (or trips) through its trigger volume; the death routine decides the rest.
    if (const auto type = TriggerTypeFromName(Trigger)) {
        auto* volume = go->AddComponent<engine::BoxCollider>();
        volume->SetSize(Size);
        volume->SetIsTrigger(true);
        // An ObstacleTriggerSc already on the object keeps its own type.
        if (!go->GetComponent<ObstacleTriggerSc>())
            go->AddComponent<ObstacleTriggerSc>()->MyTriggerType = *type;
    }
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
