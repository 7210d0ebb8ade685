// The per-run record of the report: what one run earned, met and paid, and the totals after it.
#include "game/stats/RunRecord.h"

#include "tests/support/RunSceneFixture.h"

namespace {

class RunRecordTest : public RunSceneFixture {};

TEST_F(RunRecordTest, EachRunRecordsOnlyItsOwnFiguresAndTheTotalsReadBackAfterTheFold) {
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(100));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(5));
    ssc->UpdateCurrentStats();
    // Lifetime counters from earlier runs.
    runner->DeathsByType[static_cast<int>(TriggerType::Crush)] = 2;
    runner->FormsStarted = 4;
    runner->Resurrections = 1;
    pickUp->Collected[4] = 3;
    coins->ShardsCollected = 1;
    ssc->Pay(10, 1); // the run's boosts, bought before it starts

    StartRun();
    ++runner->DeathsByType[static_cast<int>(TriggerType::Crush)];
    ++runner->DeathsByType[static_cast<int>(TriggerType::Fall)];
    ++runner->FormsStarted;
    ++runner->Resurrections;
    pickUp->Collected[4] += 2; // two gems, in the total at once
    ssc->Cur_Gems.AddValue(2);
    ++pickUp->Collected[0];
    ++coins->ShardsCollected;
    ssc->Pay(0, 1); // a resurrection
    ssc->Souls.SetValue(30);
    GameInfo::SessionInProgress = false;
    ssc->ProcessSessionStats();

    ASSERT_EQ(ssc->RunHistory.size(), 1u);
    const RunRecord r = ssc->RunHistory[0]; // a copy: the next run appends to the history
    EXPECT_EQ(r.souls, 30);
    std::array<int, TriggerTypeCount> deaths{};
    deaths[static_cast<int>(TriggerType::Crush)] = 1;
    deaths[static_cast<int>(TriggerType::Fall)] = 1;
    EXPECT_EQ(r.counts.deaths, deaths);
    EXPECT_EQ(r.counts.formsStarted, 1);
    EXPECT_EQ(r.counts.resurrections, 1);
    EXPECT_EQ(r.counts.pickUps, (std::array<int, RunCounters::PickUpKinds>{1, 0, 0, 0, 2}));
    EXPECT_EQ(r.counts.shards, 1);
    EXPECT_EQ(r.soulsPaid, 10);
    EXPECT_EQ(r.gemsPaid, 2);
    EXPECT_EQ(r.savedSouls, 100 - 10 + 30);
    EXPECT_EQ(r.savedGems, 5 - 1 + 2 - 1);

    // A run in which nothing happens records nothing, and what was paid is not counted twice.
    StartRun();
    GameInfo::SessionInProgress = false;
    ssc->ProcessSessionStats();
    ASSERT_EQ(ssc->RunHistory.size(), 2u);
    const RunRecord& quiet = ssc->RunHistory[1];
    EXPECT_EQ(quiet.counts.deaths, (std::array<int, TriggerTypeCount>{}));
    EXPECT_EQ(quiet.counts.formsStarted + quiet.counts.resurrections + quiet.counts.shards, 0);
    EXPECT_EQ(quiet.soulsPaid + quiet.gemsPaid, 0);
    EXPECT_EQ(quiet.savedSouls, r.savedSouls);
    EXPECT_EQ(quiet.savedGems, r.savedGems);
}

} // namespace
