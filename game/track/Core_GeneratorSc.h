#pragma once
// Builds the track ahead of the runner, one tile per frame, from the zone plan: straight tiles
// line up with the end of the track, corners and forks get an exit tile on each open side and
// then wait until the runner has chosen one.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "game/track/TrackPlan.h"

#include <array>
#include <string>
#include <vector>

class Core_PoolSc;
class Core_CoinControlSc;
class Core_TutorialControlSc;
class Core_SesStatControlSc;
struct StepInfo;

// The warm sky is the forest's (and the one a reset track starts with); mountain and lava have a sky
// of their own so every zone reads apart.
enum class skyboxChangeType : int32_t {
    HeatSkybox = 0,
    IceSkybox = 1,
    MountainSkybox = 2,
    LavaSkybox = 3,
};

class Core_GeneratorSc : public engine::Behaviour, public TrackPlan {
  public:
    static constexpr float ReachSqr = 70;   // squared distance within which the next tile is built
    static constexpr float BearingDeg = 20; // and the runner must be heading for the build point
    static inline const engine::Color IceFog{0.39607844f, 0.5529412f, 0.68235296f, 1};
    static inline const engine::Color HeatFog{0.63529414f, 0.4745098f, 0.34509805f, 1};

    std::array<bool, 2> Branch{false, false}; // a left / right exit awaits the runner's choice
    engine::Transform* GenHelper = nullptr;
    std::array<engine::Transform*, 2> BranchHelper{nullptr, nullptr};
    engine::Transform* VisibilityCheckHelper = nullptr;
    Core_PoolSc* PC = nullptr;
    Core_CoinControlSc* CoinC = nullptr;
    Core_TutorialControlSc* TC = nullptr;
    Core_SesStatControlSc* SSC = nullptr;
    bool TestBranchRight = false, TestBranchLeft = false;
    bool Active = false;
    // A zone (1 to 4) every run's track starts in, planned as a resurrection there restarts it:
    // the zone's entry tile and four clear tiles. 0: the temple and the zone choice as always. For
    // looking at a zone (`--start-zone`); the tutorial's own track wins over it.
    int StartZone = 0;
    // Sky materials by skyboxChangeType: warm, ice, mountain, lava; the last two with their fog colour.
    std::array<std::string, 4> Skyboxes{"Sky_Warm", "Sky_Ice", "Sky_Mountain", "Sky_Lava"};
    engine::Color MountainFog{0.52f, 0.56f, 0.6f, 1};
    engine::Color LavaFog{0.42f, 0.16f, 0.1f, 1};
    engine::AnimationCurve DoubleCleanTileProgressCurve{{0, 5}};

    // Tuning is content ("Track/Generator"): read when the component wakes, before any plan.
    bool LoadTuning(const std::string& resourcePath);

    void Awake() override;
    void Start() override;
    void Update() override;

    void ActivateGen();
    void DeactivateGen();
    void ResetGen();
    void Step();
    void FetchPart(int Config, int Type, int Id, int BranchNo, engine::Transform* GenTransform) {
        FetchPart(Config, Type, Id, BranchNo, GenTransform, NoSouls);
    }
    void FetchPart(int Config, int Type, int Id, int BranchNo, engine::Transform* GenTransform, int CoinData);
    void CreateCorner(int CornerType, int Config, int Type, engine::Transform* GenTransform) {
        CreateCorner(CornerType, Config, Type, GenTransform, NoSouls);
    }
    void CreateCorner(int CornerType, int Config, int Type, engine::Transform* GenTransform, int CoinData);
    void BranchPath(int Config, int Dir);
    void BranchSelection(int Dir);
    void MoveNextStep(engine::Transform* Gen, const StepInfo& NextStep);
    void ChangeSkybox(skyboxChangeType trgType);
    // The next zone from the run distance and the current challenge's open tasks.
    int NextZone();
    using TrackPlan::NextZone;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindPartners();
    void ReturnAllTiles();

    std::vector<ZoneTask> zoneTasks_; // the open challenge's tasks, refilled at each zone choice
};
