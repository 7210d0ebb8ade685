#pragma once
// Placeholder for the bird pool of the scenery: counts the birds it is asked to place and to take
// back. The scenery replaces it.
// Replaced by: BirdPoolSc
#include "engine/scene/Behaviour.h"

#include <vector>

class Core_Tile_ControlSc;

class BirdPoolSc : public engine::Behaviour {
  public:
    int PendingBirds = 0; // birds waiting for a tile with a bird spot
    std::vector<Core_Tile_ControlSc*> Fetched;
    int ReturnAllCalls = 0;

    void FetchBird(Core_Tile_ControlSc* tile) {
        if (PendingBirds > 0) --PendingBirds;
        Fetched.push_back(tile);
    }
    void ReturnAllBirds() { ++ReturnAllCalls; }
};
