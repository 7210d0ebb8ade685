/*
 * Feeds the track with souls, shards, pick-ups and waiting birds, one tile at a time. A timer adds
 * to a budget of souls during a run, and ProcessTile spends that budget by moving a dispenser
 * along the tile's path and dropping a soul at each step. The distance left at a path's end and
 * the last soul laid on each side carry over to the next tile, so spacing and spin continue across
 * joints; tiles therefore have to be processed in track order. Souls and shards are recycled
 * through pools, where being inactive marks an object as returned.
 */
#include "game/collectibles/Core_CoinControlSc.h"

#include "engine/curve/Spline.h"
#include "engine/data/TuningFile.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "game/challenge/MainTask.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/collectibles/Core_CoinSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/collectibles/Core_SoulShardSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/GameInfo.h"
#include "game/scenery/BirdPoolSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_CoinControlSc);

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* SoulTemplate = "Collectibles/Soul";
constexpr const char* ShardTemplate = "Collectibles/SoulShard";

} // namespace

void Core_CoinControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("CoinSpwnRate", &Core_CoinControlSc::CoinSpwnRate);
    t.Field("CoinPref", &Core_CoinControlSc::CoinPref);
    t.Field("ShardPref", &Core_CoinControlSc::ShardPref);
    t.Field("PickUpM", &Core_CoinControlSc::PickUpM);
    t.Field("CoinDispence_Distanse", &Core_CoinControlSc::CoinDispence_Distanse);
    t.Field("CoinDispence_RotSpeed", &Core_CoinControlSc::CoinDispence_RotSpeed);
    t.Field("CoinDispence_CurveAffectRot", &Core_CoinControlSc::CoinDispence_CurveAffectRot);
    t.Field("CoinDispence_SpinDifference", &Core_CoinControlSc::CoinDispence_SpinDifference);
    t.Field("c_PatternLevel1", &Core_CoinControlSc::c_PatternLevel1);
    t.Field("c_PatternLevel2", &Core_CoinControlSc::c_PatternLevel2);
    t.Method("PlacePickUp", &Core_CoinControlSc::PlacePickUp);
    t.Method("ReturnAllCoins", &Core_CoinControlSc::ReturnAllCoins);
}

void Core_CoinControlSc::Awake() {
    const engine::TuningFile tuning("Collectibles/Tuning");
    tuning.Read("CoinSpwnRate", CoinSpwnRate);
    tuning.Read("CoinDispence_Distanse", CoinDispence_Distanse);
    tuning.Read("CoinDispence_RotSpeed", CoinDispence_RotSpeed);
    tuning.Read("CoinDispence_SpinDifference", CoinDispence_SpinDifference);
    tuning.Read("CoinDispence_CurveAffectRot", CoinDispence_CurveAffectRot);
    tuning.Read("c_PatternLevel1", c_PatternLevel1);
    tuning.Read("c_PatternLevel2", c_PatternLevel2);
}

void Core_CoinControlSc::Start() {
    // Each of these look-ups may come back null; the methods below test the pointer before using
    // it and do without that feature.
    SSC = GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    LC = GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    TC = GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    BD = GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    BP = GameObject::FindComponent<BirdPoolSc>(SceneNames::BirdPool);
    if (!PickUpM) PickUpM = engine::Object::FindObjectOfType<Core_PickUpMasterSc>(true);
    CoinDispenser = GameObject::Create("MainBranch Coin Dispenser")->transform();
    // Souls lie on the lanes the runner steers to.
    if (auto* controls = GameObject::FindComponent<Core_ControlsSc>(SceneNames::GameControls))
        RoadWith = controls->ZWidth;
    if (engine::Scene* scene = engine::Scene::Active()) {
        // The templates only fill empty fields, so a prefab set in the scene takes precedence.
        if (!CoinPref) CoinPref = scene->LoadTemplate(SoulTemplate);
        if (!ShardPref) ShardPref = scene->LoadTemplate(ShardTemplate);
    }
    GameInfo::CoinControl = this;
    InvokeRepeating([this] { PlacePickUp(); }, 40, 20, "PlacePickUp");
}

