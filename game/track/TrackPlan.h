#pragma once
// The generator's zone planning: which tiles a zone holds, in order, and the soul lane of each.
// Kept apart from the scene so that it runs on plain draws of engine::Random.
#include "engine/math/Vector3.h"
#include "game/track/CoinSet.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

// What the planner needs to know about the tile database (all numbers 1-based).
class TileCatalog {
  public:
    virtual ~TileCatalog() = default;
    virtual int VariantCount(int config, int type) const = 0;
    // The lanes of a variant's reference tile; all Free when the variant does not exist.
    virtual std::array<CoinSet, 3> LaneSetup(int config, int type, int var) const = 0;
};

// An open challenge task as zone choice sees it.
struct ZoneTask {
    bool Completed = false;
    int Location = 0; // zone the task asks for; below 1 means anywhere
};

class TrackPlan {
  public:
    static constexpr int NoSouls = 4;

    // Plan entries (config - 1, type - 1, variant - 1), next first, and their soul lane codes.
    std::vector<engine::Vector3> TileOrder;
    std::vector<int> TileCoinOrder;
    // The last four variant draws, most recent first; (-1, 0, 0) matches no draw.
    std::array<engine::Vector3, 4> TileRepCheck{};

    int DoubleCleanTileChance = 5;
    // Maps the pass counter to the next DoubleCleanTileChance; unset keeps the chance as it is.
    std::function<float(float)> DoubleCleanTileProgress;
    int DoubleCleanTileCounter = 0;
    int CornerRate = 4;
    int curentZone = 0;
    int RockZoneFromM = 500;
    int LavaZoneFromM = 1500;

    TrackPlan();

    void SetCatalog(const TileCatalog* catalog) { catalog_ = catalog; }
    void ClearRepetitionHistory();

    // Draws a variant of the entry's (config, type), avoiding the last four draws when the
    // type has five variants or more.
    engine::Vector3 TileRepCheckF(const engine::Vector3& TrgTile);
    void GenSet(int Config, bool GenAddClearTiles = false, bool TampleTransition = false);
    void ProcessCoinPath();
    // Chooses the next zone from the run distance (metres) and the open challenge tasks.
    int NextZone(float distance, std::span<const ZoneTask> tasks);

    // Removes and returns the next entry and its lane code; false when the plan is empty.
    bool TakeNext(engine::Vector3& entry, int& coinCode);

  private:
    bool Blocks(std::size_t index, int lane) const;

    const TileCatalog* catalog_ = nullptr;
};
