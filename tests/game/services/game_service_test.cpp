// The local game service: boards and achievements in the save, and the three components on
// "InAppControl" that sign in, post and reward by named messages.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/scene/Scene.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/GameState.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/services/gameservice/AndroidNativeReciverJs.h"
#include "game/services/gameservice/GameServiceBoardSc.h"
#include "game/services/gameservice/GameServiceEventsSc.h"
#include "game/services/gameservice/LocalGameService.h"
#include "game/services/gameservice/PlatformGameService.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SPlayerPrefs.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <vector>

using Board = LocalGameService::Board;

namespace {

// Adds nothing to the base and just names the suite. The test on real files below uses plain TEST
// and so needs another suite name, since gtest does not let TEST and TEST_F share one.
class LocalGameServiceTest : public ScrambledStoreFixture {};

} // namespace

// Post answers with the rank taken, counted from 0, or -1 when the value is not kept. After the
// fifth post the board is 300, 120, 80, 50, 50; 10 is below its last value, and 400 enters at 0
// and pushes out one of the two 50s.
TEST_F(LocalGameServiceTest, BoardsKeepTheBestFiveBestFirst) {
    LocalGameService gs;
    struct Post {
        int value, rank;
    } posts[] = {
        {120, 0}, {50, 1},  {300, 0}, {50, 3}, // a tie goes below the value already there
        {80, 2},                               // the board is full after this one
        {10, -1}, {400, 0},                    // too small for a full board; the best pushes one off
        {0, -1},  {-7, -1},                    // no run at all
    };
    // The posts build on each other, so changing or moving one row changes the ranks expected
    // after it.
    for (const auto& p : posts)
        EXPECT_EQ(gs.Post(Board::Score, p.value), p.rank) << p.value;
    EXPECT_EQ(gs.Entries(Board::Score), (std::vector<int32_t>{400, 300, 120, 80, 50}));
    EXPECT_EQ(gs.Best(Board::Score), 400);
    EXPECT_TRUE(gs.Entries(Board::Distance).empty()) << "the boards are kept apart";
}

// The damage hits the stored first place, the worst case for code that stops reading at the first
// bad rank.
TEST_F(LocalGameServiceTest, DamagedRanksReadAsEmptyAndAreNotPostedOver) {
    LocalGameService gs;
    for (int v : {500, 400, 300})
        gs.Post(Board::Distance, v);
    engine::Log::SetEcho(false);
    // A memory editor's or a broken disk's work: the best rank no longer passes its check.
    SPlayerPrefs::SetString(SavedKeys::GSBoardDistance(0).name, u"not a record");
    // The bad rank is left out and the others close up, so 400 moves from second to first and 500
    // is lost.
    EXPECT_EQ(gs.Entries(Board::Distance), (std::vector<int32_t>{400, 300}));
    EXPECT_EQ(gs.Best(Board::Distance), 400);
    // The next post writes a whole good board again.
    EXPECT_EQ(gs.Post(Board::Distance, 350), 1);
    // 350 got rank 1 because ranks are counted over the values that could be read (400, 300), not
    // over the stored places.
    EXPECT_EQ(gs.Entries(Board::Distance), (std::vector<int32_t>{400, 350, 300}));
    engine::Log::SetEcho(true);
}

// Runs on real files in a temporary folder, since a reload can be shown only with a store that can
// be opened twice.
TEST(LocalGameService, AchievementsUnlockOnceAndBoardsSurviveAReload) {
    TempFolder dir;
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir.path()));
    ASSERT_TRUE(SPlayerPrefs::ReloadSettings());
    {
        LocalGameService gs;
        // Achievements are numbered from 1 to 11, so 0 and 12 below are refused just outside both
        // ends.
        EXPECT_TRUE(gs.Unlock(3));
        EXPECT_FALSE(gs.Unlock(3)) << "a second unlock is not news";
        EXPECT_FALSE(gs.Unlock(0));
        EXPECT_FALSE(gs.Unlock(12));
        gs.Post(Board::Score, 1234);
        // The second store reads the same folder, so the values must be on disk before it is made.
        ASSERT_TRUE(engine::Preferences::Instance().Save());
    }
    // A new store over the same folder plays the next start of the game; what is found now came
    // from the files.
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir.path()));
    LocalGameService gs;
    EXPECT_TRUE(gs.Unlocked(3));
    EXPECT_FALSE(gs.Unlocked(4));
    EXPECT_EQ(gs.UnlockedCount(), 1);
    EXPECT_FALSE(gs.Unlock(3));
    EXPECT_EQ(gs.Best(Board::Score), 1234);
    // Takes the file store away before the temporary folder goes out of scope.
    engine::Preferences::Install(nullptr);
}

