/*
 * Estimates a run by stepping time forward in slices of 0.01 seconds until the target distance or
 * the step limit is reached. Update reacts to two switches: one copies the live tuning values into
 * the inputs, the other runs Calculate, which fills the Result fields that Report then reads.
 * Report does no calculation itself, so Calculate has to run first.
 */
#include "game/pause/CalculatorSc.h"

#include "engine/core/Log.h"
#include "engine/data/TuningFile.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/Core_CharacterControllerSc.h"

#include "game/utils/SceneNames.h"
#include <nlohmann/json.hpp>

#include <cmath>

REGISTER_COMPONENT(CalculatorSc);

namespace {
// About 28 hours of run: an input that never reaches the distance (no speed) stops here.
constexpr long kMaxSteps = 10'000'000;
} // namespace

// SpeedIncreaseFactor is not bound here; CopyCurrentStats takes it from the runner.
void CalculatorSc::Describe(engine::TypeBuilder& t) {
    t.Field("Const_ScoreMulti", &CalculatorSc::Const_ScoreMulti);
    t.Field("Const_CornerRate", &CalculatorSc::Const_CornerRate);
    t.Field("Const_CoinSpwn", &CalculatorSc::Const_CoinSpwn);
    t.Field("Target_Distance", &CalculatorSc::Target_Distance);
    t.Field("Input_StartSpeed", &CalculatorSc::Input_StartSpeed);
    t.Field("Input_CoinRate", &CalculatorSc::Input_CoinRate);
    t.Field("Input_CoinToBoostRate", &CalculatorSc::Input_CoinToBoostRate);
    t.Field("GetCurrentStats", &CalculatorSc::GetCurrentStats);
    t.Field("GetCalculation", &CalculatorSc::GetCalculation);
}

// Copying comes first, so with both switches set in one frame the estimate uses the fresh inputs.
// Each switch resets itself and acts once.
void CalculatorSc::Update() {
    if (GetCurrentStats) {
        GetCurrentStats = false;
        CopyCurrentStats();
    }
    if (GetCalculation) {
        GetCalculation = false;
        Calculate();
    }
}

// A false result can still mean a partial copy: whichever component was found has already supplied
// its inputs.
bool CalculatorSc::CopyCurrentStats() {
    auto* runner =
        engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    auto* coins = engine::GameObject::FindComponent<Core_CoinControlSc>(SceneNames::CoinControl);
    if (runner) {
        Input_StartSpeed = runner->StartRunSpeed();
        Input_CoinToBoostRate = runner->SoulToBoostRate;
        SpeedIncreaseFactor = runner->SpeedIncreaseFactor;
    }
    if (coins) Input_CoinRate = coins->CoinSpwnRate;
    return runner && coins;
}

void CalculatorSc::Calculate() {
    float time = 0, speed = Input_StartSpeed, distance = 0;
    float nextCoin = Input_CoinRate, nextCorner = Const_CornerRate;
    long souls = 0;
    int meters = 0;
    // The step limit ends runs that make no progress; a target of zero or less skips the loop and
    // leaves the starting values as results.
    for (long step = 0; distance < Target_Distance && step < kMaxSteps; ++step) {
        time += Step;
        // Souls gained in this step count towards meters only from the next one.
        const long soulsBefore = souls;
        if (time >= nextCoin) {
            souls += Const_CoinSpwn;
            nextCoin += Input_CoinRate;
        }
        // Adds at most one meter per step, each at a further 100 points. At 0.6 points per soul,
        // 170 souls give 102 and the first meter; the second needs more than 200.
        if (Input_CoinToBoostRate * soulsBefore > 100.0f * (meters + 1)) ++meters;
        // A speed of 2.75 covers 8.25 units per second. A corner's speed gain below takes effect
        // from the next step.
        distance += speed * 3 * Step;
        if (time >= nextCorner) {
            speed += SpeedIncreaseFactor.Evaluate(speed);
            nextCorner += Const_CornerRate;
        }
    }
    Result_Time = time;
    Result_Speed = speed;
    Result_Distance = distance;
    Result_TotalCoins = static_cast<int>(souls);
    Result_TotalBoost = static_cast<int>(Input_CoinToBoostRate * souls);
    Result_TotalBoostCount = meters;
    // A distance of 1000 with 150 souls gives 500 + 750 = 1250 before the multiplier.
    Result_TotalScore = static_cast<int>(std::floor((distance * 0.5 + souls * 5.0) * Const_ScoreMulti));
}

nlohmann::json CalculatorSc::Report() const {
    return {{"settings",
             {{"Const_ScoreMulti", Const_ScoreMulti},
              {"Const_CornerRate", Const_CornerRate},
              {"Const_CoinSpwn", Const_CoinSpwn},
              {"Target_Distance", Target_Distance}}},
            {"inputs",
             {{"Input_StartSpeed", Input_StartSpeed},
              {"Input_CoinRate", Input_CoinRate},
              {"Input_CoinToBoostRate", Input_CoinToBoostRate}}},
            {"results",
             {{"Result_Time", Result_Time},
              {"Result_Speed", Result_Speed},
              {"Result_TotalCoins", Result_TotalCoins},
              {"Result_TotalBoost", Result_TotalBoost},
              {"Result_TotalBoostCount", Result_TotalBoostCount},
              {"Result_TotalScore", Result_TotalScore},
              {"reached", Result_Distance >= Target_Distance}}}};
}

bool CalculatorSc::LoadSettings(const std::string& resourcePath) {
    const engine::TuningFile file(resourcePath);
    if (!file.loaded()) return false;
    // The two whole-number settings pass through floats that start at their current values;
    // converting back drops any fraction, so 2.7 becomes 2.
    float multi = static_cast<float>(Const_ScoreMulti), spawn = static_cast<float>(Const_CoinSpwn);
    file.Read("Const_ScoreMulti", multi);
    file.Read("Const_CornerRate", Const_CornerRate);
    file.Read("Const_CoinSpwn", spawn);
    file.Read("Target_Distance", Target_Distance);
    Const_ScoreMulti = static_cast<int>(multi);
    Const_CoinSpwn = static_cast<int>(spawn);
    return true;
}
