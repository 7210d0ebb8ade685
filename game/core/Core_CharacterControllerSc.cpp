/*
 * Moves the runner along the rails of the tiles in GameInfo::RunPath_Main, whose first entry is
 * the tile being run on. The root object follows the rail exactly, while a separate physics body
 * is placed beside it for lanes and keeps its own height for jumps and falls; comparing the two
 * heights decides landing, shadow and falling. Each frame moves the root first, then the body,
 * timers and shadow, and only then handles commands, which acceptInput gates. ActivateSession
 * starts a run on the first tile and DeactivateSession clears its state; deaths are started as
 * routines that can switch input off at once.
 */
#include "game/core/Core_CharacterControllerSc.h"

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/curve/Spline.h"
#include "engine/data/TuningFile.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/CameraPivotSc.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/death/TriggerType.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_Tile_ControlSc.h"

#include "game/utils/SceneNames.h"
#include <cmath>

#include <nlohmann/json.hpp>

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {

Transform* FindTransform(const char* objectName) {
    GameObject* go = GameObject::Find(objectName);
    return go ? go->transform() : nullptr;
}

// Euler angles come back in 0..360; slopes read better signed.
float Signed(float deg) {
    // For example 350 becomes -10, while 10 stays 10.
    return deg > 180.0f ? deg - 360.0f : deg;
}

void SetYaw(Transform* t, float yaw) {
    Vector3 e = t->eulerAngles();
    e.y = yaw;
    t->SetEulerAngles(e);
}

// Height is left out so that slopes do not change how early a turn is accepted.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

void Core_CharacterControllerSc::Awake() {
    LoadRunnerTuning();
    LoadTuning();
}

void Core_CharacterControllerSc::Start() {
    FindPartners();
}

// Fills only what is still null, so repeated calls are cheap and keep assigned partners. The body
// object has to be found before the rigidbody, pivot and presentation, which are taken from it.
// When there is no separate pivot, CharacterPivot equals CST, which is why other methods compare
// the two before moving both.
void Core_CharacterControllerSc::FindPartners() {
    FindBoostPartners();
    FindDeathPartners();
    if (!SceneC) SceneC = GameObject::Find(SceneNames::SceneControl);
    if (!CST) CST = FindTransform(SceneNames::CharacterSubController);
    if (CST && !Body) Body = CST->gameObject()->GetComponent<engine::Rigidbody>();
    if (!CharacterPivot && CST) CharacterPivot = CST->Find(SceneNames::CharacterPivot);
    if (!CharacterPivot) CharacterPivot = CST;
    if (!CC) CC = GameObject::FindComponent<Core_ControlsSc>(SceneNames::GameControls);
    if (!CamPivotSc) CamPivotSc = GameObject::FindComponent<CameraPivotSc>(SceneNames::CameraPivot);
    if (!CamPivot) CamPivot = FindTransform(SceneNames::CamPivot);
    if (!MainCam) MainCam = GameObject::FindComponent<Core_CameraSc>(SceneNames::MainCamera);
    if (!CharShadow) CharShadow = FindTransform(SceneNames::CharacterShadow);
    if (!Presentation && CST) Presentation = &RunnerPresentation::Of(*CST->gameObject());
}

void Core_CharacterControllerSc::LoadTuning() {
    if (TuningPath.empty()) return;
    const engine::TuningFile tuning(TuningPath);
    tuning.Read("JumpVelocity", JumpVelocity);
    tuning.Read("DoubleJumpVelocity", DoubleJumpVelocity);
    tuning.Read("SlideClipLength", SlideClipLength);
    tuning.Read("BodyDragRun", BodyDragRun);
    tuning.Read("BodyDragGlide", BodyDragGlide);
    engine::Vector3 gravity = engine::Physics::gravity();
    // Gravity belongs to the whole physics world, not to the runner, so it is set only when the
    // read succeeds.
    if (tuning.Read("Gravity", gravity)) engine::Physics::SetGravity(gravity);
}

// RailStep must come before UpdateZ, which places the body from the root's new pose, and
// UpdateShadow after both. Jump runs before slide so that a slide stored in the air can start in
// the very frame of landing.
void Core_CharacterControllerSc::Update() {
    RailStep();
    UpdateAnimVar();
    UpdateZ();
    UpdateBoost(Time::deltaTime());
    UpdateShadow();
    // A death inside one of these steps switches input off for the rest of the frame.
    if (acceptInput) UpdateJump();
    if (acceptInput) UpdateTurn();
    if (acceptInput) UpdateSlide();
    if (acceptInput) UpdateSlip();
    if (acceptInput) UpdateFallCheck();
    SendTaskTrackerData();
    MorphShortcut(engine::Input::GetKeyDown(engine::KeyCode::F));
}

// ---------------------------------------------------------------- rails

void Core_CharacterControllerSc::RailStep() {
    if (RefRails.empty() || RunSpeed <= 0.01f) return;
    const float dt = Time::deltaTime();
    Transform* self = transform();
    const Vector3 old = self->position();
    Quaternion r = Quaternion::identity();
    const Vector3 pos = engine::Spline::MoveOnPath(RefRails, old, Movment_Pos, r, RunSpeed, 100.0f,
                                                   engine::EasingType::Sine, true, true, dt);
    self->SetPosition(pos);
    const Vector3 re = r.eulerAngles();
    // Standing still gives no direction (identity), which must not swing the heading round.
    if (acceptInput && pos != old) {
        const float yaw = self->eulerAngles().y;
        // The root's heading is kept 90 degrees below the rail's, which puts its local z axis
        // across the track for the lane offset. The turn takes the short way round and closes 30
        // percent of the gap in a 0.02 second frame.
        SetYaw(self, yaw + Mathf::DeltaAngle(yaw, re.y - 90.0f) * Mathf::Clamp01(15.0f * dt));
    }
    const float pitch = Signed(re.x);
    // Pitch is passed on only in the middle of a tile, leaving out the first and last tenth.
    if (ATile_AffectPlayerXangle && Movment_Pos > 0.1f && Movment_Pos < 0.9f) Show().OnBodyPitch(pitch);
    CharShadowRot = pitch;
    // The rail counts as finished when less than one frame's step remains: at speed 3 and 0.02
    // seconds, within 0.06 units. Waiting for an exact match could miss the end.
    if (Vector3::Distance(pos, RefRails.back()) < RunSpeed * dt) ResetTile();
    // Distance run during the tutorial is not counted, though jump and form progress still are.
    if (!(TC && TC->TutorialActive)) AddRunDistance(RunSpeed * dt);
    if (JumpSwitch) AddJumpDistance(RunSpeed * dt);
    AddFormProgress(RunSpeed * dt, dt);
}

// 0 drops the finished tile and takes the next one's main rails, 3 takes the first tile's main
// rails without dropping anything, and 1 and 2 take its left or right branch. Each rail change
// also restarts the progress and reloads the tile's flags and zone.
void Core_CharacterControllerSc::ResetTile(int CornerTile) {
    auto& path = GameInfo::RunPath_Main;
    if (CornerTile == 0) {
        // The finished tile goes before the emptiness check, so running off the last tile and
        // having no tile at all end in the same crash.
        if (!path.empty()) path.erase(path.begin());
        if (path.empty()) {
            // Out of track: a crash, not an error ("No Next rail!" goes to the silent channel).
            StartRoutine(Death((int)TriggerType::RailCrush));
            return;
        }
    }
    if (path.empty()) return;
    const Core_Tile_ControlSc* tile = path.front();
    switch (CornerTile) {
    case 0:
    case 3:
        RefRails = tile->CurrentRails;
        break;
    case 1:
        RefRails = tile->CurrentRails_SubL;
        break;
    case 2:
        RefRails = tile->CurrentRails_SubR;
        break;
    default:
        break;
    }
    Movment_Pos = 0;
    ATile_AffectPlayerXangle = tile->AffectPlayerXangle;
    ATile_NoLeftBumpRails = tile->NoLeftBumpRails;
    ATile_NoRightBumpRails = tile->NoRightBumpRails;
    // The surface event is sent only on a change. Sessions set CurrentBiome to -1 beforehand so
    // that the first tile normally counts as one.
    if (tile->Config != CurrentBiome) Show().OnSurface(tile->Config);
    CurrentBiome = tile->Config;
    MarkBiome(CurrentBiome);
}

// ---------------------------------------------------------------- lateral offset

void Core_CharacterControllerSc::UpdateZ() {
    const float zWidth = CC ? CC->ZWidth : 0.08f;
    // An override replaces the controls' lane with a spot slightly further out: with a width of
    // 0.08 it is 0.104 to either side.
    const float a = ZOverride == 1   ? 1.3f * zWidth
                    : ZOverride == 2 ? -1.3f * zWidth
                                     : (CC ? CC->TrgZPos : 0.0f);
    if (acceptInput && CC) {
        // A step per frame, deliberately not scaled by the frame time.
        const float b = CC->ZSmooth.Evaluate(std::fabs(CurrentZPos - a)) * GameInfo::TimeFlow;
        CurrentZPos += CurrentZPos < a ? b : -b;
    }
    Transform* self = transform();
    const Vector3 p = self->TransformPoint({0, 0, CurrentZPos});
    if (CST) {
        // Only x and z come from the rail and lane. The body keeps its own height, since
        // overwriting it would cancel jumps and falls.
        const Vector3 at = CST->position();
        CST->SetPositionAndRotation({p.x, at.y, p.z}, Quaternion::Euler(0, self->eulerAngles().y - 90.0f, 0));
    }
    if (CamPivot) {
        Vector3 local = CamPivot->localPosition();
        local.z = CurrentZPos;
        CamPivot->SetLocalPosition(local);
    }
    if (a != laneTarget_) {
        laneTarget_ = a;
        Show().OnLaneChange(a);
    }
    MarkZTarget(a);
}

// ---------------------------------------------------------------- corners

void Core_CharacterControllerSc::UpdateTurn() {
    // Turning has two stages. A command given inside the turn window is only remembered, and the
    // branch is taken once the runner is within one frame's step of the corner. Corner type 1
    // allows left, 2 right and 3 both.
    const Vector3 pos = transform()->position();
    if (NextCorner) DistanceToTurn = HorizontalDistance(pos, NextCornerPos);
    const float window = CC ? CC->TurnDistance : 0.0f;
    const bool inWindow = NextCorner && DistanceToTurn <= window;
    if (CC && CC->TurnLInput) {
        if (inWindow && (NextCornerType == 1 || NextCornerType == 3)) {
            NextTurnL = true;
        } else if (CC->PowerTurn && !RessRoads) {
            // A turn with no matching corner in range is a border crash, but only for a PowerTurn
            // command and not while RessRoads is set. The check after it stops the method if the
            // death has already switched input off.
            engine::Log::Info("Inappropriate Turn input: Turn Left");
            StartRoutine(Death((int)TriggerType::BorderCrushL));
            if (!acceptInput) return;
        }
    }
    if (CC && CC->TurnRInput) {
        if (inWindow && (NextCornerType == 2 || NextCornerType == 3)) {
            NextTurnR = true;
        } else if (CC->PowerTurn && !RessRoads) {
            engine::Log::Info("Inappropriate Turn input: Turn Right");
            StartRoutine(Death((int)TriggerType::BorderCrushR));
            if (!acceptInput) return;
        }
    }
    if (!NextCorner || Vector3::Distance(pos, NextCornerPos) > RunSpeed * Time::deltaTime()) return;
    const bool canL = NextCornerType == 1 || NextCornerType == 3;
    const bool canR = NextCornerType == 2 || NextCornerType == 3;
    // If both directions were remembered at a two-way corner, left wins because it is tested
    // first.
    if (canL && NextTurnL) {
        CornerRailSelection(1);
    } else if (canR && NextTurnR) {
        CornerRailSelection(2);
    } else if (AutoTurn || Boost_InviRun > 0 || Boost_InviStatus > 0) {
        if (NextCornerType == 3)
            CornerRailSelection(engine::Random::Range(0, 10) < 5 ? 2 : 1);
        else if (NextCornerType == 2)
            CornerRailSelection(2);
        else if (NextCornerType == 1)
            CornerRailSelection(1);
    }
    // Cleared whether or not a branch was taken, so a remembered turn cannot carry over to the
    // next corner.
    NextTurnL = NextTurnR = false;
}

void Core_CharacterControllerSc::CornerRailSelection(int Turn) {
    Show().OnTurn(Turn);
    if (Turn == 1 || Turn == 2) {
        // The corner is marked as used and the generator told of the choice before ResetTile reads
        // the path.
        NextCorner = false;
        if (Gen) Gen->BranchSelection(Turn);
        ResetTile(Turn);
    }
    MarkTurn();
    IncreaseSpeed();
}

// ---------------------------------------------------------------- jump, slide, stumble, fall

void Core_CharacterControllerSc::UpdateJump() {
    const float now = Time::time();
    const bool jumpInput = CC && CC->JumpInput;
    const float playerY = transform()->position().y;
    const float bodyY = CST ? CST->position().y : playerY;
    if ((jumpInput || JumpAgain) && !JumpSwitch) {
        JumpSwitch = JumpSwitch2 = true;
        CountJump();
        DubleJumpSwitch = true;
        JumpAgain = false;
        JumpTime = now;
        // The vertical speed is set, not added, so a jump does not depend on the speed the body
        // had before.
        SetBodyVelocity({0, JumpVelocity, 0});
        slidePlaying_ = false;
        Show().OnJump();
        SlideSwitch = false;
    } else if (CanDubleJump && JumpSwitch && DubleJumpSwitch && bodyY - playerY > 0.15f &&
               engine::Input::GetKeyDown(engine::KeyCode::W)) {
        DubleJumpSwitch = false;
        // Marks the body as rising again; otherwise its upward speed would pass the landing test
        // below at once.
        JumpSwitch2 = true;
        SetBodyVelocity({0, DoubleJumpVelocity, 0});
    } else {
        const bool gliding = CanGlide && JumpSwitch && CC && CC->SlideInput;
        // The gliding drag stays on until landing restores the running drag.
        if (gliding) SetBodyDrag(BodyDragGlide);
        if (!gliding && JumpSwitch && !JumpSwitch2 && jumpInput) {
            // The latest command wins: storing a jump discards a stored slide, and UpdateSlide
            // does the reverse.
            JumpAgain = true;
            SlideAgain = false;
        }
    }
    if (!JumpSwitch) return;
    const float vy = BodyVerticalVelocity();
    if (JumpSwitch2) {
        // Normally the rise ends when the body moves down. The second test catches a jump that
        // never left the ground: after 0.25 seconds within 0.02 of the rail it counts as over.
        const bool risen = vy < -0.1f || (now - JumpTime > 0.25f && std::fabs(bodyY - playerY) <= 0.02f);
        if (!risen) return;
        JumpSwitch2 = false;
    }
    // Once falling has begun, a vertical speed back above -0.1 means that something stopped the
    // body. A speed of -3 keeps the jump going; contact brings it to about 0 and ends it.
    if (vy > -0.1f) {
        JumpSwitch = false;
        SetBodyDrag(BodyDragRun);
        Show().OnLand();
    }
}

void Core_CharacterControllerSc::UpdateSlide() {
    const float now = Time::time();
    bool start = false;
    if (CC && CC->SlideInput) {
        if (JumpSwitch) {
            SlideAgain = true;
            JumpAgain = false;
        } else {
            start = true;
        }
    } else if (SlideAgain && !JumpSwitch) {
        start = true;
    }
    // A new command during a slide restarts it and moves its end time.
    if (start) {
        SlideSwitch = true;
        SlideAgain = false;
        const float length = SlideLength();
        SlidingTime = now + length;
        Show().OnSlide(length);
    }
    if (SlideSwitch && now > SlidingTime) {
        SlideSwitch = false;
        slidePlaying_ = false;
        Show().OnSlideEnd();
    }
}

void Core_CharacterControllerSc::UpdateFallCheck() {
    if (Dead) return;
    const float railY = transform()->position().y;
    if (Boost_InviRun > 0 && CST) {
        Vector3 at = CST->position();
        // During a super run a body that sinks below the rail is lifted by half the gap each
        // frame, so 0.4 becomes 0.2, then 0.1. This keeps it from reaching the fall limit below.
        if (at.y < railY) {
            at.y += (railY - at.y) * 0.5f;
            CST->SetPosition(at);
        }
    }
    const Transform* pivot = CharacterPivot ? CharacterPivot : CST;
    // More than one unit below the rail is a fatal fall.
    if (pivot && railY - pivot->position().y > 1.0f) {
        engine::Log::Warning("Character Fallen, but not dead!");
        StartRoutine(Death((int)TriggerType::Fall));
    }
}

// ---------------------------------------------------------------- shadow, crash deceleration

void Core_CharacterControllerSc::UpdateShadow() {
    if (!CharShadow) return;
    const Vector3 body = CST ? CST->position() : transform()->position();
    const float railY = transform()->position().y;
    // The shadow stays at rail height while the body jumps. The rail's pitch is applied as roll
    // because the root is turned 90 degrees from the running direction.
    CharShadow->SetPositionAndRotation({body.x, railY + 0.01f, body.z},
                                       Quaternion::Euler(0, transform()->eulerAngles().y, -CharShadowRot));
    // The blend is 1 with the body at shadow height and drops to 0 at 0.2 units away; 0.1 gives
    // 0.5. Outside a session it is fixed at one half.
    const float blend =
        GameInfo::SessionInProgress ? Mathf::Clamp01(1.0f - 5.0f * std::fabs(railY + 0.01f - body.y)) : 0.5f;
    if (blend != CharShadowAnim) {
        CharShadowAnim = blend;
        Show().OnShadowBlend(blend);
    }
}

void Core_CharacterControllerSc::UpdateAnimVar() {
    UpdateDropSpeed();
}

// ---------------------------------------------------------------- run start and end

void Core_CharacterControllerSc::ResetCharacterPos() {
    transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    if (CharacterPivot && CharacterPivot != CST) CharacterPivot->SetPosition(Vector3::zero());
    if (CST) CST->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    // The rigidbody is reset along with the transforms, and its velocity is cleared so that an old
    // fall does not continue from the origin.
    if (Body) {
        Body->SetPosition(Vector3::zero());
        Body->SetRotation(Quaternion::identity());
        Body->SetVelocity(Vector3::zero());
    }
}

// The runner is placed at the origin at once, but input, speed and life return only one frame
// later. Partners are looked up first because the start speed depends on the player's level.
engine::Routine Core_CharacterControllerSc::ActivateSession() {
    FindPartners();
    ResetCharacterPos();
    CurrentBiome = -1;
    co_await engine::NextFrame();
    Boost = 0;
    acceptInput = true;
    RunSpeed = StartRunSpeed();
    DropSpeed = false;
    Dead = false;
    // The first tile as a fresh rail: from its start, with its zone and flags. Without a track
    // (nothing built yet) the runner stands.
    if (GameInfo::RunPath_Main.empty())
        RefRails.clear();
    else
        ResetTile(3);
}

// Zero speed stops RailStep and Dead stops the fall check, so the runner rests at the origin until
// the next ActivateSession.
void Core_CharacterControllerSc::DeactivateSession() {
    CurrentBiome = -1;
    ResetCharacterPos();
    SlipStatus = false;
    acceptInput = false;
    RunSpeed = 0;
    ZOverride = 0;
    CurrentZPos = 0;
    Dead = true;
    // A corner or a command left over from this run must not act on the next one's track.
    NextCorner = NextTurnL = NextTurnR = false;
    JumpAgain = SlideAgain = false;
    ResetStatus();
}

// ---------------------------------------------------------------- body

float Core_CharacterControllerSc::SlideLength() {
    const float length = slidePlaying_ ? SlideClipLength * 0.5f : SlideClipLength * 0.75f;
    slidePlaying_ = true;
    return length;
}

float Core_CharacterControllerSc::BodyVerticalVelocity() const {
    // Without a body the speed reads as 0, which the landing test takes as standing.
    return Body ? Body->velocity().y : 0.0f;
}

void Core_CharacterControllerSc::SetBodyVelocity(const Vector3& v) {
    if (Body) Body->SetVelocity(v);
}

void Core_CharacterControllerSc::SetBodyDrag(float d) {
    if (Body) Body->SetDrag(d);
}

// ---------------------------------------------------------------- death and resurrection hooks

void Core_CharacterControllerSc::CameraShake(float strength) {
    // Sets the strength instead of adding to it; the camera then lets it fade by itself.
    if (MainCam) MainCam->ShakeFactor = strength;
}

void Core_CharacterControllerSc::CameraForceChange() {
    if (MainCam) MainCam->ForceChange();
}

void Core_CharacterControllerSc::StartSlowMoFx() {
    // Runs on the camera, whose field of view the routine drives. Boost_SpeedDrop reaches it
    // through the virtual hook.
    if (MainCam) MainCam->StartRoutine(MainCam->SlowMoFx());
}

// Moves only, leaving the body's rotation and velocity as they are, unlike ResetCharacterPos.
void Core_CharacterControllerSc::ResetToOrigin() {
    transform()->SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    if (CST) CST->SetPosition(Vector3::zero());
}

void Core_CharacterControllerSc::StartRunAgain() {
    Core_CharacterDeath::StartRunAgain();
    // The session routine resets the runner to heading 0 before its first wait, which is the state
    // FastShift expects.
    StartRoutine(ActivateSession());
    if (CamPivotSc) CamPivotSc->FastShift();
}

void Core_CharacterControllerSc::PlaceOnRebuiltTrack() {
    // The second tile of the rebuilt path, from its first point, the body standing on it.
    // A rebuilt path of one tile (or none) has no second tile to hand over to; handing over would
    // kill the runner again at once.
    if (GameInfo::RunPath_Main.empty()) return;
    // The first tile is taken up before it is dropped, so its zone is recorded and a path of one
    // tile still has valid rails.
    ResetTile(3);
    if (GameInfo::RunPath_Main.size() > 1) ResetTile();
    if (RefRails.empty()) return;
    transform()->SetPosition(RefRails.front());
    if (CST) {
        Vector3 at = CST->position();
        at.y = RefRails.front().y;
        CST->SetPosition(at);
        if (CharacterPivot && CharacterPivot != CST)
            CharacterPivot->SetPositionAndRotation(at,
                                                   Quaternion::Euler(Vector3{0, CST->eulerAngles().y, 0}));
    }
    if (Body) {
        Vector3 v = Body->velocity();
        // Removes the speed of the earlier fall, which would otherwise pull the body below the new
        // rail.
        v.y = 0;
        Body->SetVelocity(v);
    }
    // UpdateZ steps sideways per call rather than by elapsed time, so with input accepted these
    // calls do ten frames of lane easing at once.
    for (int i = 0; i < 10; ++i)
        UpdateZ();
}

// ---------------------------------------------------------------- run statistics

void Core_CharacterControllerSc::AddRunDistance(float units) {
    if (!SC) return;
    // Run distance is counted at three per unit of track, so 10 units add 30. Jump and form
    // distances stay in plain units.
    SC->Distance.AddValue(units * 3.0f);
    SC->DistanceFrame += units * 3.0f;
}

void Core_CharacterControllerSc::AddJumpDistance(float units) {
    if (SC) SC->JumpDistance += units;
}

void Core_CharacterControllerSc::AddFormProgress(float units, float seconds) {
    if (!SC) return;
    const bool inForm = ActiveBoostTime > 0;
    // Written before the early return so that the flag also goes back to false when the form ends.
    SC->inForm = inForm;
    if (!inForm) return;
    SC->FormDistance += units;
    SC->FormTime += seconds;
}

void Core_CharacterControllerSc::CountJump() {
    // Called for the first jump only; a double jump is not counted.
    if (SC) ++SC->Jumps;
}

void Core_CharacterControllerSc::MarkTurn() {
    if (SC) SC->isTurn = true;
}

void Core_CharacterControllerSc::MarkBiome(int config) {
    if (!SC) return;
    // Each zone marks itself: mountain 2, lava 3, snow 4.
    if (config == 2) SC->ReachMountain = true;
    if (config == 3) SC->ReachLava = true;
    if (config == 4) SC->ReachSnow = true;
}

void Core_CharacterControllerSc::MarkZTarget(float z) {
    // Records the lane being aimed for, not the position reached so far.
    if (SC) SC->CharacterZPos = z;
}

void Core_CharacterControllerSc::Describe(engine::TypeBuilder& t) {
    // The two base parts register their own members first, so registering this one component
    // covers all three.
    DescribeBoosts(t);
    DescribeDeath(t);
    t.Field("CanDubleJump", &Core_CharacterControllerSc::CanDubleJump);
    t.Field("CanGlide", &Core_CharacterControllerSc::CanGlide);
    t.Field("AutoTurn", &Core_CharacterControllerSc::AutoTurn);
    t.Field("TuningPath", &Core_CharacterControllerSc::TuningPath);
    t.Method("DeactivateSession", &Core_CharacterControllerSc::DeactivateSession);
    t.Method("ResetStatus", &Core_CharacterControllerSc::ResetStatus);
}

REGISTER_COMPONENT(Core_CharacterControllerSc);