// The empty text is checked first, because a single post would already end it.
TEST_F(LocalGameServiceTest, ScreensListWhatTheSaveHolds) {
    LocalGameService gs;
    EXPECT_NE(GameServiceBoardSc::LeaderboardsText(gs).find("No runs yet"), std::string::npos);
    gs.Post(Board::Score, 4321);
    gs.Post(Board::Distance, 765);
    gs.Unlock(1);
    gs.Unlock(9);
    const std::string boards = GameServiceBoardSc::LeaderboardsText(gs);
    EXPECT_NE(boards.find("1.  4321"), std::string::npos) << boards;
    // The distance carries its unit, so this cannot be met by the line of the score board.
    EXPECT_NE(boards.find("1.  765 m"), std::string::npos) << boards;
    const std::string ach = GameServiceBoardSc::AchievementsText(gs);
    // Achievements 1 and 9 were unlocked above. A plus marks an unlocked one and a minus one still
    // open.
    EXPECT_NE(ach.find("2 of 11 unlocked"), std::string::npos) << ach;
    EXPECT_NE(ach.find("+ Reach level 2"), std::string::npos) << ach;
    EXPECT_NE(ach.find("- Reach level 5"), std::string::npos) << ach;
    EXPECT_NE(ach.find("+ Run to the mountains"), std::string::npos) << ach;
}

namespace {

// The bridge as the game scene has it, with the statistics it reports from.
class GameServiceScene : public ScrambledStoreFixture {
  protected:
    // The base is set up first and torn down last, so the steps of this fixture run within what
    // the base prepares.
    void SetUp() override {
        ScrambledStoreFixture::SetUp();
        ChallengeController::ResetAfterQuit();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
    }
    // Kept out of SetUp so that a test can write saved keys before the components exist, as the
    // silent sign-in test does.
    void Build() {
        // The three components share one object because SendMessage addresses the object, not a
        // component.
        auto* inApp = engine::GameObject::Create(SceneNames::InAppControl);
        bridge = inApp->AddComponent<AndroidNativeReciverJs>();
        service = inApp->AddComponent<PlatformGameService>();
        events = inApp->AddComponent<GameServiceEventsSc>();
        engine::GameObject::Create(SceneNames::BoostData)->AddComponent<Core_BoostDataSc>();
        auto* scene = engine::GameObject::Create(SceneNames::SceneControl);
        scene->AddComponent<Core_LevelControlSc>();
        ssc = scene->AddComponent<Core_SesStatControlSc>();
        // The first frame lets the components start; a stored sign-in is taken up by the end of
        // it.
        engine.RunFrame();
    }
    void TearDown() override {
        ResetGameState();
        engine::Log::SetEcho(true);
        ScrambledStoreFixture::TearDown();
    }
    // Plays the end of one run. Clearing first keeps the previous run's figures out; the level is
    // a saved key and not a session figure, so it is written separately. ProcessSessionStats comes
    // last, because it reports what the lines above have set.
    void RunEnd(int level, int score, float distance, bool lava) {
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level));
        ssc->ClearSessionStats();
        ssc->ScoreSum.SetValue(score);
        ssc->Distance.SetValue(distance);
        ssc->ReachLava = lava;
        ssc->ProcessSessionStats();
    }

    engine::Engine engine;
    AndroidNativeReciverJs* bridge = nullptr;
    PlatformGameService* service = nullptr;
    GameServiceEventsSc* events = nullptr;
    Core_SesStatControlSc* ssc = nullptr;
};

} // namespace