bool Core_CoinControlSc::TutorialActive() const {
    return TC && TC->TutorialActive;
}

void Core_CoinControlSc::Update() {
    if (!GameInfo::SessionInProgress) runChallengeKnown_ = false; // the next run reads it again
    const float now = engine::Time::time();
    if (now > coinTimer) {
        // The jitter keeps grants from falling in a steady beat: a rate of 5 puts the next one 4
        // to 6 seconds away. The timer also runs between runs, where RandomCoins grants nothing.
        coinTimer = now + CoinSpwnRate + engine::Random::Range(-1.0f, 1.0f);
        RandomCoins();
    }
}

void Core_CoinControlSc::RandomCoins() {
    // Adds to what is left, so budget not yet spent on tiles is kept.
    if (GameInfo::SessionInProgress && !TutorialActive()) CoinsForPlasement += engine::Random::Range(25, 45);
}

void Core_CoinControlSc::PlacePickUp() {
    if (TutorialActive() || !GameInfo::SessionInProgress || !PickUpM) return;
    // There is a single pick-up object, so no new one is prepared while it is still out on the
    // track.
    if (PickUpM->gameObject()->activeSelf()) return;
    if (engine::Random::Range(0, 10) < 4) return;
    // Only marks the pick-up as waiting; ProcessTile puts it on the first suitable tile. The mark
    // is a flag and not a count, so two successful rolls before such a tile still place one
    // pick-up.
    if (PickUpM->PrepereSpawn(engine::Random::Range(0, 5))) PickUpPending = true;
}

// Picks the level of the next soul from the soul value upgrade (row 4) and the distance run.
// FetchCoin calls it for every soul, so a pattern advances soul by soul.
int Core_CoinControlSc::GetCoinLevel() {
    const int level = BD ? BD->PickUpData[4].CurrentLevel : 0;
    const float d = SSC ? SSC->Distance.GetValue() : 0.0f;
    auto next = [](std::vector<int>& seq, int& counter) {
        if (seq.empty()) return 1;
        // Brings the counter back into range in case the pattern is now shorter than when the
        // counter was last used.
        if (counter < 0 || counter >= static_cast<int>(seq.size())) counter = 0;
        const int v = seq[counter];
        // Wraps at the end: a pattern of 1, 1, 2 gives 1, 1, 2, 1 and so on. Each pattern has its
        // own counter, which stands still while the other is in use.
        counter = (counter + 1) % static_cast<int>(seq.size());
        return v;
    };
    auto seq1 = [&] { return next(c_PatternLevel1, c_level_1Counter); };
    auto seq2 = [&] { return next(c_PatternLevel2, c_level_2Counter); };
    switch (level) {
    case 0:
        return 1;
    case 1:
        return d > 2000 ? seq1() : 1;
    case 2:
        return d > 1500 ? seq1() : 1;
    case 3:
        return d > 1000 ? seq1() : 1;
    case 4:
        // The larger distance must be tested first: at upgrade 4, a distance of 2500 uses the
        // second pattern, 1500 the first, and 800 gives plain level 1.
        return d > 2000 ? seq2() : d > 1000 ? seq1() : 1;
    case 5:
        return d > 1500 ? seq2() : d > 1000 ? seq1() : 1;
    default:
        return 0;
    }
}

bool Core_CoinControlSc::GetSoulShardsMod() {
    if (!LC) return false;
    // The look-up reads the protected level record and builds the level's rewards, which is too
    // much for every tile. Level-ups and task skips happen only between runs, so during a run the
    // next level's challenge is read once; its task counters are read afresh at every tile.
    if (!GameInfo::SessionInProgress || !runChallengeKnown_) {
        runChallenge_ = LC->GetLevelChallange(LC->PlayerLevel() + 1);
        runChallengeKnown_ = GameInfo::SessionInProgress;
    }
    if (!runChallenge_) return false;
    for (const auto& task : runChallenge_->tasks) {
        if (!task || task->type != MainTask::TASK_SHARDS) continue;
        // The first shard task decides and later ones are not looked at. With a limit of 5, a
        // counter of 4 still allows shards and a counter of 5 stops them.
        return task->counter < task->limmit;
    }
    return false;
}

