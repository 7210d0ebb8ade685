/*
 * Hands out track tiles from free lists and takes them back, building an instance only when a
 * variant has none free. Config, type and variant numbers start at 1, and the tables are indexed
 * with each of them less one. LoadTileDatabase has to run first, because a fetch rejects numbers
 * the tables do not hold. A fetched tile stays out of its free list until ReturnPart puts it back,
 * singly or through ReturnBranch. NoteInUse records demand during a session, and Update builds
 * spares from it between sessions.
 */
#include "game/track/Core_PoolSc.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/track/TileManifest.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

void Core_PoolSc::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) engine::Log::Error(message);
}

// Each bound is tested before the index that depends on it, so a bad config never reaches the type
// table. With two variants, var 1 and 2 pass while 0 and 3 fail.
bool Core_PoolSc::HasVariant(int config, int type, int var) const {
    return config >= 1 && config <= (int)TilePool.size() && type >= 1 &&
           type <= (int)TilePool[config - 1].size() && var >= 1 &&
           var <= (int)TilePool[config - 1][type - 1].size();
}

int Core_PoolSc::VariantCount(int config, int type) const {
    if (config < 1 || config > (int)TilePool.size() || type < 1 || type > (int)TilePool[config - 1].size())
        return 0;
    return (int)TilePool[config - 1][type - 1].size();
}

std::array<CoinSet, 3> Core_PoolSc::LaneSetup(int config, int type, int var) const {
    // TileScDic gets its entry only after the variant's first instance was made, so it can be
    // shorter than TilePool. A variant without a reference reports three free lanes.
    if (HasVariant(config, type, var) && var <= (int)TileScDic[config - 1][type - 1].size())
        if (const Core_Tile_ControlSc* ref = TileScDic[config - 1][type - 1][var - 1]) return ref->CoinSetup;
    return {CoinSet::Free, CoinSet::Free, CoinSet::Free};
}

// Each level grows by at most one entry per call, so configs and types must arrive without gaps:
// config 3 needs config 2 in the tables first. TileName and demand_ grow in step with TilePool,
// which lets HasVariant check TilePool alone before they are indexed.
void Core_PoolSc::AddVariant(int config, int type, const std::string& name) {
    if ((int)TilePool.size() < config) {
        TilePool.emplace_back();
        TileName.emplace_back();
        TileScDic.emplace_back();
        TilingType.emplace_back();
    }
    if ((int)TilePool[config - 1].size() < type) {
        TilePool[config - 1].emplace_back();
        TileName[config - 1].emplace_back();
        TileScDic[config - 1].emplace_back();
        TilingType[config - 1].emplace_back();
    }
    TilePool[config - 1][type - 1].emplace_back();
    TileName[config - 1][type - 1].push_back(name);
    TilingType[config - 1][type - 1].push_back(0);
    if ((int)demand_.size() < config) demand_.emplace_back();
    if ((int)demand_[config - 1].size() < type) demand_[config - 1].emplace_back();
    demand_[config - 1][type - 1].emplace_back();
}

bool Core_PoolSc::LoadTileDatabase() {
    const TileManifest manifest = TileManifest::Load();
    TileDataBase_Lines = manifest.Lines;
    topUp_.reserve(manifest.Entries.size()); // noted during runs, so kept from growing there
    for (const TileManifestEntry& e : manifest.Entries) {
        AddVariant(e.Config, e.Type, e.Name);
        // The variant number is the size just after AddVariant, so the third entry of a type
        // becomes variant 3. The fetch files its first instance in the free list, which makes
        // front() below valid.
        const int var = (int)TilePool[e.Config - 1][e.Type - 1].size();
        if (!FetchPart(nullptr, e.Config, e.Type, var, true)) return false;
        GameObject* first = TilePool[e.Config - 1][e.Type - 1][var - 1].front();
        TileScDic[e.Config - 1][e.Type - 1].push_back(first->GetComponent<Core_Tile_ControlSc>());
    }
    return manifest.Complete && !manifest.Lines.empty();
}

