/*
 * Lays the track ahead of the runner tile by tile and passes each tile to the soul control. Update
 * watches GenHelper, the point where the next tile goes, and calls Step, which takes a tile from
 * the tutorial or the zone plan; FetchPart places it and moves the point on. A corner opens one or
 * two exits and halts Step through the Branch flags until BranchSelection moves the point onto the
 * chosen exit and returns the other tiles to the pool. Tiles carry a branch number: 0 corner, 1
 * main track, 2 left exit, 3 right exit.
 */
#include "game/track/Core_GeneratorSc.h"

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/data/TuningFile.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/visual/SceneLook.h"

#include "game/utils/SceneNames.h"
#include <algorithm>

#include <nlohmann/json.hpp>

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* NewHelper(const char* name) {
    return GameObject::Create(name)->transform();
}

void PlaceAtOrigin(Transform* t) {
    if (t) t->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
}

// Sets the heading (yaw), keeping the object's own pitch and roll.
void TakeHeading(Transform* t, float yaw) {
    Vector3 e = t->eulerAngles();
    e.y = yaw;
    t->SetEulerAngles(e);
}

} // namespace

bool Core_GeneratorSc::LoadTuning(const std::string& resourcePath) {
    const engine::TuningFile tuning(resourcePath);
    tuning.Read("DoubleCleanTileChance", DoubleCleanTileChance);
    tuning.Read("CornerRate", CornerRate);
    tuning.Read("RockZoneFromM", RockZoneFromM);
    tuning.Read("LavaZoneFromM", LavaZoneFromM);
    tuning.Read("DoubleCleanTileProgress", DoubleCleanTileProgressCurve);
    tuning.Read("MountainFog", MountainFog);
    tuning.Read("LavaFog", LavaFog);
    // Read into a list first, so that a wrong number of names leaves the four present skies
    // untouched. A missing entry also makes the result false.
    std::vector<std::string> skies;
    if (tuning.Read("Skyboxes", skies)) {
        if (skies.size() == Skyboxes.size())
            std::copy(skies.begin(), skies.end(), Skyboxes.begin());
        else
            engine::Log::Error("Tuning: " + resourcePath +
                               " Skyboxes: not four sky names (warm, ice, mountain, lava)");
    }
    return tuning.ok() && skies.size() == Skyboxes.size();
}

void Core_GeneratorSc::FindPartners() {
    if (!CoinC) CoinC = GameObject::FindComponent<Core_CoinControlSc>(SceneNames::CoinControl);
    // The four helpers are created together, so GenHelper alone tells whether they exist.
    if (!GenHelper) {
        GenHelper = NewHelper("MainBranch");
        BranchHelper[0] = NewHelper("LeftBranch");
        BranchHelper[1] = NewHelper("RightBranch");
        VisibilityCheckHelper = NewHelper("VisibilityCheck");
    }
    if (!PC) PC = GameObject::FindComponent<Core_PoolSc>(SceneNames::PoolControl);
    if (!TC) TC = GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    SetCatalog(PC);
}

void Core_GeneratorSc::Awake() {
    LoadTuning("Track/Generator");
    // Evaluates the curve at each call, so a later LoadTuning takes effect without binding again.
    DoubleCleanTileProgress = [this](float counter) {
        return DoubleCleanTileProgressCurve.Evaluate(counter);
    };
}

void Core_GeneratorSc::Start() {
    FindPartners();
    ClearRepetitionHistory();
}

void Core_GeneratorSc::Update() {
    if (!Active) return;
    if (TestBranchLeft) {
        TestBranchLeft = false;
        BranchSelection(1);
    }
    if (TestBranchRight) {
        TestBranchRight = false;
        BranchSelection(2);
    }
    Transform* player = GameInfo::PlayerT;
    if (!player || !GenHelper) return;
    const Vector3 toGen = GenHelper->position() - player->position();
    const float d2 = toGen.sqrMagnitude();
    // The track runs along +x at yaw 0, hence the 90 degrees taken off below. With the player at
    // the origin, yaw 0 and the point at (10, 0, 0), h is 90 and a is 0: straight ahead. At (-10,
    // 0, 0) a is 180 in size: directly behind.
    const float h = engine::Mathf::Atan2(toGen.x, toGen.z) * engine::Mathf::Rad2Deg;
    const float p = player->eulerAngles().y;
    const float a = engine::Mathf::DeltaAngle(0, h - 90.0f - p);
    if (d2 < ReachSqr && std::fabs(a) < BearingDeg) Step();
}