void Core_CoinControlSc::PlaceOnSpot(Transform* obj, Transform* spot, float extraYaw) const {
    // Takes over only the spot's heading; pitch and roll are set to zero, so the object stands
    // upright on sloping track.
    const Vector3 e = spot->eulerAngles();
    obj->SetPositionAndRotation(spot->position(), Quaternion::Euler(Vector3{0, e.y + extraYaw, 0}));
}

void Core_CoinControlSc::ProcessTile(const Tile& TrgTile, int CoinPlacement) {
    Core_Tile_ControlSc* tile = TrgTile.TileInfo;
    if (!tile) return;
    bool suppressed = false;

    // 1. The waiting pick-up, or a shard.
    if (PickUpPending && PickUpM && !PickUpM->gameObject()->activeSelf() && tile->PickUp &&
        tile->PickUpSpawn) {
        // Cleared at once so that the next tile does not place the same pick-up again.
        PickUpPending = false;
        Transform* p = PickUpM->transform();
        p->SetPosition(tile->PickUpSpawn->position());
        p->SetRotation(Quaternion::Euler(Vector3{0, tile->PickUpSpawn->eulerAngles().y + 90, 0}));
        PickUpM->gameObject()->SetActive(true);
        // Holds back the soul line only. A waiting bird can still be fetched for this tile.
        if (tile->PickUpMod == PickUpMod::PickUpOnly) suppressed = true;
    } else if (GetSoulShardsMod() && engine::Random::Range(0, 10) >= 6 &&
               ((tile->SoulShard && tile->SoulShardPos) || (tile->PickUp && tile->PickUpSpawn))) {
        if (GameObject* shard = FetchShard()) {
            // The tile's own shard spot is preferred. The pick-up spot can stand in because this
            // branch runs only when no pick-up was placed on this tile.
            Transform* spot =
                (tile->SoulShard && tile->SoulShardPos) ? tile->SoulShardPos : tile->PickUpSpawn;
            shard->transform()->SetPosition(spot->position());
        }
    }

    // 2. A waiting bird.
    if (BP && BP->PendingBirds > 0 && tile->BirdPos) BP->FetchBird(tile);

    // 3. The budget: remainders below four are dropped, short ones topped up to a line of ten.
    if (CoinPlacement == NoSouls) suppressed = true;
    // With 3 left the budget drops to 0, 7 becomes 10, and 10 or more stays. This comes before the
    // suppressed test, so a tile without souls also rounds the budget and then leaves it for a
    // later tile.
    if (CoinsForPlasement < 4) {
        CoinsForPlasement = 0;
        LastMovment = 0;
        return;
    }
    if (CoinsForPlasement < 10) CoinsForPlasement = 10;
    if (suppressed) return;

    // 4. The previous soul, for the spin phase.
    Core_CoinSc** previous = &LastCoin;
    // The first soul on a side branch has no predecessor there, so it takes its spin phase from
    // the main line's last soul.
    if (tile->Branch == 2 && LastCoinL)
        previous = &LastCoinL;
    else if (tile->Branch == 3 && LastCoinR)
        previous = &LastCoinR;
    // A copy, because the result is stored by side further down: a left line that started from
    // LastCoin must update LastCoinL and leave LastCoin as it was.
    Core_CoinSc* prev = *previous;

    // 5-7. The line along the soul path (or the rail), spaced evenly across tile boundaries.
    const std::vector<Vector3>& path =
        tile->CurrentCoinRails.size() > 1 ? tile->CurrentCoinRails : tile->CurrentRails;
    if (!path.empty() && CoinDispenser) {
        CoinDispenser->SetPosition(path.front());
        Path_Pos = 0;
        // Placement 1 is the middle lane; 0 and 2 shift the line by one lane width to either side.
        LaySouls(path, RoadWith * static_cast<float>(CoinPlacement - 1), prev);
    }

    // 8. Remember the last soul of this side.
    if (tile->Branch == 3)
        LastCoinR = prev;
    else if (tile->Branch == 2)
        LastCoinL = prev;
    else
        LastCoin = prev;

    // 9. A corner continues the line on one of its corner paths.
    const bool left = tile->CurrentRails_SubL.size() > 1;
    const bool right = tile->CurrentRails_SubR.size() > 1;
    int side = 0; // 2 left, 3 right
    // With both corners open only one gets souls; rolls 0 to 5 choose the right, the rest the
    // left.
    if (left && right)
        side = engine::Random::Range(0, 10) < 6 ? 3 : 2;
    else if (left)
        side = 2;
    else if (right)
        side = 3;
    if (side != 0 && CoinDispenser) {
        // The extra five guarantee a corner line even when the main line has just used up the
        // budget.
        CoinsForPlasement += 5;
        // A negative remainder lengthens the first step: with a spacing of 2 the first corner soul
        // lies 2.15 along the path.
        LastMovment = -0.15f;
        if (CoinsForPlasement >= 1) {
            const std::vector<Vector3>& corner =
                side == 2 ? tile->CurrentRails_SubL : tile->CurrentRails_SubR;
            // A reference, so LaySouls updates that side's last soul directly.
            Core_CoinSc*& last = side == 2 ? LastCoinL : LastCoinR;
            CoinDispenser->SetPosition(corner.front());
            Path_Pos = 0;
            LaySouls(corner, 0, last);
        }
    }

    // 10. A line that ran out starts a full spacing into its next tile.
    if (CoinsForPlasement == 0) LastMovment = 0;
}