bool Core_PoolSc::FetchPart(Tile* TrgTile, int Config, int Type) {
    const int n = VariantCount(Config, Type);
    if (n == 0) {
        ReportOnce("No tiles of config " + std::to_string(Config) + " type " + std::to_string(Type));
        return false;
    }
    return FetchPart(TrgTile, Config, Type, engine::Random::Range(1, n + 1), false);
}

GameObject* Core_PoolSc::MakeInstance(int Config, int Type, int Id) {
    const std::string& name = TileName[Config - 1][Type - 1][Id - 1];
    GameObject* original =
        engine::Scene::Active()->LoadTemplate("Environment/TileSet_" + std::to_string(Config) + "/" + name);
    // Checking the template before instantiating means a bad one leaves no stray object and is not
    // counted in made.
    Core_Tile_ControlSc* control = original ? original->GetComponent<Core_Tile_ControlSc>() : nullptr;
    if (!control) {
        ReportOnce("No Tile - " + name);
        return nullptr;
    }
    GameObject* instance = Instantiate(original, transform()->position(), transform()->rotation());
    instance->name = name;
    control = instance->GetComponent<Core_Tile_ControlSc>();
    InfoPool.push_back(control);
    ++demand_[Config - 1][Type - 1][Id - 1].made;
    // ReturnPart finds the free list from Type, Var and Config, so they must be set before the
    // instance can go back.
    control->Type = Type;
    control->Var = Id;
    control->MyTransform = instance->transform();
    control->Config = Config;
    Transform* rails = instance->transform()->Find(SceneNames::TileRails);
    control->Rails = rails ? rails->gameObject()->GetComponent<Core_Tile_RailsSc>() : nullptr;
    if (!control->Rails) engine::Log::Error("Tile " + name + " has no Rails");
    control->PrepareLists();
    // The run-path lists hold placed tiles (a returned tile may linger until the runner drops
    // it); room for two entries per instance keeps them from growing during a run.
    for (auto* list : {&GameInfo::RunPath_Main, &GameInfo::RunPath_Sub_Left, &GameInfo::RunPath_Sub_Right})
        list->reserve(2 * InfoPool.size());
    return instance;
}

void Core_PoolSc::NoteInUse(int Config, int Type, int Id) {
    Demand& d = demand_[Config - 1][Type - 1][Id - 1];
    // The fetched instance has already left the free list, so it counts as in use: 5 made with 2
    // free gives 3. A peak of 0 marks the variant's first use, so topUp_ lists each variant once.
    const int inUse = d.made - static_cast<int>(TilePool[Config - 1][Type - 1][Id - 1].size());
    if (inUse <= d.peak) return;
    if (d.peak == 0) topUp_.push_back({Config, Type, Id});
    d.peak = inUse;
}

void Core_PoolSc::Update() {
    // Between runs, one instance a frame until every variant used in a run has one more than the
    // most it had in use at once: the next runs take free instances instead of instantiating
    // (allocating and stalling a frame) mid-run.
    // The last one made stayed active (out of sight at the pool) for a frame, so its tile started
    // then (its periodic check registered) rather than on its first placement in a run.
    if (GameObject* made = startingTile_) {
        // This runs ahead of the session check, so a spare still reaches its free list when a run
        // starts right after it was made.
        startingTile_ = nullptr;
        ReturnPart(made->transform());
    }
    if (GameInfo::SessionInProgress) return;
    for (const auto& [c, t, v] : topUp_) {
        const Demand& d = demand_[c - 1][t - 1][v - 1];
        if (d.made > d.peak) continue;
        startingTile_ = MakeInstance(c, t, v);
        return;
    }
}

