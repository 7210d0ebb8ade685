#pragma once
// One finished run as the program's report shows it: what the run earned and met, what was paid
// for it, and the saved totals after its fold. Built once at the end of the run from the
// statistics and from snapshots of the partners' lifetime counters (nothing is counted per frame).
#include "game/death/TriggerType.h"

#include <array>

#include <nlohmann/json.hpp>

struct RunCounters {
    static constexpr int PickUpKinds = 5; // magnet, shield, super run, boost bonus, gem

    int shards = 0;
    std::array<int, PickUpKinds> pickUps{};
    int formsStarted = 0;
    int morphs = 0;     // dissolves into the beast form the body played
    int morphsBack = 0; // and back
    int golemShows = 0;
    int golemKills = 0;
    std::array<int, TriggerTypeCount> deaths{};
    int resurrections = 0;

    // The lifetime counters of the scene's soul control, pick-up, runner, body and golem (0 for a
    // missing one).
    static RunCounters Read();
    RunCounters Since(const RunCounters& start) const;
};

struct RunRecord {
    int score = 0;
    int souls = 0;
    int distance = 0;
    RunCounters counts;
    int soulsPaid = 0; // spent since the previous run's fold (run-start purchases, resurrections)
    int gemsPaid = 0;
    int savedSouls = 0; // "Player_Souls" and "Player_Gems" read back after the fold
    int savedGems = 0;
};

// The record as the program's report writes it.
nlohmann::json RunRecordJson(const RunRecord& r);