// Lays souls from the dispenser's position towards the path's end, leaving `previous` at the last
// one laid. The path must not be empty, and the caller must already have put the dispenser on its
// first point and reset Path_Pos.
void Core_CoinControlSc::LaySouls(std::span<const Vector3> path, float sideShift, Core_CoinSc*& previous) {
    const Vector3 end = path.back();
    Quaternion moveRot = Quaternion::identity();
    // Stops within one spacing of the end, measured in a straight line, or when the budget is used
    // up.
    while ((end - CoinDispenser->position()).magnitude() > CoinDispence_Distanse && CoinsForPlasement >= 1) {
        // Subtracts what the previous path left over: with a spacing of 2 and 0.5 remaining, the
        // first soul lies 1.5 into this path, which keeps the gap across the joint at 2.
        const float step = CoinDispence_Distanse - LastMovment;
        // Speed of step per unit time over a unit time: exactly `step` along the sampled curve.
        const Vector3 next =
            engine::Spline::MoveOnPath(path, CoinDispenser->position(), Path_Pos, moveRot, step, 100,
                                       engine::EasingType::Sine, true, true, 1.0f);
        CoinDispenser->SetPosition(next);
        LastMovment = 0;
        Core_CoinSc* soul = FetchCoin();
        // Counted even when no soul could be fetched, so a missing prefab uses up the budget
        // instead of being tried again on every tile.
        --CoinsForPlasement;
        if (!soul) continue;
        Transform* st = soul->transform();
        st->SetPosition(next + Vector3{0, 0.15f, 0});
        if (CoinDispence_CurveAffectRot) {
            st->SetRotation(moveRot);
        } else {
            // Only the heading follows the path here; the soul keeps its own tilt.
            const Vector3 own = st->eulerAngles();
            st->SetRotation(Quaternion::Euler(Vector3{own.x, moveRot.eulerAngles().y, own.z}));
        }
        // Has to follow the rotation, because the shift is along the soul's own sideways axis. The
        // dispenser stays on the unshifted path, so lanes do not alter the stepping.
        if (sideShift != 0) st->Translate(Vector3{sideShift, 0, 0}, engine::Space::Self);
        // Turns each mesh a fixed angle beyond the one before, which makes a wave along the line:
        // with a difference of 15 the headings run 0, 15, 30. Without a predecessor the soul keeps
        // its own angle.
        if (previous && previous->MyMesh && soul->MyMesh) {
            const Vector3 prevE = previous->MyMesh->localEulerAngles();
            const Vector3 own = soul->MyMesh->localEulerAngles();
            soul->MyMesh->SetLocalEulerAngles(Vector3{own.x, prevE.y + CoinDispence_SpinDifference, own.z});
        }
        previous = soul;
    }
    // The remainder for the next path. If the budget ran out midway this can be far more than one
    // spacing, which is why ProcessTile sets it to 0 when no souls are left.
    LastMovment = (end - CoinDispenser->position()).magnitude();
}

