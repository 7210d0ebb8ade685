#pragma once
// One box of a tile's look and collision, centred on its object: what a renderer draws (size,
// material name, colour) and what physics needs (a solid floor, or a trigger volume with what it
// triggers). Tile templates are built from these so that they need no mesh assets.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <string>

class Core_TileBoxSc : public engine::Behaviour {
  public:
    engine::Vector3 Size{1, 1, 1};
    std::string Material;
    engine::Vector3 Colour{1, 1, 1}; // linear RGB
    bool Visible = true;
    bool Solid = false; // a floor the runner's body stands on
    // Trigger volume: a TriggerType name for obstacles ("Crush", "HardCrush", "Fall", "Slip",
    // "Slide", "SlideThrow"), "HeatSkybox"/"IceSkybox" for sky changes, "Shadow"/"Heat" for shade
    // and heat sources; empty for none.
    std::string Trigger;
    float Power = 0; // heat strength of a "Heat" source

    // A solid box gets its static box collider here, once per instance: pooled tiles are inactive,
    // so their floors drop out of physics with them. An obstacle box (Trigger names a TriggerType)
    // gets a trigger box of the same size and an ObstacleTriggerSc of that type.
    void Awake() override;

    static void Describe(engine::TypeBuilder& t);
};
