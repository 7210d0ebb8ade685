/*
 * Checks that a challenge and its progress survive being stored and read back by another
 * ChallengeController. One controller builds and writes, a second calls LoadTasks and then
 * DeSerialize, and the two share only the store. LoadTasks comes first because the stored tasks
 * refer to the catalogue by index. Other tests damage a single stored value, or go through
 * AfterInitInstance as a scene start does.
 */
#include "game/challenge/ChallengeController.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/text/Utf.h"
#include "game/utils/SavedKeys.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <gtest/gtest.h>

namespace {

class ChallengeStore : public ScrambledStoreFixture {
  protected:
    void SetUp() override {
        ScrambledStoreFixture::SetUp();
        engine::Random::InitState(5);
    }
    // The pointer belongs to the controller's subTasks, so it is usable only while that controller
    // lives; null means the catalogue has no such condition.
    SubTask* Condition(ChallengeController& cc, SubTask::Type type) {
        for (auto& s : cc.subTasks)
            if (s->type == type) return s.get();
        return nullptr;
    }
    // Keys are kept in encrypted form, so a plain name has to pass through CryptKey, by way of
    // UTF-16 and back, to match the entry.
    void DeleteScrambled(const std::string& key) {
        store_->DeleteKey(engine::ToUtf8(SPlayerPrefs::CryptKey(engine::ToUtf16(key))));
    }
};

} // namespace

TEST_F(ChallengeStore, Difficulty10RoundTripsWithHistoryAndRewardOnlyLevels) {
    ChallengeController a;
    ASSERT_TRUE(a.LoadTasks());
    for (int i = 0; i < 5; ++i)
        a.MakeMainTasks(30); // some history
    auto c = a.BuildNextChallenge(12);
    // Difficulty is two below the level asked for: 12 gives 10 here, as 16 gives 14 and 2 gives 0
    // further down.
    ASSERT_EQ(c->difficulty, 10);
    SubTask* land = Condition(a, SubTask::TYPE_SUB_WHYLE_LOCATION);
    land->value = 3;
    c->tasks[1]->subTask = land;
    // Both fractions are exact in binary, so the round trip can be checked with plain equality.
    c->tasks[0]->counter = 12.5f;
    c->tasks[0]->globTmpCounter = 7.25f;
    c->tasks[2]->isCompleted = true;
    c->isSkiped = {0, 1, 0};
    a.Serrialize();

    ChallengeController b;
    ASSERT_TRUE(b.LoadTasks());
    ASSERT_TRUE(b.DeSerialize());
    auto r = b.challenge();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->difficulty, 10);
    EXPECT_EQ(r->isSkiped, c->isSkiped);
    ASSERT_EQ(r->rewards.size(), c->rewards.size());
    for (std::size_t k = 0; k < r->rewards.size(); ++k) {
        EXPECT_EQ(r->rewards[k].type, c->rewards[k].type);
        EXPECT_EQ(r->rewards[k].value, c->rewards[k].value);
        EXPECT_EQ(r->rewards[k].power, c->rewards[k].power);
    }
    for (int i = 0; i < 3; ++i) {
        const MainTask& x = *c->tasks[i];
        const MainTask& y = *r->tasks[i];
        EXPECT_EQ(y.index(), x.index()) << i;
        EXPECT_EQ(y.type, x.type);
        EXPECT_EQ(y.limmit, x.limmit);
        EXPECT_EQ(y.counter, x.counter);
        EXPECT_EQ(y.globTmpCounter, x.globTmpCounter);
        EXPECT_EQ(y.isPerSession, x.isPerSession);
        EXPECT_EQ(y.isCompleted, x.isCompleted);
        EXPECT_EQ(y.cell, i);
        // The pointers come from two controllers, so only their presence is compared; the
        // assertion also guards the dereferences below.
        ASSERT_EQ(!y.subTask, !x.subTask);
        if (x.subTask) {
            EXPECT_EQ(y.subTask->index, x.subTask->index);
            EXPECT_EQ(y.subTask->value, x.subTask->value);
        }
    }
    ASSERT_EQ(b.prevTasks.size(), a.prevTasks.size());
    for (std::size_t j = 0; j < a.prevTasks.size(); ++j) {
        EXPECT_EQ(b.prevTasks[j].taskType, a.prevTasks[j].taskType);
        EXPECT_EQ(b.prevTasks[j].subType, a.prevTasks[j].subType);
        EXPECT_EQ(b.prevTasks[j].isPerSession, a.prevTasks[j].isPerSession);
    }
    // Difficulties below the stored one come back as challenges without tasks, with as many
    // rewards as the reward table lists for them.
    for (int d = 1; d < 10; ++d) {
        ASSERT_TRUE(b.savedChallenges.count(d)) << d;
        EXPECT_FALSE(b.savedChallenges[d]->HasTasks());
        EXPECT_EQ(b.savedChallenges[d]->rewards.size(), b.rewardInfo[d].size());
    }
    // Asking for the same level returns the restored object itself, so its progress is not
    // replaced by a newly generated challenge.
    EXPECT_EQ(b.BuildNextChallenge(12), r);

    // The next run end folds the run as usual and stores the challenge again.
    ChallengeCheckers::CheckerData frame;
    frame.animalForm = -1;
    frame.location = 1;
    frame.score = 100;
    frame.distance = 100;
    frame.collectSouls = 100;
    frame.jumps = 0;
    b.UpdateChallange(frame, true, 1.0f / 60);
    b.UpdateAndClearData(12);
    ChallengeController again;
    ASSERT_TRUE(again.LoadTasks());
    ASSERT_TRUE(again.DeSerialize());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again.challenge()->tasks[i]->globTmpCounter, r->tasks[i]->globTmpCounter) << i;
}

