#pragma once
// Soul placement that only records what the generator hands over (and lays no souls, draws no
// random numbers), for track tests.
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/track/Core_PoolSc.h"

#include <vector>

class RecordingCoinControl : public Core_CoinControlSc {
  public:
    struct Handed {
        Core_Tile_ControlSc* tile;
        int code;
    };
    std::vector<Handed> ProcessedTiles;
    std::vector<int> SelectedSpins;

    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void ProcessTile(const Tile& TrgTile, int CoinPlacement) override {
        ProcessedTiles.push_back({TrgTile.TileInfo, CoinPlacement});
    }
    void SelectSpin(int Dir) override { SelectedSpins.push_back(Dir); }
};
