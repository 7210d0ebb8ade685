#pragma once
// The speed-and-boost half of the runner controller: start speed, the speed gained at corners, the
// boost meter and the beast form with its equipped powers, and the shield, magnet and super-run
// timers that pick-ups and the form share. Core_CharacterControllerSc derives from it; the
// movement half writes the shared run state (Dead, sliding, jumping, the biome) that the timers
// and the task tracking read.
#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "game/collectibles/BoostPower.h"

#include <array>

class Core_SesStatControlSc;
class Core_BoostDataSc;
class Core_LevelControlSc;
class Core_CharacteReaderSc;
class RunnerPresentation;
class RunnerPresenter;

class Core_CharacterBoosts : public engine::Behaviour {
  public:
    static constexpr float FullMeter = 100;
    static constexpr float MorphInvulnerability = 2;

    // Speed.
    float RunSpeed = 0;
    float DefaultStartRunSpeed = 2.75f;
    float FirstLevelsStartRunSpeed = 2.25f;
    engine::AnimationCurve SpeedIncreaseFactor; // speed added at a corner, by current speed
    engine::AnimationCurve SpeedSlowmoDecrease; // speed removed per unit of speed drop, by current speed
    float SoulToBoostRate = 0.6f;               // meter points per soul

    // Meter and form.
    float Boost = 0;
    std::array<BoostPower, 4> ActiveBoostPowers{BoostPower::None, BoostPower::None, BoostPower::None,
                                                BoostPower::None};
    int ActiveBoostLevel = 0;
    float ActiveBoostTime = 0;
    float ActiveBoostStartTime = 0;
    bool CanMorf = true;

    // Timers.
    float Boost_Shield = 0;
    float Boost_Magnet = 0;
    float Boost_InviRun = 0;
    float Boost_InviRunSpeed = 5;
    float Boost_OriginSpeed = 0;
    float Boost_InviStatus = 0;
    int Boost_BoostRecharge = 0;
    int Boost_SoulBonus = 0;
    int Boost_ScoreBonus = 0;
    float soulBonusTimeFracture = 0.5f;
    float scoreBonusTimeFracture = 0.5f;
    int soulBonusPower = 6;
    int scoreBonusPower = 30;
    float soulBonusTimer = 0;
    float scoreBonusTimer = 0;

    // Run state shared with the movement half.
    bool Dead = true;
    bool SlideSwitch = false; // sliding
    bool JumpSwitch = false;  // in a jump
    bool SlipStatus = false;  // stumbling, the golem close behind
    int CurrentBiome = 1;
    int ActiveCharacter = 0;             // roster index of the running character, from the character reader
    Core_CharacteReaderSc* CR = nullptr; // on "CharacterReader", looked up on first use

    // Partners (found on first use by name when not set).
    Core_SesStatControlSc* SC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_LevelControlSc* LC = nullptr;
    // The presentation hub on the runner's body ("CharacterSubController").
    RunnerPresentation* Presentation = nullptr;

    // What the form and the pick-ups started, for the headless report.
    int FormsStarted = 0;

    float StartRunSpeed();
    void IncreaseSpeed();
    void CoinPickUp(int CoinLevel);
    void ActivateBoost();
    void Boost_AddShield(float AddValue);
    void Boost_AddMagnet(float AddValue);
    void Boost_AddInviRun(float AddValue);
    void Boost_AddSoulBonus(int AddValue);
    void Boost_AddScoreBonus(int AddValue);
    void Boost_AddBoostRecharge(float AddValue);
    void Boost_SpeedDrop(float AddValue);
    void Process_SoulBonus();
    void Process_ScoreBonus();
    void Process_ShieldBoost();
    void Process_MagnetdBoost();
    void Process_InviRunBoost();
    void Process_BoostRecharge();
    void Process_SpeedDrop();
    // Per-frame timers; dt is the frame's game time.
    void UpdateBoost(float dt);
    void EndBoost() { Boost = 0; }
    void SendTaskTrackerData();
    // Every boost timer back to 0 (at death and at the end of a run).
    void ResetBoostTimers();
    // The debug key F (checked by the runner every frame): morphs at once, or ends a running form.
    // Keys 1 to 3 and C reach the runner from the controls by message.
    void MorphShortcut(bool keyF);

    // The run camera's slow motion of the speed drop; the camera sets it when it exists.
    virtual void StartSlowMoFx() {}

    static void DescribeBoosts(engine::TypeBuilder& t);

  protected:
    void FindBoostPartners();
    // Where presentation events go: the body's hub, or the null presenter while there is no body.
    RunnerPresenter& Show();
    float UniversalLength() const;
    float DiamondBonus() const;
};