// Makes the chosen side's last soul the main line's predecessor, so the spin continues after a
// corner. Direction 1 takes the left; any other direction, or a left side without souls, takes the
// right. With neither, LastCoin stays.
void Core_CoinControlSc::SelectSpin(int Dir) {
    if (Dir == 1 && LastCoinL)
        LastCoin = LastCoinL;
    else if (LastCoinR)
        LastCoin = LastCoinR;
}

// Hands out an active soul, reusing the one longest in the pool before creating another. Returns
// null only when the pool is empty and there is no prefab, which LaySouls allows for.
Core_CoinSc* Core_CoinControlSc::FetchCoin() {
    Core_CoinSc* soul = nullptr;
    if (CoinPool.empty()) {
        if (!CoinPref) return nullptr;
        GameObject* go = engine::Object::Instantiate(CoinPref, transform());
        go->name = CoinPref->name;
        soul = go->GetComponent<Core_CoinSc>();
        if (!soul) soul = go->AddComponent<Core_CoinSc>();
        // The first child is what LaySouls spins; a prefab without children leaves this null and
        // its souls are laid without the spin offset.
        soul->MyMesh = go->transform()->childCount() > 0 ? go->transform()->GetChild(0) : nullptr;
        soul->RotSpeed = CoinDispence_RotSpeed;
        soul->Owner = this;
        // Recorded once, at creation, so ReturnAllCoins can also reach souls that are out on the
        // track.
        AllCoins.push_back(soul);
    } else {
        soul = CoinPool.pop_front();
        soul->gameObject()->SetActive(true);
    }
    // A soul taken back mid-flight (a resurrection returns them all) must not finish that flight here.
    soul->MagnetPickAnim = false;
    soul->PickUpAnim = false;
    // Set on every fetch, because a reused soul still has the level of its last use.
    soul->SetLevel(GetCoinLevel());
    return soul;
}

void Core_CoinControlSc::ReturnCoin(Core_CoinSc* TrgCoin) {
    if (!TrgCoin) return;
    // A soul is in the pool at most once, however many reasons it had to come back.
    if (!TrgCoin->gameObject()->activeSelf()) return;
    // Inactive means pooled, so a soul must be switched off through this method: one deactivated
    // elsewhere would be turned away above and never be reused.
    CoinPool.push_back(TrgCoin);
    TrgCoin->gameObject()->SetActive(false);
}

// Gives a shard from the pool or a new one, or null when there is no prefab; the caller places it.
GameObject* Core_CoinControlSc::FetchShard() {
    if (!ShardPool.empty()) {
        GameObject* shard = ShardPool.pop_front();
        shard->SetActive(true);
        return shard;
    }
    if (!ShardPref) return nullptr;
    GameObject* shard = engine::Object::Instantiate(ShardPref, transform());
    auto* sc = shard->GetComponent<Core_SoulShardSc>();
    if (!sc) sc = shard->AddComponent<Core_SoulShardSc>();
    sc->Owner = this;
    return shard;
}

void Core_CoinControlSc::ReturnShard(GameObject* TrgShard) {
    // The same rule as for souls: an inactive shard counts as already returned, so a second call
    // does nothing.
    if (!TrgShard || !TrgShard->activeSelf()) return;
    ShardPool.push_back(TrgShard);
    TrgShard->SetActive(false);
}

void Core_CoinControlSc::ReturnAllCoins() {
    // ReturnCoin changes the pool and not AllCoins, so the list can be walked while souls go back.
    // Shards, the pick-up and the remaining budget are left as they are.
    for (Core_CoinSc* soul : AllCoins)
        if (soul->gameObject()->activeSelf()) ReturnCoin(soul);
    if (BP) BP->ReturnAllBirds();
}
