/*
 * Checks how finished objectives become a higher level and how the level becomes upgrades. The
 * challenge controller measures the objectives, the tracker's UpdateProgress stores which are
 * done, and once all three are, the level rises, its gems are paid and the next challenge is taken
 * up. UpdatePlayerStatus works out the upgrades by replaying the rewards earned so far. All of
 * this meets in the saved keys, so tests write a level there and build new controllers over the
 * same store to play a restart. NextLevelFix allows one rise per run and must be cleared before
 * the next.
 */
#include "game/challenge/ChallengeController.h"
#include "game/progression/Converter.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/services/Notification.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "tests/support/AnalyticsLines.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "tests/support/ScrambledStoreFixture.h"

#include "game/utils/SceneNames.h"
#include <gtest/gtest.h>

#include <map>

namespace {

class Levels : public ScrambledStoreFixture {
  protected:
    void SetUp() override {
        ScrambledStoreFixture::SetUp();
        // Static state outlives a test's objects, so it is reset before the controller is
        // initialised. The fixed seed makes random draws repeat from run to run.
        ChallengeController::ResetAfterQuit();
        Notification::ResetAfterQuit();
        engine::Random::InitState(3);
        cc.AfterInitInstance();
        for (auto& row : pickUps.PickUpData)
            row.CurrentLevel = 7; // stale levels the replay must reset
        engine::GameObject* sceneControl = engine.scene().CreateGameObject(SceneNames::SceneControl);
        lc = sceneControl->AddComponent<Core_LevelControlSc>();
        sceneControl->AddComponent<Core_SesStatControlSc>(); // its LevelUpClear runs at a level-up
        ot = engine.scene()
                 .CreateGameObject(SceneNames::ObjectivesTracker)
                 ->AddComponent<Core_ObjectiveTrackerSc>();
        lc->Challenges = &cc;
        lc->BoostData = &pickUps;
        analytics = testsupport::AddAnalytics(engine.scene());
        ot->Challenges = &cc; // the level control is found on "SceneControl"
    }
    int PickUpLevel(PickUpType t) { return pickUps.GetPickUpData(t).CurrentLevel; }
    void SetLevel(int level) { SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level)); }
    int Gems() { return SavedKeys::Read(SavedKeys::PlayerGems).GetValue(); }
    // Completes objective i of the current level in the run's measurement.
    void Complete(int i) {
        // Brings the counter to its limit, then lets one update with an empty measurement and no
        // elapsed time mark the objective as done. The tests call UpdateProgress afterwards to act
        // on it.
        auto t = ot->GetCurrentObjective(i);
        ASSERT_TRUE(t);
        t->globTmpCounter = t->limmit;
        t->isPerSession = false;
        ChallengeCheckers::CheckerData frame;
        cc.UpdateChallange(frame, false, 0);
    }

    engine::Engine engine;
    ChallengeController cc;
    Core_BoostDataSc pickUps;
    Core_LevelControlSc* lc = nullptr;
    AnalyticsSc* analytics = nullptr;
    Core_ObjectiveTrackerSc* ot = nullptr;
};

} // namespace

TEST_F(Levels, FreshInstallIsLevelOneWithTheTutorialObjectivesAndNoUpgrades) {
    EXPECT_EQ(lc->PlayerLevel(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ot->GetCurrentObjective(i)->type, MainTask::TASK_TUTOR1 + i);
    lc->UpdatePlayerStatus();
    EXPECT_EQ(lc->Boostlevel, 1);
    EXPECT_EQ(lc->Multiplier, 0);
    EXPECT_EQ(lc->CoinLevel, 0);
    for (const auto& row : pickUps.PickUpData)
        EXPECT_EQ(row.CurrentLevel, 0);
}

TEST_F(Levels, StoredZeroLevelReadsAsOneAndIsWrittenBack) {
    SetLevel(0);
    // Reading repairs the store: the getter turns a stored 0 into 1 and writes it, so it is not
    // free of side effects.
    EXPECT_EQ(lc->PlayerLevel(), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 1);
}

TEST_F(Levels, LevelNineReplaysTheRewardsOfEntriesZeroToSeven) {
    // Reaching level L earns entry L - 2, so level 9 has earned entries 0 to 7. Boostlevel counts
    // from 1 and the others from 0: a Boostlevel of 4 means three steps up.
    SetLevel(9);
    lc->UpdatePlayerStatus();
    EXPECT_EQ(lc->Boostlevel, 4);
    EXPECT_EQ(lc->Multiplier, 3);
    EXPECT_EQ(lc->CoinLevel, 1);
    EXPECT_EQ(PickUpLevel(PickUpType::Magnet), 1);
    EXPECT_EQ(PickUpLevel(PickUpType::Shield), 1);
    EXPECT_EQ(PickUpLevel(PickUpType::SuperRun), 1);
    EXPECT_EQ(PickUpLevel(PickUpType::BoostBonus), 2);
    EXPECT_EQ(pickUps.GetMultiplierData().CurrentLevel, 3);
    EXPECT_EQ(pickUps.GetCoinLevelData().CurrentLevel, 1);
    EXPECT_EQ(pickUps.GetGemRewardData().CurrentLevel, 0);
    lc->UpdateLevel(); // the replay starts over, it does not add up
    EXPECT_EQ(lc->Boostlevel, 4);
    EXPECT_EQ(PickUpLevel(PickUpType::BoostBonus), 2);
}

TEST_F(Levels, TwoObjectivesDoNotRaiseTheLevelAndKeepTheirProgress) {
    Complete(0);
    Complete(2);
    ot->UpdateProgress();
    EXPECT_EQ(lc->PlayerLevel(), 1);
    // The saved keys count objectives from 1, the tracker from 0: index 2 is Obj(3).
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Obj(1)), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Obj(2)), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Obj(3)), 1);
    EXPECT_TRUE(ot->GetObjectiveStatus(0));
    EXPECT_TRUE(ot->GetObjectiveStatus(2));
    EXPECT_FALSE(ot->GetObjectiveStatus(1));
    EXPECT_TRUE(testsupport::AnalyticsLines(*analytics).empty());
}

