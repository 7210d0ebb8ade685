#pragma once
// One placed piece of track: finds its optional parts, registers itself in the run-path lists
// when placed, goes back to the pool once the runner is past it, shows its forced road while
// one is on, and plays its animated object when the runner comes near.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/track/ArrayField.h"
#include "game/track/CoinSet.h"
#include "game/track/PickUpMod.h"
#include "game/track/StepInfo.h"

#include <array>
#include <vector>

class Core_Tile_RailsSc;
namespace engine {
class Animation;
}

class Core_Tile_ControlSc : public engine::Behaviour {
  public:
    static constexpr float CheckInterval = 0.02f;

    bool TileActive = false;
    int Config = 0, Type = 0, Var = 0;
    int Branch = 1; // 0 corner or fork, 1 main path, 2 left exit, 3 right exit
    bool PickUp = false;
    bool SoulShard = false;
    engine::Transform* SoulShardPos = nullptr;
    engine::Transform* BirdPos = nullptr;
    ::PickUpMod PickUpMod = ::PickUpMod::PickUpOnly;
    engine::Transform* PickUpSpawn = nullptr;
    bool ChildCheck = false;
    engine::Transform* MyTransform = nullptr;
    engine::Vector3 DestroyPoint;
    Core_Tile_RailsSc* Rails = nullptr;
    std::vector<engine::Vector3> CurrentRails;
    std::vector<engine::Vector3> CurrentRails_SubL;
    std::vector<engine::Vector3> CurrentRails_SubR;
    // Empty until the tile has a soul path of two points or more.
    std::vector<engine::Vector3> CurrentCoinRails;
    engine::Transform* ForceRoad = nullptr;
    bool ForceRoadSwitch = false;
    bool AffectPlayerXangle = false;
    bool NoLeftBumpRails = false;
    bool NoRightBumpRails = false;
    float TriggerDistance = 3;
    bool TileHaveAnimatedObject = false;
    engine::Animation* Animator = nullptr;
    bool AnimatedThisSpwn = false;
    std::array<CoinSet, 3> CoinSetup{CoinSet::Free, CoinSet::Free, CoinSet::Free};

    // Called by the generator right after it has positioned the tile.
    StepInfo TileAwake();
    // Called by the pool when it makes the instance: finds the optional parts and sizes the path
    // lists then, so that placing the instance for the first time in a run allocates nothing.
    void PrepareLists();
    // The periodic check while the tile lives (every CheckInterval seconds).
    void SlowUpdate();

    void Start() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    void FindChildren();
    void Register();
};
