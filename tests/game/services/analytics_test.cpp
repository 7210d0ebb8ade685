// The analytics front, its service over the scene's AnalyticsSc, the event file and the older proxy.
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/AnalyticsSc.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/core/GameState.h"
#include "game/utils/SavedKeys.h"
#include "tests/support/AnalyticsLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using testsupport::AnalyticsLines;
using Lines = std::vector<std::string>;

namespace {

// Every test starts on a fresh memory store and its own engine. The engine is a member, so it
// outlives TearDown and goes with the fixture.
class Analytics : public ::testing::Test {
  protected:
    // The new store goes in before the component is added, so values saved by an earlier test are
    // out of reach from then on.
    void SetUp() override {
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        analytics = testsupport::AddAnalytics(engine.scene());
    }
    // The engine quits while the game state still stands; the state is reset after that.
    void TearDown() override {
        engine.Quit();
        ResetGameState();
    }
    engine::Engine engine;
    // Borrowed: the component belongs to a game object of the scene. Once a test destroys that
    // object, this pointer must not be used again.
    AnalyticsSc* analytics = nullptr;
};

// The expected lines list parameters in alphabetical order, not in the order of the call:
// SessionEnd(1200, 345.5f, 17) passes the score first but reads Distance, Score, Souls.
TEST_F(Analytics, EachOperationSendsItsEvent) {
    struct Case {
        const char* what;
        std::function<void(AnalyticsController<>&)> call;
        Lines sent;
    } cases[] = {
        {"boosters: one session start, then one event per filled slot",
         [](auto& a) {
             // The filled slots have empty ones before and between them, so a loop that stopped at
             // the first None would lose both boosters.
             const std::array<BoostPower, 4> slots{BoostPower::None, BoostPower::MagnetBoost,
                                                   BoostPower::None, BoostPower::ShieldBoost};
             a.SessionStart("Wolf", slots);
         },
         {"SessionStart Name=Wolf", "UseBooster Name=MagnetBoost", "UseBooster Name=ShieldBoost"}},
        {"no gems, no event",
         [](auto& a) { a.GemsOperation(GemsOperationType::Spend, GemsPlacement::Skip, 0); },
         {}},
        {"gems spent",
         [](auto& a) { a.GemsOperation(GemsOperationType::Spend, GemsPlacement::Resurection, 3); },
         {"GemsOperation Gems=3 Placement=Resurection Type=Spend"}},
        {"step 0 is no step", [](auto& a) { a.TutorialStepComplete(0); }, {}},
        {"tutorial codes",
         [](auto& a) {
             // A step is sent as its own number, while start, skip and completion use -1, 0 and
             // -2. A step 0 would therefore read as a skip, which is why the case above expects it
             // to be dropped.
             a.TutorialStarted();
             a.TutorialStepComplete(3);
             a.SkipTutorial();
             a.TutorialComplete();
         },
         {"Tutorial code=-1", "Tutorial code=3", "Tutorial code=0", "Tutorial code=-2"}},
        {"death by its trigger's name",
         [](auto& a) { a.PlayerDeath(TriggerType::Fall); },
         {"Death ObstacleType=Fall"}},
        {"run end",
         [](auto& a) { a.SessionEnd(1200, 345.5f, 17); },
         {"SessionEnd Distance=345.5 Score=1200 Souls=17"}},
        {"video by placement",
         [](auto& a) { a.RewardedVideoShown(AdsPlacement::SkipQuest); },
         {"RewardedVideo Placement=SkipQuest"}},
        {"no parameters", [](auto& a) { a.OpenLeaderboards(); }, {"OpenLeaderboards"}},
    };
    for (const Case& c : cases) {
        // All cases share one AnalyticsSc, so its list keeps growing and each case compares just
        // its own tail. The first case sends three events, so the second starts its slice at 3 and
        // expects it empty.
        const std::size_t before = analytics->recent().size();
        AnalyticsController<> front;
        c.call(front);
        Lines all = AnalyticsLines(*analytics);
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(before), all.end()), c.sent) << c.what;
    }
}

