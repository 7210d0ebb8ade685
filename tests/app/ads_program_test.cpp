// The program's ads over whole bot runs of the game scene: the bot's videos go through the real
// buttons and screens and are paid once each, the interstitial pacing shows one on the first run
// end, analytics gets one line per video, and with our network empty the partner serves. A skip by
// video on the pause screen completes the task in the stored challenge.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/challenge/ChallengeController.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ProgramRun.h"

namespace {

// The analytics file's rewarded-video lines, all or those of one placement.
int RewardedLines(const std::filesystem::path& dir, const std::string& placement = "") {
    std::ifstream in(dir / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (!e.is_object() || e.value("event", "") != "RewardedVideo") continue;
        if (placement.empty() || e["params"].value("Placement", "") == placement) ++n;
    }
    return n;
}

TEST(AdsProgram, TheBotsVideosAreServedInOrderAndPaidOnce) {
    struct Case {
        const char* fill;
        const char* servedBy;
    } cases[] = {{"1,0", "Primary"}, {"0,1", "Secondary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        TempFolder dir;
        const ProgramRun r = RunHeadlessProgram(
            std::string("--autorun --bot --bot-resurrect --runs 3 --seed 5 ") + "--ads-fill " + c.fill +
            " --save-preset tutorial-done --data-dir '" + dir.path().string() + "'");
        ASSERT_EQ(r.code, 0);
        ASSERT_TRUE(r.summary.contains("ads"));
        const nlohmann::json& ads = r.summary["ads"];
        const int served = ads["rewarded"]["served"].get<int>();
        EXPECT_GT(served, 0) << ads.dump();
        EXPECT_EQ(ads["rewardsPaid"].get<int>() + ads["rewardsRefused"].get<int>(), served)
            << "one answer each";
        EXPECT_EQ(ads["rewarded"]["fallbacks"].get<int>(),
                  std::string(c.servedBy) == "Secondary" ? served : 0);
        EXPECT_EQ(ads["services"][c.servedBy]["rewarded"].get<int>(), served);
        EXPECT_GE(r.summary["botAds"]["resurrectionVideos"].get<int>(),
                  ads["rewardedByPlacement"].value("Resurection", 0));
        EXPECT_GT(ads["paidByPlacement"].value("Resurection", 0), 0) << "the bot resurrects by video";
        EXPECT_GE(ads["interstitial"]["served"].get<int>(), 1) << "the first run end shows one";
        EXPECT_EQ(RewardedLines(dir.path()), served);
    }
}

TEST(AdsProgram, ABotSkipsATaskByTheSecondNetworksVideoAndTheStoredChallengeHasItDone) {
    TempFolder dir;
    // Our network has no fill: the partner serves the skip window's video.
    const ProgramRun r =
        RunHeadlessProgram("--autorun --bot --bot-skip-task 0 --ads-fill 0,1 --runs 1 --seed 5 "
                           "--save-preset tutorial-done --data-dir '" +
                           dir.path().string() + "'");
    ASSERT_EQ(r.code, 0);
    const nlohmann::json& ads = r.summary["ads"];
    EXPECT_EQ(r.summary["botAds"]["skipsByVideo"], 1) << r.summary["botAds"].dump();
    EXPECT_EQ(r.summary["botAds"]["skipVideosUnpaid"], 0);
    EXPECT_EQ(ads["paidByPlacement"].value("SkipQuest", 0), 1) << ads.dump();
    EXPECT_EQ(ads["rewarded"]["fallbacks"], ads["rewarded"]["served"]);
    EXPECT_EQ(ads["services"]["Secondary"]["rewardsEarned"], ads["rewardsPaid"]);
    EXPECT_EQ(RewardedLines(dir.path(), "SkipQuest"), 1);

    // The run did not raise the level, so the stored challenge is the one with the skip.
    ASSERT_EQ(r.summary["levelUps"], 0);
    engine::Log::SetEcho(false);
    engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir.path()));
    ChallengeController cc;
    ASSERT_TRUE(cc.LoadTasks());
    ASSERT_TRUE(cc.DeSerialize());
    engine::Preferences::Install(nullptr);
    engine::Log::SetEcho(true);
    const auto ch = cc.challenge();
    ASSERT_TRUE(ch);
    int skipped = 0;
    for (int i = 0; i < 3; ++i) {
        if (!ch->isSkiped[(std::size_t)i]) continue;
        ++skipped;
        ASSERT_TRUE(ch->tasks[(std::size_t)i]);
        EXPECT_TRUE(ch->tasks[(std::size_t)i]->isCompleted);
        EXPECT_EQ(ch->tasks[(std::size_t)i]->counter, ch->tasks[(std::size_t)i]->limmit);
    }
    EXPECT_EQ(skipped, 1);
}

} // namespace
