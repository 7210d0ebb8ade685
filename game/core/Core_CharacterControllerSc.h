#pragma once
// The runner: moves its own object (the rail-following point) along the rails of the tile being
// run, hands over from tile to tile, takes corners, and turns the controls' commands into a
// lateral offset, jumps, slides and turns. The visible body ("CharacterSubController") is a
// rigid body that follows sideways and is lifted by jumps under physics.
//
// This is the movement half; speed and boosts (Core_CharacterBoosts) and death and resurrection
// (Core_CharacterDeath) are its bases. What the body, the sound and the effects show of it goes to
// the runner's presentation (RunnerPresenter) as events.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/Core_CharacterDeath.h"

#include <string>
#include <vector>

namespace engine {
class Rigidbody;
}
class Core_ControlsSc;
class CameraPivotSc;
class Core_CameraSc;

class Core_CharacterControllerSc : public Core_CharacterDeath {
  public:
    // Before the statistics and the generator, so they read this frame's movement.
    static constexpr int ExecutionOrder = -5;

    // ---- movement ----
    std::vector<engine::Vector3> RefRails;
    float Movment_Pos = 0;
    bool ATile_AffectPlayerXangle = false, ATile_NoLeftBumpRails = false, ATile_NoRightBumpRails = false;

    // Written by the generator when it builds a corner.
    bool NextCorner = false;
    engine::Vector3 NextCornerPos;
    int NextCornerType = 0; // 1 left only, 2 right only, 3 both ways
    float DistanceToTurn = 0;
    bool NextTurnL = false, NextTurnR = false;

    float CurrentZPos = 0;

    bool JumpSwitch2 = false, DubleJumpSwitch = false;
    bool JumpAgain = false, SlideAgain = false;
    float JumpTime = 0;
    float SlidingTime = 0;
    float CharShadowRot = 0;
    float CharShadowAnim = -1;

    // Development switches.
    bool CanDubleJump = false, CanGlide = false, AutoTurn = false;

    // ---- the body ----
    float BodyDragRun = 0.05f;  // drag while running and after landing
    float BodyDragGlide = 8.0f; // drag while gliding
    float JumpVelocity = 1.75f;
    float DoubleJumpVelocity = 1.1f;
    float SlideClipLength = 0.8f; // the body's slide clip; a slide lasts three quarters of it
    // Tuning file read in Awake (empty: scene values only).
    std::string TuningPath = "Track/Runner";

    // ---- partners, found at start ----
    engine::GameObject* SceneC = nullptr;
    engine::Transform* CST = nullptr; // the body's transform
    engine::Rigidbody* Body = nullptr;
    engine::Transform* CharacterPivot = nullptr; // the body's visual pivot
    Core_ControlsSc* CC = nullptr;
    CameraPivotSc* CamPivotSc = nullptr;
    engine::Transform* CamPivot = nullptr;
    Core_CameraSc* MainCam = nullptr;
    engine::Transform* CharShadow = nullptr;

    Core_CharacterControllerSc() { CurrentBiome = -1; }

    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Routine ActivateSession();
    void DeactivateSession();
    void ResetCharacterPos();
    void ResetTile() { ResetTile(0); }
    void ResetTile(int CornerTile);
    void CornerRailSelection(int Turn);

    void RailStep();
    void UpdateAnimVar();
    void UpdateZ();
    void UpdateJump();
    void UpdateSlide();
    void UpdateTurn();
    void UpdateFallCheck();
    void UpdateShadow();

    // Finds the partners by object name; also called by Start. Safe to call again.
    void FindPartners();

    static void Describe(engine::TypeBuilder& t);

  protected:
    // Death and resurrection reach the body, the camera and the rails through these.
    void SetBodyVelocity(const engine::Vector3& v) override;
    void CameraShake(float strength) override;
    void CameraForceChange() override;
    void ResetToOrigin() override;
    void StartRunAgain() override;
    void PlaceOnRebuiltTrack() override;
    void StartSlowMoFx() override;

  private:
    void LoadTuning();
    void AddRunDistance(float units);
    void AddJumpDistance(float units);
    void AddFormProgress(float units, float seconds);
    void CountJump();
    void MarkTurn();
    void MarkBiome(int config);
    void MarkZTarget(float z);
    // How long a slide started now lasts: a slide started while the last one still plays is
    // shorter, as its clip is picked up midway.
    float SlideLength();
    float BodyVerticalVelocity() const;
    void SetBodyDrag(float d);

    bool slidePlaying_ = false;
    float laneTarget_ = 0;
};
