/*
 * Carries one track tile from its placement to its return to the pool. PrepareLists looks up the
 * optional children and reserves path storage when the instance is made. Each placement goes
 * through TileAwake, which takes fresh paths from Rails, enters the tile in the run-path lists and
 * returns the step that Rails gives. From then on SlowUpdate follows the runner, switches the
 * force road, starts the animation and hands the tile back once it is passed.
 */
#include "game/track/Core_Tile_ControlSc.h"

#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/utils/SceneNames.h"

using engine::Transform;
using engine::Vector3;

namespace {
Transform* Child(Transform* root, const char* name) {
    return root ? root->Find(name) : nullptr;
}
} // namespace

void Core_Tile_ControlSc::Start() {
    MyTransform = transform();
    // Started only once the tile is live in the scene: by then the generator has placed it.
    SlowUpdate();
    // A free instance in the pool does not check; a placed one checks on its beat.
    InvokeRepeatingWhileActive([this] { SlowUpdate(); }, CheckInterval, CheckInterval, "SlowUpdate");
}

// Reserving here lets TileAwake and Register copy the paths without allocating during a run.
// UpdateRails comes first because the sizes are read from its paths.
void Core_Tile_ControlSc::PrepareLists() {
    if (!ChildCheck) FindChildren();
    if (!Rails) return;
    Rails->UpdateRails(); // world paths at the pool's place; placing the tile recomputes them
    CurrentRails.reserve(Rails->LocalPath.size());
    CurrentCoinRails.reserve(Rails->CoinPathLocal.size());
    CurrentRails_SubL.reserve(Rails->CornerPathLocal_Left.size());
    CurrentRails_SubR.reserve(Rails->CornerPathLocal_Right.size());
}

// ChildCheck makes the search run once per instance. The children are optional: a missing one
// leaves its flag as it was.
void Core_Tile_ControlSc::FindChildren() {
    ChildCheck = true;
    Transform* root = transform();
    if ((ForceRoad = Child(root, SceneNames::TileForceRoad))) {
        ForceRoadSwitch = false;
        ForceRoad->gameObject()->SetActive(false);
    }
    if (Transform* spawn = Child(root, SceneNames::TilePickUpSpawn)) {
        PickUp = true;
        PickUpSpawn = spawn;
    }
    if (Transform* anim = Child(root, "AnimatedObject")) {
        TileHaveAnimatedObject = true;
        Animator = anim->gameObject()->GetComponent<engine::Animation>();
    }
    BirdPos = Child(root, "BirdSpwn");
    if (Transform* shard = Child(root, SceneNames::TileSoulShardSpawn)) {
        SoulShard = true;
        SoulShardPos = shard;
    }
}

// Branch must be set before TileAwake gets here. A branch 0 tile enters the main list and also
// each side list for which it has a corner path, so a fork with both stands in three lists;
// branches 1, 2 and 3 enter one each.
void Core_Tile_ControlSc::Register() {
    switch (Branch) {
    case 0:
        GameInfo::RunPath_Main.push_back(this);
        if (!Rails->CornerPathLocal_Left.empty()) {
            GameInfo::RunPath_Sub_Left.push_back(this);
            CurrentRails_SubL = Rails->CornerPathLocal_Left;
        }
        if (!Rails->CornerPathLocal_Right.empty()) {
            GameInfo::RunPath_Sub_Right.push_back(this);
            CurrentRails_SubR = Rails->CornerPathLocal_Right;
        }
        break;
    case 1:
        GameInfo::RunPath_Main.push_back(this);
        break;
    case 2:
        GameInfo::RunPath_Sub_Left.push_back(this);
        break;
    case 3:
        GameInfo::RunPath_Sub_Right.push_back(this);
        break;
    default:
        break;
    }
}

StepInfo Core_Tile_ControlSc::TileAwake() {
    // Set before the Rails check, so a tile without Rails still counts as placed and ReturnBranch
    // can collect it.
    TileActive = true;
    if (!ChildCheck) FindChildren();
    if (!Rails) {
        engine::Log::Error("Tile " + gameObject()->name + " has no Rails");
        return {};
    }
    const StepInfo step = Rails->UpdateRails();
    CurrentRails = Rails->LocalPath;
    // SlowUpdate measures the runner against this last path point, so it is taken after
    // UpdateRails has recomputed the path.
    if (!CurrentRails.empty()) DestroyPoint = CurrentRails.back();
    if (Rails->CoinPathLocal.size() > 1) CurrentCoinRails = Rails->CoinPathLocal;
    Register();
    if (Animator) {
        engine::Log::Info("anim Take 001");
        // The object shows the clip's first frame until the runner comes near.
        if (engine::AnimationState* first = Animator->State("Take 001")) {
            // The state is enabled at full weight so that Sample applies its pose; disabling it
            // afterwards holds that pose.
            first->time = 0;
            first->enabled = true;
            first->weight = 1;
            Animator->Sample();
            first->enabled = false;
        }
        AnimatedThisSpwn = false;
    }
    return step;
}

void Core_Tile_ControlSc::SlowUpdate() {
    // Only placed tiles: a free instance must never go back into its free list a second time.
    if (!gameObject()->activeInHierarchy() || !TileActive) return;
    Transform* player = GameInfo::PlayerT;
    if (!player) return;
    float x = player->InverseTransformPoint(DestroyPoint).x;
    // The extra 1 keeps a branch 0 tile longer: at x = -1.5 a branch 1 tile goes back, while a
    // branch 0 tile counts as -0.5 and stays until x drops below -2.
    if (Branch == 0) x += 1;
    if (x < -1) {
        if (GameInfo::Pool) GameInfo::Pool->ReturnPart(transform());
        return;
    }
    if (ForceRoad) {
        // ForceRoadSwitch mirrors whether the child is shown, so SetActive is called only when
        // ForceRoads moves between zero and above.
        if (!ForceRoadSwitch && GameInfo::ForceRoads > 0) {
            ForceRoad->gameObject()->SetActive(true);
            ForceRoadSwitch = true;
        } else if (ForceRoadSwitch && GameInfo::ForceRoads <= 0) {
            ForceRoad->gameObject()->SetActive(false);
            ForceRoadSwitch = false;
        }
    }
    // TileAwake clears AnimatedThisSpwn, so the clip is started once per placement.
    if (TileHaveAnimatedObject && !AnimatedThisSpwn && Animator) {
        const Vector3 at = Animator->transform()->position();
        if (Vector3::Distance(at, player->position()) < TriggerDistance) {
            Animator->Play();
            AnimatedThisSpwn = true;
        }
    }
}

void Core_Tile_ControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("PickUpMod", &Core_Tile_ControlSc::PickUpMod);
    t.Field("AffectPlayerXangle", &Core_Tile_ControlSc::AffectPlayerXangle);
    t.Field("NoLeftBumpRails", &Core_Tile_ControlSc::NoLeftBumpRails);
    t.Field("NoRightBumpRails", &Core_Tile_ControlSc::NoRightBumpRails);
    t.Field("TriggerDistance", &Core_Tile_ControlSc::TriggerDistance);
    t.Field("CoinSetup", &Core_Tile_ControlSc::CoinSetup);
    t.Method("SlowUpdate", &Core_Tile_ControlSc::SlowUpdate);
}

REGISTER_COMPONENT(Core_Tile_ControlSc);