TEST_F(Levels, AllThreeRaiseTheLevelOncePerRunAndPayItsGems) {
    for (int i = 0; i < 3; ++i)
        Complete(i);
    // Set to 1 beforehand so that the zeros read afterwards come from the level-up and not from a
    // missing key.
    SavedKeys::Write(SavedKeys::GemBoosterPOPAfter, 1);
    SavedKeys::Write(SavedKeys::ObjMagmaRitual, 1);
    ot->UpdateProgress();
    EXPECT_EQ(lc->PlayerLevel(), 2);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(testsupport::AnalyticsLines(*analytics),
              (std::vector<std::string>{"GemsOperation Gems=5 Placement=LevelReward Type=Recieve",
                                        "LevelUp level=2"}));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GemBoosterPOPAfter), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ObjMagmaRitual), 0); // the statistics' LevelUpClear
    // The marks now stand for the new level's objectives; left in place, the old ones would make
    // those look finished at once.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Obj(1)), 0);
    // The next objectives are the challenge of difficulty 1, stored, with nothing done yet.
    EXPECT_EQ(cc.challenge()->difficulty, 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeDiff), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ot->GetObjectiveStatus(i));

    // Even if the same run met the next objectives too, the level rises only once.
    for (int i = 0; i < 3; ++i)
        Complete(i);
    ot->UpdateProgress();
    EXPECT_EQ(lc->PlayerLevel(), 2);
    EXPECT_EQ(Gems(), 5);
    // Next run: the flag is cleared at run start and the level can rise again.
    lc->NextLevelFix = false;
    for (int i = 0; i < 3; ++i)
        Complete(i);
    ot->UpdateProgress();
    EXPECT_EQ(lc->PlayerLevel(), 3);
}

TEST_F(Levels, GemRewardsAtLevelsTwentyEightAndTwentyNine) {
    SetLevel(26); // reaching 27: reward entry 25, a multiplier
    // NextLevel is called directly, without objectives, so the flag has to be cleared by hand
    // between the steps. The total is 0 at levels 27 and 28 and 1 at 29: the single gem comes from
    // entry 27.
    lc->NextLevel();
    EXPECT_EQ(Gems(), 0);
    lc->NextLevelFix = false;
    lc->NextLevel(); // reaching 28: difficulty 26, even
    EXPECT_EQ(lc->PlayerLevel(), 28);
    EXPECT_EQ(Gems(), 0);
    lc->NextLevelFix = false;
    lc->NextLevel(); // reaching 29: difficulty 27, odd
    EXPECT_EQ(lc->PlayerLevel(), 29);
    EXPECT_EQ(Gems(), 1);
}

