#pragma once
// The tile pool: reads the tile manifest, makes one instance of every variant at load, and hands
// out free instances again (oldest first) instead of making new ones. Instances live as long as
// the scene; new ones are made when a variant has none free, and between runs until every variant
// used in a run has one more than it ever had in use at once, so that warm runs instantiate nothing.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/track/TrackPlan.h"
#include "game/utils/FifoPool.h"

#include <set>
#include <string>
#include <vector>

class Core_Tile_ControlSc;

// What a fetch hands to the generator.
struct Tile {
    engine::Transform* Trans = nullptr;
    engine::Vector3 Step; // not used
    Core_Tile_ControlSc* TileInfo = nullptr;
};

class Core_PoolSc : public engine::Behaviour, public TileCatalog {
  public:
    template <class T>
    using Table = std::vector<std::vector<std::vector<T>>>; // [config - 1][type - 1][variant - 1]

    std::vector<std::string> TileDataBase_Lines;
    // Free instances, oldest first; ring buffers, so taking and returning tiles allocates nothing.
    Table<FifoPool<engine::GameObject>> TilePool;
    Table<std::string> TileName;
    Table<Core_Tile_ControlSc*> TileScDic;      // reference component of each variant
    std::vector<Core_Tile_ControlSc*> InfoPool; // every instance ever made, in creation order
    Table<int> TilingType;                      // mirroring mode per variant; nothing fills it

    // Reads "TileSetManifest" and makes one instance of every variant. False when the manifest or
    // a template could not be loaded (the tiles before it stay usable).
    bool LoadTileDatabase();
    // Between runs: tops up the variants used in runs to one more instance than they had in use.
    void Update() override;

    // A variant drawn uniformly from the variants of (Config, Type).
    bool FetchPart(Tile* TrgTile, int Config, int Type);
    bool FetchPart(Tile* TrgTile, int Config, int Type, int Id) {
        return FetchPart(TrgTile, Config, Type, Id, false);
    }
    // Reuses the longest-free instance of the variant or makes one. With FetchToPool the instance
    // goes straight back to the pool. False (logged) when the variant or its template is missing.
    bool FetchPart(Tile* TrgTile, int Config, int Type, int Id, bool FetchToPool);
    void ReturnPart(engine::Transform* Part);
    void ReturnBranch(int BranchNo);
    void ChangeBranch(int BranchNo);
    // (config, type, variant) of the first variant with that template name, or (0, 0, 0).
    engine::Vector3 GetTileOrigin(const std::string& SearchName) const;

    int VariantCount(int config, int type) const override;
    std::array<CoinSet, 3> LaneSetup(int config, int type, int var) const override;

  private:
    bool HasVariant(int config, int type, int var) const;
    // A new instance of the variant, free-standing and active; null (logged) without its template.
    engine::GameObject* MakeInstance(int Config, int Type, int Id);
    void AddVariant(int config, int type, const std::string& name);
    // A missing tile is asked for again every frame: each problem is logged once.
    void ReportOnce(const std::string& message);
    std::set<std::string> reported_;
    // Per variant: instances made, and the most in use at once during runs.
    struct Demand {
        int made = 0, peak = 0;
    };
    Table<Demand> demand_;
    void NoteInUse(int Config, int Type, int Id);
    std::vector<std::array<int, 3>> topUp_;      // variants used in a run, in order of first use
    engine::GameObject* startingTile_ = nullptr; // made by the last top-up, not yet in its free list
};