// Expects an empty track and clear Branch flags, as DeactivateGen leaves them, and resets neither
// itself. Only the first tile is laid here; Update adds the rest.
void Core_GeneratorSc::ActivateGen() {
    FindPartners();
    GenHelper->SetPositionAndRotation({0.35f, 0, 0}, Quaternion::identity());
    PlaceAtOrigin(BranchHelper[0]);
    PlaceAtOrigin(BranchHelper[1]);
    Active = true;
    curentZone = 0;
    if (StartZone >= 1 && StartZone <= 4)
        GenSet(StartZone, true);
    else
        GenSet(NextZone(), true, true);
    Step();
}

void Core_GeneratorSc::ReturnAllTiles() {
    if (!PC) return;
    for (int b = 0; b <= 3; ++b)
        PC->ReturnBranch(b);
}

void Core_GeneratorSc::DeactivateGen() {
    ReturnAllTiles();
    Branch = {false, false};
    PlaceAtOrigin(GenHelper);
    Active = false;
    ChangeSkybox(skyboxChangeType::HeatSkybox);
}

void Core_GeneratorSc::ResetGen() {
    FindPartners();
    ReturnAllTiles();
    Branch = {false, false};
    PlaceAtOrigin(GenHelper);
    // A reset before any plan has no zone to restart; it starts a fresh one instead.
    GenSet(curentZone >= 1 ? curentZone : NextZone(), true);
    // Lays tiles without waiting for Update; a corner among them sets Branch and makes the
    // remaining calls do nothing.
    for (int i = 0; i < 3; ++i)
        Step();
}

void Core_GeneratorSc::Step() {
    // A set flag means that a corner awaits the choice of an exit, and until then it is not known
    // where the track goes on.
    if (Branch[0] || Branch[1] || !GenHelper) return;
    if (TC && TC->TutorialActive) {
        const engine::Vector4 next = TC->GetTile(GenHelper);
        const int config = (int)next.x, type = (int)next.y, var = (int)next.z, code = (int)next.w;
        // Types 2, 3 and 4 are the left, right and two-way corner, so type - 1 gives CornerType 1,
        // 2 or 3.
        if (type >= 2 && type <= 4)
            CreateCorner(type - 1, config, type, GenHelper, code);
        else
            FetchPart(config, type, var, 1, GenHelper, code);
        return;
    }
    Vector3 e;
    int code = NoSouls;
    // An empty plan gets one new zone and one more try; if that yields nothing either, no tile is
    // laid this time.
    if (!TakeNext(e, code)) {
        GenSet(NextZone());
        if (!TakeNext(e, code)) return;
    }
    if (TileOrder.empty()) GenSet(NextZone());
    // Plan entries count from 0 and the pool from 1, so (2, 0, 4) becomes config 3, type 1, id 5.
    // The tutorial's values above are used as they come.
    const int config = (int)e.x + 1, type = (int)e.y + 1, id = (int)e.z + 1;
    if (type >= 2 && type <= 4)
        CreateCorner(type - 1, config, type, GenHelper, code);
    else
        FetchPart(config, type, id, 1, GenHelper, code);
}

// Id 0 leaves the variant to the pool. If no tile is fetched, the generation point stays where it
// is, so the next tile fills the place.
void Core_GeneratorSc::FetchPart(int Config, int Type, int Id, int BranchNo, Transform* GenTransform,
                                 int CoinData) {
    if (!PC || !GenTransform) return;
    Tile tile;
    const bool fetched =
        Id != 0 ? PC->FetchPart(&tile, Config, Type, Id) : PC->FetchPart(&tile, Config, Type);
    if (!fetched || !tile.TileInfo) return;
    tile.TileInfo->Branch = BranchNo;
    tile.Trans->SetPosition(GenTransform->position());
    TakeHeading(tile.Trans, GenTransform->eulerAngles().y);
    MoveNextStep(GenTransform, tile.TileInfo->TileAwake());
    if (CoinC) CoinC->ProcessTile(tile, CoinData);
}

void Core_GeneratorSc::CreateCorner(int CornerType, int Config, int Type, Transform* GenTransform,
                                    int CoinData) {
    if (!PC || !GenTransform) return;
    Tile tile;
    if (!PC->FetchPart(&tile, Config, Type) || !tile.TileInfo) return;
    Core_Tile_ControlSc* corner = tile.TileInfo;
    corner->Branch = 0;
    tile.Trans->SetPosition(GenTransform->position());
    TakeHeading(tile.Trans, GenTransform->eulerAngles().y);
    corner->TileAwake(); // the generation point stays: the track goes on from an exit
    if (CoinC) CoinC->ProcessTile(tile, CoinData);
    if (!corner->Rails) return;
    const bool left = CornerType == 1 || CornerType == 3;
    const bool right = CornerType == 2 || CornerType == 3;
    if (!left && !right) return;
    if (right) {
        MoveNextStep(BranchHelper[1], corner->Rails->GetStepPoint(2));
        BranchPath(Config, 2);
    }
    if (left) {
        MoveNextStep(BranchHelper[0], corner->Rails->GetStepPoint(1));
        BranchPath(Config, 1);
    }
    // A two-way corner gives the runner the start of its left rail.
    const auto& path = CornerType == 2 ? corner->CurrentRails_SubR : corner->CurrentRails_SubL;
    if (path.empty()) {
        engine::Log::Error("Corner tile " + corner->gameObject()->name +
                           " lacks the corner rail it is used for");
        return;
    }
    if (Core_CharacterControllerSc* runner = GameInfo::PlayerSc) {
        runner->NextCornerPos = path.front();
        runner->NextCorner = true;
        runner->NextCornerType = CornerType;
    }
}

