#pragma once
// Dresses a tile: every visible Core_TileBoxSc under this object gets a mesh of its size and a
// material from the visual library, keyed by the box's material name. Runs once per instance (in
// Awake; pooled tiles are reused, never rebuilt), and all instances share meshes and materials.
#include "engine/scene/Behaviour.h"

class Core_TileLookSc : public engine::Behaviour {
  public:
    void Awake() override;
    // Number of boxes that were given a mesh.
    int BuiltBoxes() const { return built_; }

    static void Describe(engine::TypeBuilder&) {}

  private:
    int built_ = 0;
};