// The run has a score, a distance and the lava, so it would fill both boards and unlock something
// if the player were signed in.
TEST_F(GameServiceScene, SignedOutNothingIsPostedAndAFailedSignInIsStored) {
    Build();
    EXPECT_FALSE(bridge->gameServiceSigned);
    RunEnd(3, 900, 120.5f, true);
    LocalGameService gs;
    EXPECT_TRUE(gs.Entries(Board::Score).empty());
    EXPECT_EQ(gs.UnlockedCount(), 0);

    service->SignInFails = true;
    // The message is found by its text, so this spelling has to stay the same as the one the
    // receiver answers to.
    engine::GameObject::Find(SceneNames::InAppControl)->SendMessage("ConnectToPlaySertivce");
    EXPECT_FALSE(bridge->gameServiceSigned);
    // No frame is run since the message, so the attempt has failed and ended within the call
    // itself.
    EXPECT_FALSE(service->isConnecting);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GCConnected), 0);
    EXPECT_TRUE(engine::Log::Contains("PlatformGameService: Autintication fail with message "
                                      "the sign-in is switched off in the settings"));
    bridge->GetLeaderboards(); // ignored while signed out
}

TEST_F(GameServiceScene, SignedInRunsPostTheirBestAndUnlockOnce) {
    Build();
    engine::GameObject::Find(SceneNames::InAppControl)->SendMessage("ConnectToPlaySertivce");
    ASSERT_TRUE(bridge->gameServiceSigned);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GCConnected), 1);

    // Distances lose their fraction and are not rounded: 120.9 is posted as 120. The second run is
    // behind on score but ahead on distance, so each board has its own order.
    RunEnd(2, 900, 120.9f, false);
    RunEnd(5, 400, 300.2f, true);
    LocalGameService gs;
    EXPECT_EQ(gs.Entries(Board::Score), (std::vector<int32_t>{900, 400}));
    EXPECT_EQ(gs.Entries(Board::Distance), (std::vector<int32_t>{300, 120}));
    // Level 2 in the first run is enough for 1; level 5 and the lava in the second account for 2
    // and 10.
    for (int n : {1, 2, 10})
        EXPECT_TRUE(gs.Unlocked(n)) << n;
    EXPECT_EQ(gs.UnlockedCount(), 3);
    // Counts runs and not board entries: two runs have left four values.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GSRunsPosted), 2);

    // Signing out stops the posts and is remembered for the next start.
    engine::GameObject::Find(SceneNames::InAppControl)->SendMessage("DisconnectToPlaySertivce");
    EXPECT_FALSE(bridge->gameServiceSigned);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GCConnected), 0);
    // 5000 would head the score board if it were posted, so a best of 900 shows that nothing was.
    RunEnd(5, 5000, 900, false);
    EXPECT_EQ(gs.Best(Board::Score), 900);
}

TEST_F(GameServiceScene, ASignedInPlayerIsSignedInSilentlyAtTheNextStart) {
    // Must come before Build, whose first frame decides on the sign-in.
    SavedKeys::Write(SavedKeys::GCConnected, 1);
    Build();
    EXPECT_TRUE(bridge->gameServiceSigned);
    EXPECT_TRUE(service->SignedIn());
}

// The totals are set on the statistics component and then read from the save, so finding 70 and 2
// there after the wrong id shows that the routine saved without paying.
TEST_F(GameServiceScene, QuestRewardPaysOnlyForItsIdButAlwaysSaves) {
    Build();
    ssc->Cur_Souls.SetValue(70);
    ssc->Cur_Gems.SetValue(2);
    events->StartRoutine(events->ProcessQuestReward("another quest"));
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 70);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 2);

    events->StartRoutine(events->ProcessQuestReward(events->QuestRewardId));
    // The matching id is given several frames to finish. The reward is 500 souls and 3 gems: 70
    // becomes 570 and 2 becomes 5.
    for (int i = 0; i < 10; ++i)
        engine.RunFrame();
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 570);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 5);
}

// Paying 5 gems out of 2 would leave -3; the total stops at 0.
TEST_F(GameServiceScene, GiftsPaidNeverTakeATotalBelowZero) {
    Build();
    ssc->Cur_Gems.SetValue(2);
    bridge->inBroadcast_GiftPay_Gems(5);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 0);
    bridge->inBroadcast_ReciveGift_Souls(300);
    // The saved total and the one in the session must agree, or a later save from the session
    // would undo the gift.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), ssc->Cur_Souls.GetValue());
    EXPECT_EQ(ssc->Cur_Souls.GetValue(), 300);
}