// Dir 1 uses Branch[0], the left helper and tile branch 2; Dir 2 uses Branch[1], the right helper
// and tile branch 3. Laying the exit tile moves its helper on, and BranchSelection later continues
// from there.
void Core_GeneratorSc::BranchPath(int Config, int Dir) {
    Branch[Dir - 1] = true;
    // The exit's variant is drawn over the count of left corners (0 = any clear tile).
    const Vector3 v = TileRepCheckF({(float)(Config - 1), 1, 0});
    FetchPart(Config, 1, (int)v.z, Dir + 1, BranchHelper[Dir - 1]);
}

// Dir 1 keeps exit 2 and returns 1 and 3; Dir 2 keeps exit 3 and returns 1 and 2. The flags are
// cleared even for another Dir, which lets Step go on from the unmoved point.
void Core_GeneratorSc::BranchSelection(int Dir) {
    Branch = {false, false};
    if (Dir != 1 && Dir != 2) return;
    Transform* chosen = BranchHelper[Dir - 1];
    if (GenHelper && chosen) GenHelper->SetPositionAndRotation(chosen->position(), chosen->rotation());
    if (CoinC) CoinC->SelectSpin(Dir);
    const int notTaken = Dir == 2 ? 2 : 3;
    if (!PC) return;
    // The old main track goes back before ChangeBranch(1), because it holds the number 1 until
    // then.
    PC->ReturnBranch(1);
    PC->ReturnBranch(notTaken);
    PC->ChangeBranch(1);
}

void Core_GeneratorSc::MoveNextStep(Transform* Gen, const StepInfo& NextStep) {
    if (!Gen) return;
    Gen->SetPosition(NextStep.position);
    TakeHeading(Gen, NextStep.rotation);
}

// The index into Skyboxes follows the order of the tuning list: warm, ice, mountain, lava.
void Core_GeneratorSc::ChangeSkybox(skyboxChangeType trgType) {
    switch (trgType) {
    case skyboxChangeType::HeatSkybox:
        SceneLook::ChangeSky(Skyboxes[0], HeatFog);
        break;
    case skyboxChangeType::IceSkybox:
        SceneLook::ChangeSky(Skyboxes[1], IceFog);
        break;
    case skyboxChangeType::MountainSkybox:
        SceneLook::ChangeSky(Skyboxes[2], MountainFog);
        break;
    case skyboxChangeType::LavaSkybox:
        SceneLook::ChangeSky(Skyboxes[3], LavaFog);
        break;
    }
}

// Rebuilds zoneTasks_ on each call, so finished tasks count as they stand now. Without statistics
// the distance is 0, and without a challenge the list is empty.
int Core_GeneratorSc::NextZone() {
    if (!SSC) SSC = GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    const float distance = SSC ? (float)SSC->Distance : 0.0f;
    zoneTasks_.clear();
    if (const ChallengeController* cc = ChallengeController::Existing())
        if (const Challenge* c = cc->challenge().get(); c && c->HasTasks())
            for (const auto& task : c->tasks)
                if (task) zoneTasks_.push_back({task->isCompleted, task->GetLocation()});
    return TrackPlan::NextZone(distance, zoneTasks_);
}

void Core_GeneratorSc::Describe(engine::TypeBuilder& t) {
    // Update clears this flag and the next when it acts on them, so setting one triggers a single
    // choice of exit.
    t.Field("TestBranchRight", &Core_GeneratorSc::TestBranchRight);
    t.Field("TestBranchLeft", &Core_GeneratorSc::TestBranchLeft);
    t.Field("StartZone", &Core_GeneratorSc::StartZone);
    t.Method("ActivateGen", &Core_GeneratorSc::ActivateGen);
    t.Method("DeactivateGen", &Core_GeneratorSc::DeactivateGen);
    t.Method("ResetGen", &Core_GeneratorSc::ResetGen);
    t.Method("Step", &Core_GeneratorSc::Step);
}

REGISTER_COMPONENT(Core_GeneratorSc);
