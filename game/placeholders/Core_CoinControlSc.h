#pragma once
// Placeholder for soul placement: records what the generator hands over, lays no souls. The souls
// controller replaces it.
#include "engine/scene/Behaviour.h"
#include "game/track/Core_PoolSc.h"

#include <vector>

class Core_CoinControlSc : public engine::Behaviour {
  public:
    struct Handed {
        Core_Tile_ControlSc* tile;
        int code;
    };
    std::vector<Handed> ProcessedTiles;
    std::vector<int> SelectedSpins;

    void ProcessTile(const Tile& TrgTile, int CoinPlacement) {
        ProcessedTiles.push_back({TrgTile.TileInfo, CoinPlacement});
    }
    void SelectSpin(int Dir) { SelectedSpins.push_back(Dir); }
};
