#pragma once
// The death-and-resurrection half of the runner controller: every way the runner fails ends in
// Death(type), which lets the shield or the invulnerability absorb the hit, turns some hits into a
// stumble, and otherwise kills the runner and opens the resurrection screen. Resurrect() puts the
// runner back on a rebuilt track with a 4-second grace.
//
// What is shown and played (the body's crash, the golem, the sounds) goes to the runner's
// presentation (RunnerPresenter); the camera and movement calls are virtual hooks that the movement
// half fills in.
#include "engine/curve/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "game/core/Core_CharacterBoosts.h"
#include "game/core/RunnerPresenter.h"
#include "game/death/TriggerType.h"

#include <array>

class Menu_GuiRessurectSc;
class Core_TutorialControlSc;
class Core_CoinControlSc;
class Core_PickUpMasterSc;
class Core_GeneratorSc;

class Core_CharacterDeath : public Core_CharacterBoosts {
  public:
    static constexpr float ResurrectionGrace = 4;
    static constexpr float BorderBumpPause = 0.15f;
    static constexpr float CrashShake = 0.4f;

    bool Immortal = false;
    float SlipTimer = 0;
    float SlipActiveTime = 2.5f;
    int ZOverride = 0; // 1 pushed to the left border, 2 to the right
    bool DropSpeed = false;
    float DropSpeedTime = 0;
    float DropSpeedOrigin = 0;
    engine::AnimationCurve DeathCrushSpeedAnim; // share of the speed kept, by seconds since the crash
    bool acceptInput = false;
    bool RessRoads = false;
    int screenShotDeathType = -1; // what the share window says killed the runner

    Menu_GuiRessurectSc* GuiRess = nullptr;
    Core_TutorialControlSc* TC = nullptr;
    Core_CoinControlSc* CoinC = nullptr;
    Core_PickUpMasterSc* pickUpM = nullptr;
    Core_GeneratorSc* Gen = nullptr;

    // Deaths by type and resurrections, for the headless report.
    std::array<int, TriggerTypeCount> DeathsByType{};
    int Resurrections = 0;

    engine::Routine Death(int type);
    engine::Routine Resurrect();
    // The boost timers back to 0 (at death, resurrection and the end of a run).
    void ResetStatus();
    // Per frame: the stumble ends at SlipTimer; the crash deceleration follows its curve.
    void UpdateSlip();
    void UpdateDropSpeed();

    // Speed curves, meter rate, stumble length and crash curve from "Collectibles/Tuning".
    void LoadRunnerTuning();

    static void DescribeDeath(engine::TypeBuilder& t);

  protected:
    // Camera and movement hooks.
    virtual void SetBodyVelocity(const engine::Vector3&) {}
    virtual void CameraShake(float) {}
    // Movement: back to the origin, the run restarted, the runner on the second tile's rail.
    virtual void ResetToOrigin() {}
    virtual void StartRunAgain() {
        Boost = 0;
        acceptInput = true;
        RunSpeed = StartRunSpeed();
        DropSpeed = false;
        Dead = false;
    }
    virtual void PlaceOnRebuiltTrack() {}
    virtual void CameraForceChange() {}

    void FindDeathPartners();

  private:
    void StartCrashDeceleration();
    void KillWithCrush();
    void Crush(CrushKind kind);
};
