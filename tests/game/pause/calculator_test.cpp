// The balancing estimate: souls, meters, score and speed over a simulated run.
#include <gtest/gtest.h>

#include "engine/curve/AnimationCurve.h"
#include "game/pause/CalculatorSc.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace {
void Flat(CalculatorSc& c, float speed, float coinRate, int perGroup, float target) {
    c.Input_StartSpeed = speed;
    c.Input_CoinRate = coinRate;
    c.Const_CoinSpwn = perGroup;
    c.Target_Distance = target;
    c.Const_CornerRate = 1e9f; // no corners
    c.Input_CoinToBoostRate = 1;
}
} // namespace

TEST(Calculator, AConstantSpeedRunCountsItsSoulGroupsMetersAndScore) {
    // 3 m per second of speed: 300 m at speed 1 take 100 s, a group of 10 every 10 s.
    CalculatorSc c;
    Flat(c, 1, 10, 10, 300);
    c.Calculate();
    EXPECT_NEAR(c.Result_Time, 100, 0.02f);
    EXPECT_EQ(c.Result_TotalCoins, 100);
    EXPECT_EQ(c.Result_TotalBoost, 100);
    EXPECT_EQ(c.Result_TotalBoostCount, 0) << "a meter needs more than 100 points";
    EXPECT_EQ(c.Result_TotalScore, static_cast<int>((c.Result_Distance * 0.5 + 100 * 5)));
    EXPECT_FLOAT_EQ(c.Result_Speed, 1);
}

TEST(Calculator, CornersAddTheRunnersSpeedGainAndTheMultiplierScalesTheScore) {
    CalculatorSc c;
    Flat(c, 1, 1e9f, 0, 60);
    c.Const_CornerRate = 5;
    c.Const_ScoreMulti = 2;
    c.SpeedIncreaseFactor = engine::AnimationCurve({engine::Keyframe(0, 1), engine::Keyframe(10, 1)});
    c.Calculate();
    // Speed 1 for 5 s (15 m), 2 for 5 s (30 m), then 3: 60 m at 11.67 s.
    EXPECT_NEAR(c.Result_Time, 11.67f, 0.02f);
    EXPECT_FLOAT_EQ(c.Result_Speed, 3);
    EXPECT_EQ(c.Result_TotalScore, static_cast<int>(std::floor(c.Result_Distance * 0.5 * 2)));
}

TEST(Calculator, ARunWithoutSpeedStopsAndSaysItNeverArrived) {
    CalculatorSc c;
    Flat(c, 0, 10, 10, 100);
    c.Calculate();
    EXPECT_FALSE(c.Report()["results"]["reached"].get<bool>());
}
