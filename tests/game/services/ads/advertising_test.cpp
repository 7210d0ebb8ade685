// The advertising front over our two services and the game's own ad screens: the fixed order with
// fallback, rewarded videos that pay only when watched to the end (and then exactly once), the
// interstitial's delayed close button, and the load retries of a network that had nothing (the
// partner's waits doubling up to a cap).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameState.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/ads/AdScreenSc.h"
#include "game/services/ads/PrimaryAdService.h"
#include "game/services/ads/SecondaryAdService.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/AnalyticsLines.h"

#include <functional>
#include <memory>

namespace {

class Advertising : public ::testing::Test {
  protected:
    void SetUp() override { Build(1, 0); }
    void TearDown() override {
        engine_.reset();
        ResetGameState();
        engine::Network::SetOverride(std::nullopt);
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    // A scene with the ad screens and the front; the networks fill `primary` and `secondary` of
    // their loads; `tune` may change the rest of the configuration before the services start. The
    // services are started and their first ads loaded.
    void Build(float primary, float secondary, bool online = true,
               const std::function<void(AdConfig&)>& tune = {}) {
        engine_.reset();
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ResetGameState();
        engine::Network::SetOverride(online);
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        engine::Scene& scene = engine_->scene();
        analytics = testsupport::AddAnalytics(scene);
        engine::GameObject* screens = engine::Object::Instantiate(scene.LoadTemplate("Ads/AdScreens"));
        screens->name = SceneNames::AdScreens;
        screens->SetActive(true);
        screen = screens->GetComponent<AdScreenSc>();
        ads = scene.CreateGameObject(SceneNames::InAppControl)->AddComponent<AdvertisementsController>();
        ads->config.Primary.FillRate = primary;
        ads->config.Secondary.FillRate = secondary;
        ads->config.Timing = AdTiming{}; // 3 s interstitial close, 5 s videos, notice 0.25 s late
        if (tune) tune(ads->config);
        Seconds(AdvertisementsController::InitializeDelay + 1.5f);
    }
    void Seconds(float s) { engine_->RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    // A rewarded request whose answers are counted.
    void AskVideo(AdsPlacement where = AdsPlacement::FreePopup) {
        ads->ShowRewardedAd([this](bool ok) { answers.push_back(ok); }, where, [this] { ++unavailable; });
        engine_->RunFrames(1);
    }
    void PressClose() {
        ASSERT_TRUE(screen->CloseShown());
        screen->CloseBtn->Active = true; // as a tap would leave it for its owner
        engine_->RunFrames(1);
    }
    std::vector<std::string> RewardedEvents() const {
        std::vector<std::string> out;
        for (const std::string& line : testsupport::AnalyticsLines(*analytics))
            if (line.rfind("RewardedVideo", 0) == 0) out.push_back(line);
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
    AnalyticsSc* analytics = nullptr;
    AdScreenSc* screen = nullptr;
    AdvertisementsController* ads = nullptr;
    std::vector<bool> answers;
    int unavailable = 0;
};

TEST_F(Advertising, TheFirstServiceThatCanServeShowsTheVideoInTheFixedOrder) {
    struct Case {
        float primary, secondary;
        const char* servedBy; // "" when none
    } cases[] = {
        {1, 0, "Primary"},   // ours serves, the partner is never asked
        {0, 1, "Secondary"}, // ours had nothing: the partner serves
        {1, 1, "Primary"},   // both could: the order decides
        {0, 0, ""},          // nobody: no answer, only the caller's fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fill ") + std::to_string(c.primary) + "," + std::to_string(c.secondary));
        answers.clear();
        unavailable = 0;
        Build(c.primary, c.secondary);
        AskVideo();
        const bool served = *c.servedBy != 0;
        EXPECT_EQ(AdScreenSc::Covering() != nullptr, served);
        Seconds(5.5f);
        if (served) PressClose();
        Seconds(1.5f);
        EXPECT_EQ(unavailable, served ? 0 : 1);
        EXPECT_EQ(answers, served ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_EQ(ads->stats.rewarded.fallbacks, std::string(c.servedBy) == "Secondary" ? 1 : 0);
        for (const auto& s : ads->adServices)
            EXPECT_EQ(s->Stats().rewardsEarned, std::string(c.servedBy) == s->Name() ? 1 : 0) << s->Name();
        EXPECT_EQ(RewardedEvents(), served ? std::vector<std::string>{"RewardedVideo Placement=FreePopup"}
                                           : std::vector<std::string>{});
    }
}

TEST_F(Advertising, AVideoClosedBeforeItsEndPaysNothingOnEitherService) {
    for (float primary : {1.0f, 0.0f}) {
        SCOPED_TRACE(primary ? "ours" : "the partner's");
        answers.clear();
        Build(primary, 1 - primary);
        AskVideo(AdsPlacement::Resurection);
        Seconds(0.5f);
        EXPECT_FALSE(screen->CloseShown()) << "the tap that asked for it cannot close it";
        Seconds(1.0f);
        PressClose();
        Seconds(2.0f); // past the grace in which a late notice could still count
        EXPECT_EQ(answers, std::vector<bool>{false});
        EXPECT_EQ(ads->stats.rewardsPaid, 0);
        EXPECT_EQ(ads->stats.rewardsRefused, 1);
        EXPECT_EQ(AdScreenSc::Covering(), nullptr);
    }
}

TEST_F(Advertising, AWatchedVideoPaysExactlyOnceEvenWhenClosedBeforeTheNetworksWordArrives) {
    ads->config.Timing.RewardNoticeDelay = 0.6f;
    AskVideo(AdsPlacement::SkipQuest);
    Seconds(5.1f); // the video has ended; the network's word is still on its way
    ASSERT_TRUE(screen->RanToEnd());
    PressClose();
    EXPECT_TRUE(answers.empty()) << "the answer waits a second for a late word";
    Seconds(1.2f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    Seconds(3);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "paid once";
    EXPECT_EQ(ads->stats.paidByPlacement.at("SkipQuest"), 1);
    // The next video is loaded and plays again.
    AskVideo();
    EXPECT_NE(AdScreenSc::Covering(), nullptr);
}

// A service whose finish action is run twice must not pay twice.
class Stuttering : public IAdService {
  public:
    const char* Name() const override { return "Stuttering"; }
    void Initialize() override {}
    AdTask TryShowBanner() override { return AdAnswer(false); }
    void HideBanner() override {}
    AdTask TryShowInterstitial(std::function<void()>) override { return AdAnswer(false); }
    AdTask TryShowRewardedAd(std::function<void(bool)> onFinish) override {
        onFinish(true);
        onFinish(true);
        return AdAnswer(true);
    }
    const AdServiceStats& Stats() const override { return stats; }
    AdServiceStats stats;
};

TEST_F(Advertising, TheFrontPassesOnOneAnswerWhateverAServiceDoes) {
    ads->adServices.clear();
    ads->adServices.push_back(std::make_unique<Stuttering>());
    AskVideo();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(ads->stats.rewardsPaid, 1);
}

TEST_F(Advertising, InterstitialCloseButtonShowsAfterItsDelayAndOnlyThenCloses) {
    int finished = 0;
    ads->ShowInterstitial([&] { ++finished; });
    engine_->RunFrames(1);
    ASSERT_NE(AdScreenSc::Covering(), nullptr);
    Seconds(2.8f);
    EXPECT_FALSE(screen->CloseShown());
    EXPECT_FALSE(screen->CloseBtn->gameObject()->activeSelf());
    screen->Close(); // too early: ignored
    EXPECT_NE(AdScreenSc::Covering(), nullptr);
    Seconds(0.3f);
    EXPECT_TRUE(screen->CloseBtn->gameObject()->activeSelf());
    PressClose();
    Seconds(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ads->stats.interstitial.served, 1);
    // Once the next ad has loaded: a second request while one is up is not served by anyone.
    Seconds(1);
    ads->ShowInterstitial([&] { ++finished; });
    ads->ShowInterstitial([&] { ++finished; });
    Seconds(0.1f);
    EXPECT_EQ(ads->stats.interstitial.unserved, 1) << "the screen was busy with the first";
    Seconds(3.5f);
    PressClose();
    Seconds(0.1f);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(ads->stats.interstitial.served, 2);
}

TEST_F(Advertising, OfflineLoadsAreRetriedEveryThirtySecondsAndServeOnceTheNetworkIsBack) {
    Build(1, 0, false); // no network while the first ads load
    AskVideo();
    EXPECT_EQ(unavailable, 1);
    EXPECT_TRUE(answers.empty()) << "no callback without an ad";
    EXPECT_TRUE(engine::Log::Contains("Rewarded ad failed to load an ad with error : network unreachable"));
    engine::Network::SetOverride(true);
    Seconds(20);
    AskVideo();
    EXPECT_EQ(unavailable, 2) << "the retry waits its 30 seconds";
    Seconds(12);
    AskVideo();
    EXPECT_EQ(unavailable, 2);
    EXPECT_NE(AdScreenSc::Covering(), nullptr);
}

TEST_F(Advertising, BannerShowsThroughTheFirstServiceAndHidesFromEvery) {
    ads->ShowBanner();
    Seconds(1);
    EXPECT_TRUE(screen->Banner->activeSelf());
    EXPECT_EQ(ads->stats.banner.served, 1);
    ads->HideBanner();
    EXPECT_FALSE(screen->Banner->activeSelf());
    Build(0, 1); // the partner shows no banners
    ads->ShowBanner();
    Seconds(1);
    EXPECT_FALSE(screen->Banner->activeSelf());
    EXPECT_EQ(ads->stats.banner.unserved, 1);
}

TEST_F(Advertising, PartnerVideoThatFailsToOpenAnswersFalseAndLoadsTheNextOne) {
    Build(0, 1);
    ads->config.Secondary.OpenFailRate = 1;
    AskVideo();
    Seconds(0.1f);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(AdScreenSc::Covering(), nullptr);
    EXPECT_TRUE(RewardedEvents().empty()) << "a video that never showed is not reported as shown";
    ads->config.Secondary.OpenFailRate = 0;
    Seconds(1);
    answers.clear();
    AskVideo();
    EXPECT_NE(AdScreenSc::Covering(), nullptr) << "the next one was loaded";
    auto* partner = static_cast<SecondaryAdService*>(ads->adServices[1].get());
    EXPECT_EQ(partner->loader().Parse("teaser"), AdvertisementID::none);
    EXPECT_TRUE(engine::Log::Contains("Cannot parse string 'teaser' to AdvertisementID enum."));
}

} // namespace

TEST(AdRetry, WaitsDoubleFromTheFirstUpToTheCap) {
    struct Case {
        float first, max;
        int failures;
        float wait;
    } cases[] = {
        {0.5f, 60, 1, 0.5f}, {0.5f, 60, 2, 1},  {0.5f, 60, 3, 2},
        {0.5f, 60, 7, 32},   {0.5f, 60, 8, 60}, {0.5f, 60, 1000000, 60}, // capped, never overflowing
        {2, 1, 3, 2},                                                    // a cap below the first wait
        {-1, 60, 5, 0},                                                  // a negative first wait is none
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ((AdRetry{c.first, c.max}.Delay(c.failures)), c.wait)
            << c.first << " up to " << c.max << ", failure " << c.failures;
}

// Without fill the partner is asked ever less often (not every half second for ever); an ad found
// and shown starts the next load's waits from the first again.
TEST_F(Advertising, APartnerWithoutFillIsAskedLessOftenUntilAnAdIsFound) {
    Build(0, 0, true, [](AdConfig& c) {
        c.Secondary.LoadSeconds = 0.5f;
        c.SecondaryRetry = {1, 8};
    });
    auto* partner = static_cast<SecondaryAdService*>(ads->adServices[1].get());
    ASSERT_EQ(partner->Stats().loads, 3) << "its three placements' first loads, 1.5 s in";
    // The times of the partner's loads in the next `seconds` (its placements load together).
    auto loadTimes = [&](float seconds) {
        std::vector<float> out;
        int loads = partner->Stats().loads;
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            engine_->RunFrames(1);
            if (partner->Stats().loads == loads) continue;
            loads = partner->Stats().loads;
            out.push_back(f / 60.0f);
        }
        return out;
    };
    // Each wait ends on a frame, so every gap may run up to a few frames long.
    auto expectTimes = [](const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        EXPECT_NEAR(got[0], want[0], 6.0f / 60) << "first load";
        for (std::size_t i = 1; i < want.size(); ++i)
            EXPECT_NEAR(got[i] - got[i - 1], want[i] - want[i - 1], 3.0f / 60) << "gap before load " << i;
    };
    // Each load answers after half a second and waits 1, 2, 4, then the cap of 8 s before the
    // next: from the first (1 s before this window) on 1.5, 2.5, 4.5, 8.5, 8.5, ... s apart.
    expectTimes(loadTimes(40), {0.5f, 3, 7.5f, 16, 24.5f, 33});
    EXPECT_EQ(partner->Stats().loads, 3 * 7) << "a load every half second would have asked 252 times";

    ads->config.Secondary.FillRate = 1;
    Seconds(9); // the next load of each placement finds an ad
    ads->config.Secondary.FillRate = 0;
    AskVideo();
    ASSERT_NE(AdScreenSc::Covering(), nullptr) << "the partner shows the video it found";
    Seconds(5.5f);
    PressClose();
    EXPECT_EQ(answers, std::vector<bool>{true});
    // Only the shown video loads again (at the close), and its waits start from the first.
    expectTimes(loadTimes(20), {1.5f, 4, 8.5f, 17});
}