// In a RewardInfo the second number picks the pick-up (3 gives SuperRun) and the third is the
// power, which for gems is the amount (5). REWARD_END falls to Multiplier.
TEST(LevelRewards, ConverterMapsEveryTypeAndReadsGemsFromThePower) {
    struct Case {
        RewardInfo r;
        LevelRewardObject::ObjectType type;
    } cases[] = {
        {{RewardInfo::REWARD_BoostLevel, 1, 1}, LevelRewardObject::ObjectType::BoostLevel},
        {{RewardInfo::REWARD_PickUp, 3, 1}, LevelRewardObject::ObjectType::PickUp},
        {{RewardInfo::REWARD_Multiplier, 1, 1}, LevelRewardObject::ObjectType::Multiplier},
        {{RewardInfo::REWARD_CollectedSoulValue, 1, 1}, LevelRewardObject::ObjectType::CollectedSoulValue},
        {{RewardInfo::REWARD_Gems, 1, 5}, LevelRewardObject::ObjectType::Gems},
        {{RewardInfo::REWARD_END, 1, 1}, LevelRewardObject::ObjectType::Multiplier},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Converter::RewardToLvlRewardObject(c.r)->Type(), c.type);
    // The cast is valid only because entry 1 converts to a pick-up, which the loop above has
    // checked; the same goes for the gems in entry 4.
    EXPECT_EQ(static_cast<LevelRewardPickUp&>(*Converter::RewardToLvlRewardObject(cases[1].r)).mPickupType,
              PickUpType::SuperRun);
    EXPECT_EQ(static_cast<LevelRewardGems&>(*Converter::RewardToLvlRewardObject(cases[4].r)).mValue, 5);

    Challenge c(3, {{RewardInfo::REWARD_PickUp, 2, 1}, {RewardInfo::REWARD_Gems, 1, 2}});
    LevelData data = Converter::ChallengeToLevelData(c);
    ASSERT_EQ(data.LevelReward.size(), 2u);
    EXPECT_EQ(data.LevelChallange, nullptr);
    EXPECT_EQ(LevelRewardObject().Type(), LevelRewardObject::ObjectType::None);
}

TEST(LevelRewards, UninitialisedRewardsLogButKeepTheirValue) {
    engine::Log::Clear();
    // The getters log the misuse but still return the stored value, None or -2 here, so a caller
    // goes on with it.
    EXPECT_EQ(LevelRewardPickUp().PickupType(), PickUpType::None);
    EXPECT_TRUE(engine::Log::Contains("Access to Not Initialized LevelRewardPickUp"));
    EXPECT_EQ(LevelRewardGems(-2).Value(), -2);
    EXPECT_TRUE(engine::Log::Contains("Access to LevelRewardGems with 0 or less Value"));
    engine::Log::Clear();
    EXPECT_EQ(LevelRewardPickUp(PickUpType::Shield).PickupType(), PickUpType::Shield);
    EXPECT_EQ(LevelRewardGems(3).Value(), 3);
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

class LevelFlow : public ScrambledStoreFixture {
  protected:
    void SetUp() override {
        ScrambledStoreFixture::SetUp();
        Notification::ResetAfterQuit();
    }
};

TEST_F(LevelFlow, TutorialProgressSurvivesRestartsUntilTheLevelUp) {
    engine::Engine engine;
    // Each call adds another pair of objects to the same scene under the same names, so LC is set
    // directly to tie the tracker to its own level control. The objective is asked for last, once
    // both pointers are in place.
    auto boot = [&](ChallengeController& cc) {
        cc.AfterInitInstance();
        auto* lc =
            engine.scene().CreateGameObject(SceneNames::SceneControl)->AddComponent<Core_LevelControlSc>();
        lc->Challenges = &cc;
        auto* ot = engine.scene()
                       .CreateGameObject(SceneNames::ObjectivesTracker)
                       ->AddComponent<Core_ObjectiveTrackerSc>();
        ot->LC = lc;
        ot->Challenges = &cc;
        ot->GetCurrentObjective(0); // the menu asks for the objectives, which builds the first challenge
        return std::pair{lc, ot};
    };
    // One measured frame in which a single tutorial task is done, followed by the progress update.
    // The conditional yields the field itself, so the 1 goes into one of the three; a tut other
    // than 1 or 2 means the third.
    auto run = [](ChallengeController& cc, Core_ObjectiveTrackerSc* ot, int tut) {
        ChallengeCheckers::CheckerData frame;
        frame.animalForm = -1;
        frame.location = 1;
        (tut == 1 ? frame.tutorTask1 : tut == 2 ? frame.tutorTask2 : frame.tutorTask3) = 1;
        cc.UpdateChallange(frame, true, 1.0f / 60);
        ot->UpdateProgress();
    };
    {
        // The controller dies with the block; what the next one knows of the two finished tasks
        // comes from the store.
        ChallengeController cc;
        auto [lc, ot] = boot(cc);
        run(cc, ot, 1);
        run(cc, ot, 2);
        EXPECT_EQ(lc->PlayerLevel(), 1);
    }
    {
        ChallengeController cc; // the application restarts
        auto [lc, ot] = boot(cc);
        EXPECT_EQ(cc.challenge()->difficulty, 0);
        EXPECT_TRUE(ot->GetObjectiveStatus(0));
        EXPECT_TRUE(ot->GetObjectiveStatus(1));
        EXPECT_FALSE(ot->GetObjectiveStatus(2));
        // This run does only the third task, so the rise to level 2 proves that the first two
        // still counted.
        run(cc, ot, 3);
        EXPECT_EQ(lc->PlayerLevel(), 2);
        EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 5);
    }
    {
        ChallengeController cc;
        auto [lc, ot] = boot(cc);
        EXPECT_EQ(cc.challenge()->difficulty, 1);
        EXPECT_EQ(ot->GetCurrentObjective(0)->tname, "RichMore");
        EXPECT_FALSE(ot->GetObjectiveStatus(0));
        lc->UpdatePlayerStatus(); // level 2: the gems are no upgrade
        EXPECT_EQ(lc->Boostlevel, 1);
    }
}