TEST_F(ChallengeStore, PredefinedTaskIsRebuiltFromItsDefinition) {
    ChallengeController a;
    ASSERT_TRUE(a.LoadTasks());
    auto c = a.BuildNextChallenge(16); // difficulty 14: souls at death + two generated
    c->tasks[0]->globTmpCounter = 4;
    a.Serrialize();
    ChallengeController b;
    ASSERT_TRUE(b.LoadTasks());
    ASSERT_TRUE(b.DeSerialize());
    const MainTask& t = *b.challenge()->tasks[0];
    EXPECT_EQ(t.tname, "SoulWhileDeadMore");
    EXPECT_EQ(t.limmit, 10);
    EXPECT_EQ(t.globTmpCounter, 4);
    EXPECT_EQ(b.challenge()->tasks[1]->index(), c->tasks[1]->index());
}

TEST_F(ChallengeStore, DamagedOrMissingProgressIsDroppedAndAFreshChallengeIsBuilt) {
    // The four cases are a missing limit, a number with a trailing letter, the text NaN, and a
    // task index of 999 that the catalogue does not have. One bad value in a single task is enough
    // to drop the whole challenge.
    for (int damage = 0; damage < 4; ++damage) {
        ChallengeController a;
        ASSERT_TRUE(a.LoadTasks());
        a.BuildNextChallenge(12);
        if (damage == 0) DeleteScrambled("ri_limmit1");
        if (damage == 1) SPlayerPrefs::SetString("ri_counter2", u"12x");
        if (damage == 2) SPlayerPrefs::SetString("ri_globTmp0", u"NaN");
        if (damage == 3) SavedKeys::Write(SavedKeys::RiListID(1), 999);
        // Cleared once the first controller is done, so the warning count below belongs to the
        // second one.
        engine::Log::Clear();

        ChallengeController b;
        ASSERT_TRUE(b.LoadTasks());
        EXPECT_FALSE(b.DeSerialize()) << damage;
        EXPECT_EQ(b.challenge(), nullptr);
        EXPECT_GT(engine::Log::WarningCount(), 0u);
        // The game carries on: the level's challenge is built afresh and replaces the damaged one.
        auto fresh = b.BuildNextChallenge(12);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(b.challenge(), fresh);
        // A third controller reads the store to show that BuildNextChallenge wrote the new
        // challenge by itself; nothing here calls Serrialize.
        ChallengeController c;
        ASSERT_TRUE(c.LoadTasks());
        EXPECT_TRUE(c.DeSerialize()) << damage;
        EXPECT_EQ(c.challenge()->difficulty, 10);
    }
}

TEST_F(ChallengeStore, SceneStartRestoresOnlyWhatWasStored) {
    ChallengeController fresh;
    fresh.AfterInitInstance();
    EXPECT_EQ(fresh.challenge(), nullptr);
    auto first = fresh.BuildNextChallenge(2);
    // Difficulty 0 is a real stored value, so the separate ChallengeSaved flag is checked along
    // with it.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeSaved), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeDiff), 0);
    ChallengeController restarted;
    restarted.AfterInitInstance();
    ASSERT_TRUE(restarted.challenge());
    EXPECT_EQ(restarted.challenge()->tasks[0]->type, MainTask::TASK_TUTOR1);
    EXPECT_EQ(restarted.challenge()->rewards[0].power, 5);
}