bool Core_PoolSc::FetchPart(Tile* TrgTile, int Config, int Type, int Id, bool FetchToPool) {
    if (!HasVariant(Config, Type, Id)) {
        ReportOnce("No tile variant " + std::to_string(Config) + "," + std::to_string(Type) + "," +
                   std::to_string(Id));
        return false;
    }
    auto& freeList = TilePool[Config - 1][Type - 1][Id - 1];
    GameObject* instance = freeList.empty() ? MakeInstance(Config, Type, Id) : freeList.pop_front();
    if (!instance) return false;
    // Fetches that go straight back to the pool are not demand, so they leave the peak alone.
    if (!FetchToPool && GameInfo::SessionInProgress) NoteInUse(Config, Type, Id);
    if (FetchToPool) {
        ReturnPart(instance->transform());
        return true;
    }
    instance->SetActive(true);
    if (TrgTile) {
        TrgTile->Trans = instance->transform();
        TrgTile->TileInfo = instance->GetComponent<Core_Tile_ControlSc>();
    }
    return true;
}

void Core_PoolSc::ReturnPart(Transform* Part) {
    if (!Part) return;
    GameObject* go = Part->gameObject();
    Core_Tile_ControlSc* control = go->GetComponent<Core_Tile_ControlSc>();
    if (!control || !HasVariant(control->Config, control->Type, control->Var)) return;
    auto& freeList = TilePool[control->Config - 1][control->Type - 1][control->Var - 1];
    // Returning a free instance twice would hand it out twice.
    if (freeList.contains(go)) return;
    Part->SetParent(transform());
    go->SetActive(false);
    Part->SetPosition(transform()->position());
    // With TileActive cleared, SlowUpdate and the branch loops pass over the free instance.
    control->TileActive = false;
    freeList.push_back(go);
}

// InfoPool holds free and placed instances alike, so TileActive picks out the placed ones. The
// branch's run-path list is emptied too; branch 0 has no list of its own, so returning it clears
// none.
void Core_PoolSc::ReturnBranch(int BranchNo) {
    for (Core_Tile_ControlSc* c : InfoPool)
        if (c->TileActive && c->Branch == BranchNo) ReturnPart(c->transform());
    if (BranchNo == 1) GameInfo::RunPath_Main.clear();
    if (BranchNo == 2) GameInfo::RunPath_Sub_Left.clear();
    if (BranchNo == 3) GameInfo::RunPath_Sub_Right.clear();
}

// Both side lists join the main one, so an unwanted side has to go through ReturnBranch
// beforehand: main {A}, left {B, C} and an empty right become {A, B, C}. A junction tile keeps
// branch 0, and since Register can enter it in main and in a side list, it can then stand in main
// twice.
void Core_PoolSc::ChangeBranch(int BranchNo) {
    for (Core_Tile_ControlSc* c : InfoPool)
        if (c->TileActive && c->Branch != 0) c->Branch = BranchNo;
    auto& main = GameInfo::RunPath_Main;
    main.insert(main.end(), GameInfo::RunPath_Sub_Left.begin(), GameInfo::RunPath_Sub_Left.end());
    main.insert(main.end(), GameInfo::RunPath_Sub_Right.begin(), GameInfo::RunPath_Sub_Right.end());
    GameInfo::RunPath_Sub_Left.clear();
    GameInfo::RunPath_Sub_Right.clear();
}

Vector3 Core_PoolSc::GetTileOrigin(const std::string& SearchName) const {
    for (std::size_t c = 0; c < TileName.size(); ++c)
        for (std::size_t t = 0; t < TileName[c].size(); ++t)
            for (std::size_t v = 0; v < TileName[c][t].size(); ++v)
                if (TileName[c][t][v] == SearchName) return {(float)c + 1, (float)t + 1, (float)v + 1};
    // Numbers start at 1, so HasVariant rejects the zeros of a failed search.
    engine::Log::Warning("Warning! Tile origin not found.");
    return {0, 0, 0};
}

REGISTER_COMPONENT(Core_PoolSc);