TEST_F(Levels, LostLevelRecordWithAStoredLaterChallengeStillTracksTheShownObjectives) {
    SetLevel(11);
    ot->GetCurrentObjective(0); // builds and stores the challenge of level 12 (difficulty 10)
    ASSERT_EQ(cc.challenge()->difficulty, 10);
    SetLevel(1); // the level record is lost; the stored challenge is not
    ChallengeController restarted;
    restarted.AfterInitInstance();
    ASSERT_EQ(restarted.challenge()->difficulty, 10);
    lc->Challenges = &restarted;
    ot->Challenges = &restarted;
    // Level 1 calls for difficulty 0 while the controller holds 10. Asking for the objective makes
    // the controller change to the matching challenge; otherwise the player would see the tutorial
    // tasks while measurements went to the objectives of difficulty 10.
    auto shown = ot->GetCurrentObjective(0);
    EXPECT_EQ(shown->type, MainTask::TASK_TUTOR1);
    EXPECT_EQ(restarted.challenge()->difficulty, 0);
    ChallengeCheckers::CheckerData frame;
    frame.tutorTask1 = 1;
    restarted.UpdateChallange(frame, false, 0);
    EXPECT_TRUE(ot->GetObjectiveStatus(0));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ChallengeDiff), 0);
}

namespace {
// Keeps what every save wrote, as a crash right after it would leave the store.
class SnapshotStore : public engine::MemoryPreferences {
  public:
    std::vector<engine::PreferenceMap> saved;

  protected:
    bool WriteOut() override {
        saved.push_back(values_);
        return true;
    }
};
} // namespace

TEST_F(Levels, ALevelUpIsOneSaveAndNoCrashPaysItsGemsTwice) {
    auto owned = std::make_unique<SnapshotStore>();
    // Install takes the ownership, so this pointer is good only while the store stays installed.
    // That is why the saves are copied before the loop installs others.
    SnapshotStore* store = owned.get();
    engine::Preferences::Install(std::move(owned));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(0));
    store->Save();
    for (int i = 0; i < 3; ++i)
        Complete(i);
    cc.Serrialize(); // the three objectives done and stored, the level not yet raised
    store->Save();
    ot->UpdateProgress();
    ASSERT_EQ(lc->PlayerLevel(), 2);
    // Save 0 has no gems and nothing done, save 1 the finished objectives at level 1, save 2 the
    // level-up. With level and gems in separate saves, a crash between them could leave the gems
    // paid at level 1, and playing on would bring them to 10.
    ASSERT_EQ(store->saved.size(), 3u) << "the level-up took more than one save";

    // Whichever save a crash leaves behind, playing on reaches level 2 with the 5 gems exactly once.
    const std::vector<engine::PreferenceMap> snapshots = store->saved;
    for (std::size_t s = 1; s < snapshots.size(); ++s) {
        SCOPED_TRACE("restarted from save " + std::to_string(s));
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>(snapshots[s]));
        ChallengeController::ResetAfterQuit();
        ChallengeController again;
        again.AfterInitInstance();
        lc->Challenges = ot->Challenges = &again;
        lc->NextLevelFix = false;
        // Save 1 is still at level 1 and earns its 5 gems here; save 2 already holds level 2 and
        // the gems, so it must not be paid again.
        if (lc->PlayerLevel() == 1) {
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(ot->GetObjectiveStatus(i));
            ot->UpdateProgress();
        }
        EXPECT_EQ(lc->PlayerLevel(), 2);
        EXPECT_EQ(Gems(), 5);
        // The controller named again ends with this pass, so the pointers go back to the one that
        // lives on.
        lc->Challenges = ot->Challenges = &cc;
    }
}
