// The program's ads over whole bot runs of the game scene: the bot's videos go through the real
// buttons and screens and are paid once each, the interstitial pacing shows one on the first run
// end, analytics gets one line per video, and with our network empty the partner serves.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/ProgramRun.h"

namespace {

int RewardedLines(const std::filesystem::path& dir) {
    std::ifstream in(dir / "analytics.jsonl");
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == "RewardedVideo") ++n;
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

} // namespace
