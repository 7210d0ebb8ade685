#pragma once
// A balancing tool: estimates a run that reaches a target distance from the tuning values (start
// speed, seconds between soul groups and corners, souls per group, meter points per soul and the
// speed gained at each corner). Set GetCurrentStats to copy the inputs from the game's runner and
// soul control, GetCalculation to run the estimate; `veldaro --calculate` prints it as JSON.
#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

#include <nlohmann/json_fwd.hpp>

class CalculatorSc : public engine::Behaviour {
  public:
    static constexpr float Step = 0.01f;

    // Settings.
    int Const_ScoreMulti = 1;
    float Const_CornerRate = 10;
    int Const_CoinSpwn = 10;
    float Target_Distance = 1000;
    // Inputs.
    float Input_StartSpeed = 2.75f;
    float Input_CoinRate = 8;
    float Input_CoinToBoostRate = 0.6f;
    engine::AnimationCurve SpeedIncreaseFactor; // from the runner: speed added at a corner, by speed
    bool GetCurrentStats = false;
    bool GetCalculation = false;

    // Results.
    float Result_Time = 0;
    float Result_Speed = 0;
    int Result_TotalCoins = 0;
    int Result_TotalBoost = 0;
    int Result_TotalBoostCount = 0;
    int Result_TotalScore = 0;
    float Result_Distance = 0;

    void Update() override;
    // Copies the inputs from "CharacterController" and "CoinControl"; false when either is missing.
    bool CopyCurrentStats();
    void Calculate();
    // The settings, inputs and results.
    nlohmann::json Report() const;
    // The settings from a content file ("Tools/Calculator"); false, logged, when it is unusable.
    bool LoadSettings(const std::string& resourcePath);

    static void Describe(engine::TypeBuilder& t);
};
