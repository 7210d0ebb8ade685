/*
 * Checks how the figures of a run become a score, a frame record and saved totals, and how
 * payments, grants and objectives reach the store. StatsTest builds a small scene and runs one
 * frame to start it; the tests then set fields on the statistics component and either run a frame
 * or call its methods directly. Results are read back from memory, from SavedKeys, or from a
 * recorder that receives the game-service requests by name. Order matters when a test seeds the
 * store: the keys are written first, then loaded, then the run is cleared and filled.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "game/challenge/ChallengeController.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/support/AnalyticsLines.h"
#include "tests/support/ScrambledStoreFixture.h"

#include <string>
#include <vector>

namespace {

// Records the game-service requests the statistics send to "InAppControl".
class ServiceRecorder : public engine::Behaviour {
  public:
    // Kept in order of arrival, so tests can check by position: the score comes first, the
    // distance second, and achievements follow from index 2.
    std::vector<std::string> calls;
    void Score(int v) { calls.push_back("score " + std::to_string(v)); }
    void Distance(int v) { calls.push_back("distance " + std::to_string(v)); }
    void Achievement(std::string id) { calls.push_back(id); }
    // Requests find their handler by these strings, so the spelling has to match the sender's
    // exactly, odd forms included.
    static void Describe(engine::TypeBuilder& t) {
        t.Method("inBroadcast_CommitScoreTo_ScoreBoard", &ServiceRecorder::Score);
        t.Method("inBroadcast_CommitDistanceTo_DistanceBoard", &ServiceRecorder::Distance);
        t.Method("inBroadcast_CompleteAchivement", &ServiceRecorder::Achievement);
    }
};

// Scene with the statistics, the level control and the boost data. The engine is a member, so it
// exists before SetUp creates objects in it. The component pointers are borrowed from the scene
// and are not deleted here.
class StatsTest : public ScrambledStoreFixture {
  protected:
    void SetUp() override {
        ScrambledStoreFixture::SetUp();
        ChallengeController::ResetAfterQuit(); // the previous test's scene took the singleton with it
        engine::Log::SetEcho(false);
        ResetGameState();
        engine.SetFixedFrameTime(1.0 / 60.0);
        service = engine::GameObject::Create(SceneNames::InAppControl)->AddComponent<ServiceRecorder>();
        engine::GameObject::Create(SceneNames::BoostData)->AddComponent<Core_BoostDataSc>();
        auto* scene = engine::GameObject::Create(SceneNames::SceneControl);
        lc = scene->AddComponent<Core_LevelControlSc>();
        ssc = scene->AddComponent<Core_SesStatControlSc>();
        // The first frame starts the components, so it comes after the last object they may look
        // up has been created.
        engine.RunFrame();
    }
    void TearDown() override {
        ResetGameState();
        ScrambledStoreFixture::TearDown();
    }

    engine::Engine engine;
    ServiceRecorder* service = nullptr;
    Core_LevelControlSc* lc = nullptr;
    Core_SesStatControlSc* ssc = nullptr;
};

} // namespace

// Distance counts half, a soul counts five, and the multiplier applies to their sum. The floor
// comes last: 175.45 * 3 = 526.35 gives 526, while flooring first would give 525. The bonus row
// has a multiplier of 1 and shows the bonus added whole.
TEST(RunScore, Formula) {
    struct Case {
        float bonus, distance;
        int souls, multi, score;
    } cases[] = {
        {0, 101.3f, 3, 2, 131}, // floor((50.65 + 15) * 2)
        {0, 0, 0, 1, 0},
        {30, 1, 0, 1, 30},       // 30.5 floors
        {0, 250.9f, 10, 3, 526}, // (125.45 + 50) * 3 = 526.35
    };
    for (const auto& c : cases)
        EXPECT_EQ(Core_SesStatControlSc::RunScore(c.bonus, c.distance, c.souls, c.multi), c.score)
            << c.distance;
}

// The edge itself, 0.08, still counts as the middle. Beyond it the sign is reversed: a negative
// position gives 1 and a positive one gives -1.
TEST(RunScore, RunningSideIsZeroUpToTheLaneEdge) {
    EXPECT_EQ(Core_SesStatControlSc::RunningSide(-0.08f), 0);
    EXPECT_EQ(Core_SesStatControlSc::RunningSide(0.08f), 0);
    EXPECT_EQ(Core_SesStatControlSc::RunningSide(-0.081f), 1);
    EXPECT_EQ(Core_SesStatControlSc::RunningSide(0.081f), -1);
}

TEST_F(StatsTest, ScoreFollowsTheRunEveryFrameWithTheMultiplierOfTheRun) {
    auto* bd = engine::GameObject::Find(SceneNames::BoostData)->GetComponent<Core_BoostDataSc>();
    bd->PickUpData[5].CurrentLevel = 1; // x2
    // The clear fixes the multiplier for the run from the booster's level, so it follows the level
    // change. It also empties the run's figures, so distance and souls are set after it.
    ssc->ClearSessionStats();
    EXPECT_EQ(ssc->ScoreMulti, 2);
    ssc->Distance.SetValue(101.3f);
    ssc->Souls.SetValue(3);
    engine.RunFrame();
    EXPECT_EQ(ssc->ScoreSum.GetValue(), 131);
}

TEST_F(StatsTest, RunIsFoldedIntoTheTotalsOnceAndSaved) {
    SavedKeys::Write(SavedKeys::GlobalScore, 1000);
    SavedKeys::Write(SavedKeys::GlobalDistance, 500);
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(40));
    SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(5));
    // Brings the seeded keys into memory. Cur_Gems must hold 5 before the pick-up below adds one,
    // or the stored total would not come to 6.
    ssc->UpdateCurrentStats();
    ssc->ClearSessionStats();
    GameInfo::SessionInProgress = true;
    ssc->Distance.SetValue(250.9f);
    ssc->Souls.SetValue(12);
    engine.RunFrame();
    ssc->Cur_Gems.AddValue(1); // a gem pick-up during the run: in memory at once, stored at the end
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 5);
    GameInfo::SessionInProgress = false;
    ssc->ProcessSessionStats();

    // Here (125.45 + 60) * 1 = 185.45 floors to 185, so the global score becomes 1185. The souls
    // go from 40 to 52.
    const int score = Core_SesStatControlSc::RunScore(0, 250.9f, 12, 1);
    EXPECT_EQ(ssc->lastSession_Score, score);
    EXPECT_EQ(ssc->lastSession_Souls, 12);
    EXPECT_FLOAT_EQ(ssc->lastSession_Distance, 250.9f);
    ASSERT_EQ(ssc->RunHistory.size(), 1u);
    // The history keeps whole metres, while lastSession_Distance above keeps the fraction.
    EXPECT_EQ(ssc->RunHistory[0].distance, 250);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GlobalScore), 1000 + score);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GlobalDistance), 750); // truncated
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 52);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 6);
    EXPECT_EQ(service->calls[0], "score " + std::to_string(score));
    EXPECT_EQ(service->calls[1], "distance 250");

    // The totals reload from the store at the next fold, so a second fold of a cleared run adds nothing.
    ssc->ClearSessionStats();
    ssc->ProcessSessionStats();
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 52);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::GlobalDistance), 750);
}

TEST_F(StatsTest, AchievementsAreReportedAtEveryRunEndWhileTheyHold) {
    // Level 10 satisfies the thresholds 2, 5 and 10 together, so one run end reports all three in
    // rising order, followed by the lava.
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(10));
    ssc->ReachLava = true;
    for (int run = 0; run < 2; ++run) {
        service->calls.clear();
        ssc->ProcessSessionStats();
        std::vector<std::string> expected{"ach_level_2", "ach_level_5", "ach_level_10", "ach_reach_lava"};
        // The 2 stands for the score and distance requests that come before the achievements. The
        // second pass expects the same list again, since nothing remembers what was already
        // reported.
        ASSERT_EQ(service->calls.size(), 2 + expected.size());
        EXPECT_EQ(std::vector<std::string>(service->calls.begin() + 2, service->calls.end()), expected);
    }
}

TEST_F(StatsTest, PayAndGrantsSaveAtOnce) {
    ssc->Cur_Souls.SetValue(100);
    ssc->Cur_Gems.SetValue(4);
    ssc->addGems = true;
    // The payment is taken from the values in memory, 100 - 30 and 4 - 3, and written to the store
    // without a further call. It also lowers addGems, the mark that the gem booster has been
    // counted.
    ssc->Pay(30, 3);
    EXPECT_FALSE(ssc->addGems);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 70);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 1);

    // Added after the payment, so the recorded lines can hold the grant alone.
    AnalyticsSc* analytics = testsupport::AddAnalytics(*engine::Scene::Active());
    ssc->AddGemsFromfaceBookLike(2);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 3);
    EXPECT_EQ(testsupport::AnalyticsLines(*analytics),
              std::vector<std::string>{"GemsOperation Gems=2 Placement=FBLink Type=Recieve"});
}

TEST_F(StatsTest, FreeVideoSoulsOnlyWhenWatched) {
    ssc->Cur_Souls.SetValue(10);
    ssc->FreePopUpVireoCallBack(false);
    EXPECT_EQ(ssc->Cur_Souls.GetValue(), 10);
    // SetValue changed just the memory, so a stored 0 shows that the refused callback did not save
    // either.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 0);
    // The gift pop-up (shown by the pop-up controller) gets its second line a moment later.
    auto* pop = engine::GameObject::Create(SceneNames::GiftSoulPopUp);
    auto* line = engine::Scene::Active()->CreateGameObject(SceneNames::PopText2, pop->transform());
    auto* text = line->AddComponent<engine::TextMesh>();
    // A watched video adds 500 souls to the 10 and saves at once. The text is still empty on
    // return and is filled within the nine frames below, which are 0.15 s.
    ssc->FreePopUpVireoCallBack(true);
    EXPECT_EQ(ssc->Cur_Souls.GetValue(), 510);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 510);
    EXPECT_TRUE(text->text.empty());
    for (int i = 0; i < 9; ++i)
        engine.RunFrame();
    EXPECT_EQ(text->text.rfind("500 ", 0), 0u) << text->text;
}

TEST_F(StatsTest, FrameRecordCarriesTheFrameAndReportsTheGemBoosterOnce) {
    GameInfo::SessionInProgress = true;
    ssc->GemBoostEnchanter = 3;
    ssc->DistanceFrame = 2;
    ssc->SoulFrame = 2;
    ssc->BonusFrame = 30;
    ssc->CharacterZPos = -0.1f;
    ssc->inForm = true;
    ssc->ActiveCharacter = 4;
    ssc->isMagnet = true;
    SavedKeys::Write(SavedKeys::ObjSoulShards, 1);
    auto* challenges = ChallengeController::Instance();
    // A challenge is needed for the tracker to sum into, so one is built if the scene did not
    // start with one.
    if (!challenges->challenge()) challenges->BuildNextChallenge(2);
    ASSERT_TRUE(challenges->challenge());
    // A copy, in contrast to the reference taken after the frame, so the differences show what one
    // frame added.
    const auto before = challenges->challengeData;
    engine.RunFrame();
    // The tracker empties the frame record after reading it; what it summed shows in its run record.
    const auto& run = challenges->challengeData;
    EXPECT_FLOAT_EQ(run.distance - before.distance, 2);
    EXPECT_EQ(run.collectSouls - before.collectSouls, 2);
    // Two metres give 1, two souls give 10 and the bonus adds 30, so the frame contributes 41.
    EXPECT_FLOAT_EQ(run.score - before.score, 2 * 0.5f + 2 * 5 + 30);
    EXPECT_EQ(run.gems - before.gems, 3);
    EXPECT_EQ(run.gatherShards - before.gatherShards, 1);
    EXPECT_EQ(run.animalForm, 4);
    const int gemsAfterFirst = run.gems;
    EXPECT_EQ(ssc->GemBoostEnchanter, 0);
    EXPECT_TRUE(ssc->addGems);
    // addGems is already raised, so this second value must not be added, although the first frame
    // had set the field back to 0.
    ssc->GemBoostEnchanter = 3; // written again by the runner every frame
    engine.RunFrame();
    EXPECT_EQ(challenges->challengeData.gems, gemsAfterFirst) << "the booster level counts once per run";
    EXPECT_EQ(ssc->SoulFrame, 0);
    EXPECT_EQ(ssc->DistanceFrame, 0);
    EXPECT_FALSE(ssc->isMagnet);
    // The stored shard is used up once it has been counted, so later frames do not count it again.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ObjSoulShards), 0);
}

// Covers a named key, a numbered one and a float one, because they are reset to the zero of their
// own type. The same call also clears the figures of the run.
TEST_F(StatsTest, LevelUpClearResetsTheObjectiveKeysAndTheRun) {
    SavedKeys::Write(SavedKeys::ObjReachedMagma, 1);
    SavedKeys::Write(SavedKeys::Obj(2), 7);
    SavedKeys::Write(SavedKeys::ObjForm, 3.5f);
    ssc->Souls.SetValue(9);
    ssc->Ressurections = 2;
    ssc->LevelUpClear();
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ObjReachedMagma), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::Obj(2)), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::ObjForm), 0.0f);
    EXPECT_EQ(ssc->Souls.GetValue(), 0);
    EXPECT_EQ(ssc->Ressurections, 0);
}
