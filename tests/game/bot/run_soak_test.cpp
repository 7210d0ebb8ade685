/*
 * Plays a row of runs with one bot, 12 unless the environment asks for another number, and checks
 * after each that the saved souls and gems equal the starting amounts plus the bot's income less
 * what it paid. Sums kept over the runs must show at the end that six obstacle types were met and
 * that forms were started.
 */
#include "tests/support/RunSoakBot.h"

#include "engine/math/Random.h"

#include <cstdlib>
#include <iostream>

namespace {

class RunSoak : public RunSceneFixture {};

int SoakRuns() {
    // 500 by hand: VELDARO_SOAK_RUNS=500 veldaro_tests --gtest_filter=RunSoak.*
    if (const char* env = std::getenv("VELDARO_SOAK_RUNS")) return std::max(1, std::atoi(env));
    return 12;
}

} // namespace

TEST_F(RunSoak, BotRunsKeepTheTotalsAndMeetEveryObstacleType) {
    engine::Random::InitState(2026);
    for (int k = 0; k < 4; ++k)
        bd->PickUpData[k].CurrentLevel = 1;
    runner->ActiveBoostPowers = {BoostPower::SoulBonus, BoostPower::MagnetBoost, BoostPower::None,
                                 BoostPower::None};
    // These starting amounts come back as the 20 and 100 in the checks below.
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(20));
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(100));
    RunSoakBot bot(engine, ssc, coins, pickUp, runner, gui, ressBtn, skipBtn, player);
    engine::Log::Clear();
    const int runs = SoakRuns();
    const bool verbose = std::getenv("VELDARO_SOAK_RUNS") != nullptr;
    int forms = 0, resurrections = 0, pickUps = 0;
    std::array<int, TriggerTypeCount> deaths{};
    for (int i = 0; i < runs; ++i) {
        const SoakRunReport r = bot.PlayRun();
        forms += r.formsStarted;
        resurrections += r.resurrections;
        for (int n : r.pickUps)
            pickUps += n;
        for (int t = 0; t < TriggerTypeCount; ++t)
            deaths[t] += r.deathsByType[t];
        if (verbose) std::cout << "run " << i + 1 << ": " << r.ToText() << "\n";
        // soulsEarned counts over the whole soak, not per run, so 30 souls earned by now must give
        // 130. An assertion stops at the first run that is off, since later ones would carry the
        // same error.
        ASSERT_EQ(r.savedSouls, 100 + bot.soulsEarned) << "run " << i;
        ASSERT_EQ(r.savedGems, 20 + bot.gemsPicked - bot.gemsPaid) << "run " << i;
    }
    if (verbose) {
        std::cout << "runs " << runs << " forms " << forms << " resurrections " << resurrections
                  << " pickups " << pickUps << " deaths";
        for (int t = 0; t < TriggerTypeCount; ++t)
            std::cout << ' ' << TriggerTypeName(t) << '=' << deaths[t];
        std::cout << "\n";
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    for (TriggerType t : {TriggerType::Crush, TriggerType::HardCrush, TriggerType::Fall, TriggerType::Slip,
                          TriggerType::Slide, TriggerType::SlideThrow})
        EXPECT_GT(bot.met[static_cast<int>(t)], 0) << TriggerTypeName(static_cast<int>(t));
    EXPECT_GT(forms, 0) << "a collecting bot fills the meter";
    EXPECT_GT(bot.soulsEarned, 0);
}
