#pragma once
// Dresses a tile: every visible Core_TileBoxSc under this object gets a mesh of its size and a
// material from the visual library, keyed by the box's material name. The static boxes under
// "Look" are joined into one mesh per material on a child "LookBatch_<material>", so a tile costs
// a draw per material rather than per box; boxes that move or are switched on their own (the
// force road, a swinging beam) keep a mesh of their own. Runs once per instance (in Awake, when the
// pool makes it; pooled tiles are reused, never rebuilt), and all instances of a template share
// the joined meshes and the materials.
#include "engine/scene/Behaviour.h"

class Core_TileLookSc : public engine::Behaviour {
  public:
    void Awake() override;
    // Number of boxes that were given a look (joined or on their own).
    int BuiltBoxes() const { return built_; }
    // Number of draws the tile's look costs.
    int LookDraws() const { return draws_; }

    static void Describe(engine::TypeBuilder&) {}

  private:
    int built_ = 0;
    int draws_ = 0;
};