// The switch stops UnlockCharacter but not LevelUp or the tutorial, so two of the three calls
// leave a line.
TEST_F(Analytics, DisabledOrMissingServiceDropsCustomEventsButNotTutorialAndLevel) {
    analytics->analyticsEnabled = false;
    AnalyticsController<>().UnlockCharacter("Ember");
    AnalyticsController<>().LevelUp(4);
    AnalyticsController<>().TutorialStarted();
    EXPECT_EQ(AnalyticsLines(*analytics), (Lines{"LevelUp level=4", "Tutorial code=-1"}));

    // The frame lets the destruction take effect before the front looks for the service again.
    engine::Object::Destroy(analytics->gameObject());
    engine.RunFrame();
    AnalyticsController<>().UnlockCharacter("Ember"); // nobody to send to: dropped without a word
    EXPECT_EQ(SdkAnalyticsService::Sdk(), nullptr);
}

TEST_F(Analytics, EventDataOfAnotherKindFailsLoudly) {
    // It fulfils the interface, so the call compiles; the mismatch can be noticed only at run
    // time.
    struct OtherData : IAnalyticsEventData {
        void Add(const std::string&, int) override {}
        void Add(const std::string&, float) override {}
        void Add(const std::string&, const std::string&) override {}
    } other;
    // Caught by hand so that the message can be checked too. An exception of another type passes
    // this handler and fails the test.
    try {
        SdkAnalyticsService().SendEvent(AnaliticEventID::Death, other);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Wrong type given for event data"), std::string::npos);
    }
}

TEST_F(Analytics, EveryEventIsOneJsonLineAndTheFileRotatesBySize) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("veldaro_analytics_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Folder and limit are set before the first event, so all forty go through the small 1 KB
    // file.
    analytics->folder = dir.string();
    analytics->maxFileKB = 1;
    for (int i = 0; i < 40; ++i)
        AnalyticsController<>().SessionEnd(i, i * 1.5f, i);
    // The files are read back from disk below, so whatever is still held in memory has to be
    // written first.
    analytics->Flush();

    int lines = 0;
    for (const fs::path& file : {dir / "analytics.jsonl.1", dir / "analytics.jsonl"}) {
        ASSERT_TRUE(fs::exists(file)) << file << " (40 events pass 1 KB)";
        std::ifstream in(file);
        for (std::string line; std::getline(in, line); ++lines) {
            // With exceptions switched off a broken line gives a discarded value, which is no
            // object, so the assertion below can print the line.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            ASSERT_TRUE(j.is_object()) << line;
            EXPECT_EQ(j.at("event"), "SessionEnd");
            EXPECT_TRUE(j.contains("time") && j.contains("session") && j.contains("seq"));
        }
    }
    // How many lines survive depends on their length, hence bounds and not an exact count.
    EXPECT_GT(lines, 0);
    EXPECT_LE(lines, 40) << "the oldest file is dropped, never a line duplicated";
    fs::remove_all(dir);
}

// Two guards are tested in turn: one that lasts for the process, and the saved key, which outlasts
// it.
TEST_F(Analytics, CrossPromoInstallIsReportedOncePerProcessAndOnlyTheFirstTime) {
    engine::Log::Clear();
    AnaliticsProxy::SendCrossPromoInstall();
    AnaliticsProxy::SendCrossPromoInstall();
    EXPECT_EQ(SavedKeys::Read(SavedKeys::KqoisInstalled), 1);
    int said = 0;
    for (const auto& e : engine::Log::Entries())
        said += e.message == "kqoisInstalled";
    EXPECT_EQ(said, 1);

    // The log is not cleared here, so the count still includes the first report: a second one
    // would make it 2.
    AnaliticsProxy::Reset(); // a new process: the store already says installed
    AnaliticsProxy::SendCrossPromoInstall();
    said = 0;
    for (const auto& e : engine::Log::Entries())
        said += e.message == "kqoisInstalled";
    EXPECT_EQ(said, 1);
}

} // namespace
