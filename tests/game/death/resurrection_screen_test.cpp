#include "tests/support/RunSceneFixture.h"

#include "engine/render/TextMesh.h"

namespace {

class ResurrectionScreen : public RunSceneFixture {
  protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        gui->timerTm = Text("Timer");
        gui->PriceText = {Text("Price"), Text("PriceShadow")};
        StartRun();
    }
    engine::TextMesh* Text(const char* name) {
        return engine::Scene::Active()->CreateGameObject(name, gui->trRoot)->AddComponent<engine::TextMesh>();
    }
    void Die() {
        runner->StartRoutine(runner->Death(static_cast<int>(TriggerType::HardCrush)));
        Frames(1);
    }
};

// A service that always has a video and reports whether it was watched.
class FakeVideos : public IAdService {
  public:
    bool watched = true;
    int shown = 0;
    void Initialize() override {}
    bool TryShowBanner() override { return false; }
    void HideBanner() override {}
    bool TryShowInterstitial(std::function<void()>) override { return false; }
    bool TryShowRewardedAd(std::function<void(bool)> onFinish) override {
        ++shown;
        onFinish(watched);
        return true;
    }
};

} // namespace

TEST_F(ResurrectionScreen, PriceGrowsWithEachGemResurrectionOfTheRun) {
    ssc->Cur_Gems.SetValue(10);
    for (int price = 1; price <= 3; ++price) {
        Die();
        ASSERT_TRUE(gui->MenuActive);
        EXPECT_EQ(gui->PriceText[0]->text, std::to_string(price));
        EXPECT_EQ(gui->PriceText[1]->text, std::to_string(price));
        ressBtn->Active = true;
        Frames(1);
        EXPECT_FALSE(gui->MenuActive);
        EXPECT_FALSE(runner->Dead);
    }
    EXPECT_EQ(ssc->Cur_Gems.GetValue(), 10 - 1 - 2 - 3);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 4) << "paid and saved at once";
    EXPECT_EQ(ssc->Ressurections, 3);
}

TEST_F(ResurrectionScreen, TooFewGemsLeaveTheScreenOpen) {
    ssc->Cur_Gems.SetValue(0);
    Die();
    ressBtn->Active = true;
    Frames(1);
    EXPECT_TRUE(gui->MenuActive);
    EXPECT_FALSE(ressBtn->Active);
    EXPECT_TRUE(runner->Dead);
    EXPECT_EQ(runsEnded, 0);
}

TEST_F(ResurrectionScreen, CountdownShowsNineThenEndsTheRunAfterTenSeconds) {
    Die();
    Frames(1);
    EXPECT_EQ(gui->timerTm->text, "9");
    Seconds(9.8f);
    EXPECT_EQ(runsEnded, 0);
    Seconds(0.3f);
    EXPECT_EQ(runsEnded, 1);
    EXPECT_FALSE(gui->MenuActive);
    EXPECT_EQ(ads->BannerRequests, 1);
}

TEST_F(ResurrectionScreen, OpensOncePerDeath) {
    Die();
    gui->ressTimer = 5;
    gui->StartRoutine(gui->CallRessurectionGui());
    EXPECT_FLOAT_EQ(gui->ressTimer, 5) << "a second call for the same death does nothing";
}

TEST_F(ResurrectionScreen, SkipEndsTheRunHalfASecondLater) {
    Die();
    skipBtn->Active = true;
    Frames(1);
    EXPECT_TRUE(gui->skiplock);
    Seconds(0.45f);
    EXPECT_EQ(runsEnded, 0);
    Seconds(0.1f);
    EXPECT_EQ(runsEnded, 1);
    EXPECT_FALSE(gui->skiplock);
}

TEST_F(ResurrectionScreen, VideoButtonHiddenWithoutNetworkOrAfterThreeVideos) {
    Die();
    EXPECT_FALSE(gui->RVBtnShown) << "no network";
    gui->DeactivateGui();
    Menu_GuiRessurectSc::NetworkReachable = true;
    auto* videos = new FakeVideos;
    ads->adServices.emplace_back(videos);
    for (int i = 0; i < 3; ++i) {
        StartRun();
        Die();
        EXPECT_TRUE(gui->RVBtnShown) << i;
        rvBtn->Active = true;
        Frames(1);
        EXPECT_FALSE(runner->Dead);
    }
    EXPECT_EQ(GameInfo::RVRessurectCount, 3);
    StartRun();
    Die();
    EXPECT_FALSE(gui->RVBtnShown);
    EXPECT_FALSE(rvBtn->gameObject()->activeSelf());
}

TEST_F(ResurrectionScreen, UnwatchedOrUnavailableVideoResumesTheCountdown) {
    Menu_GuiRessurectSc::NetworkReachable = true;
    Die();
    rvBtn->Active = true; // no service can show one
    Frames(1);
    EXPECT_FALSE(gui->stopTimer);
    EXPECT_TRUE(gui->MenuActive);
    auto* videos = new FakeVideos;
    videos->watched = false;
    ads->adServices.emplace_back(videos);
    rvBtn->Active = true;
    Frames(1);
    EXPECT_EQ(videos->shown, 1);
    EXPECT_FALSE(gui->stopTimer);
    EXPECT_TRUE(runner->Dead);
    EXPECT_EQ(GameInfo::RVRessurectCount, 0);
}

TEST(ResolveTextSize, GreedyLinesIgnoringTags) {
    struct Case {
        const char* in;
        int width;
        const char* out;
    } cases[] = {
        {"run five hundred metres", 30, "run five hundred metres"},
        {"run five hundred metres", 10, "run five\nhundred\nmetres"},
        {"a <color=#ff0000>red</color> word", 10, "a <color=#ff0000>red</color>\nword"},
        {"extraordinarily long", 5, "extraordinarily\nlong"},
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Menu_GuiRessurectSc::ResolveTextSize(c.in, c.width), c.out) << c.in;
}
