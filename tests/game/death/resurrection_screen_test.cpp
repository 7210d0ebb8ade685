/*
 * Puts the resurrection screen through deaths without loading the game's own scene. The fixture
 * gives the screen text meshes of its own, takes the network offline and starts a run. A test then
 * kills the runner, sets a button's Active flag in place of a press and lets frames or seconds
 * pass, after which it checks whether the run went on, ended or still waits. Gems, videos, the
 * countdown and the skip button are the ways out of the screen. The final test calls a static
 * text-wrapping function and needs no scene.
 */
#include "tests/support/RunSceneFixture.h"

#include "engine/platform/Network.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/localization/LocalizationController.h"

#include <optional>

namespace {

class ResurrectionScreen : public RunSceneFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because the text meshes below are created under gui->trRoot,
        // and StartRun comes last so that the run begins with texts and network state in place.
        RunSceneFixture::SetUp();
        gui->timerTm = Text("Timer");
        gui->PriceText = {Text("Price"), Text("PriceShadow")};
        engine::Network::SetOverride(false); // offline unless a test says otherwise
        StartRun();
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into the next test in the same
        // process.
        engine::Network::SetOverride(std::nullopt);
        RunSceneFixture::TearDown();
    }
    engine::TextMesh* Text(const char* name) {
        return engine::Scene::Active()->CreateGameObject(name, gui->trRoot)->AddComponent<engine::TextMesh>();
    }
    // Starts the death routine and gives it one frame, which is enough for the screen to be open
    // when this returns.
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
    const char* Name() const override { return "Fake"; }
    const AdServiceStats& Stats() const override { return stats; }
    AdServiceStats stats;
    void Initialize() override {}
    AdTask TryShowBanner() override { return AdAnswer(false); }
    void HideBanner() override {}
    AdTask TryShowInterstitial(std::function<void()>) override { return AdAnswer(false); }
    AdTask TryShowRewardedAd(std::function<void(bool)> onFinish) override {
        ++shown;
        // The callback runs before the function returns, so the outcome is known within the same
        // call. The returned answer is true even when watched is false: showing a video and having
        // it watched are separate results.
        onFinish(watched);
        return AdAnswer(true);
    }
};

} // namespace

TEST_F(ResurrectionScreen, PriceGrowsWithEachGemResurrectionOfTheRun) {
    ssc->Cur_Gems.SetValue(10);
    // The loop variable is both the number of the death and its expected price. The prices 1, 2
    // and 3 add up to 6, which leaves 4 of the 10 gems.
    for (int price = 1; price <= 3; ++price) {
        Die();
        ASSERT_TRUE(gui->MenuActive);
        EXPECT_EQ(gui->PriceText[0]->text, std::to_string(price));
        EXPECT_EQ(gui->PriceText[1]->text, std::to_string(price));
        // Setting the flag stands for a press; the following frame acts on it.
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
    // The press is used up although nothing was bought, so the player has to press again.
    EXPECT_FALSE(ressBtn->Active);
    EXPECT_TRUE(runner->Dead);
    EXPECT_EQ(runsEnded, 0);
}

TEST_F(ResurrectionScreen, LackingGemsGreyTheButtonAndAPressShakesItAndSaysWhy) {
    auto* plateGo = engine::Scene::Active()->CreateGameObject("Plate", ressBtn->transform());
    auto* plate = plateGo->AddComponent<engine::MeshRenderer>();
    plate->SetMaterial(
        std::make_shared<engine::Material>(engine::ShaderLibrary::Shared().Find("Veldaro/UnlitFade")));
    const engine::Color green{0.2f, 0.62f, 0.3f, 1};
    plate->material()->SetColor("_Color", green);
    gui->ressPlate = plate;
    gui->noGemsText = Text("NoGems");
    // Taken before the death, because opening the screen without enough gems recolours the price.
    const engine::Color white = gui->PriceText[0]->color;

    ssc->Cur_Gems.SetValue(0);
    Die();
    EXPECT_FALSE(gui->CanAfford);
    EXPECT_NE(plate->material()->GetColor("_Color"), green) << "greyed";
    EXPECT_EQ(gui->PriceText[0]->color.r, gui->lackPriceColour.r);
    EXPECT_FALSE(gui->noGemsText->gameObject()->activeSelf()) << "no note before a press";

    ressBtn->Active = true;
    Frames(6);
    EXPECT_TRUE(gui->MenuActive);
    EXPECT_TRUE(gui->noGemsText->gameObject()->activeSelf());
    EXPECT_EQ(gui->noGemsText->text, LocalizationController::GetStr("RESS_NO_GEMS"));
    EXPECT_NE(ressBtn->transform()->localPosition().x, 0) << "the button shakes";
    // Together with the six frames above this runs past the feedback time counted from the press,
    // so both the note and the shake must be over.
    Seconds(Menu_GuiRessurectSc::LackFeedbackTime);
    EXPECT_FALSE(gui->noGemsText->gameObject()->activeSelf());
    EXPECT_EQ(ressBtn->transform()->localPosition().x, 0) << "back in its place";

    // Gems that arrive while the screen is up (a gem booster, a purchase) light the button again.
    ssc->Cur_Gems.SetValue(1);
    Frames(1);
    EXPECT_TRUE(gui->CanAfford);
    EXPECT_EQ(plate->material()->GetColor("_Color"), green);
    EXPECT_EQ(gui->PriceText[0]->color.r, white.r);
}

TEST_F(ResurrectionScreen, CountdownShowsNineThenEndsTheRunAfterTenSeconds) {
    Die();
    Frames(1);
    EXPECT_EQ(gui->timerTm->text, "9");
    // The two frames already run add a small fraction of a second, so 9.8 s stays short of ten and
    // the next 0.3 s goes past it.
    Seconds(9.8f);
    EXPECT_EQ(runsEnded, 0);
    Seconds(0.3f);
    EXPECT_EQ(runsEnded, 1);
    EXPECT_FALSE(gui->MenuActive);
    EXPECT_EQ(ads->stats.banner.requests, 1);
}

TEST_F(ResurrectionScreen, OpensOncePerDeath) {
    Die();
    // Five serves as a marker: no frame passes before the check, so a changed value could come
    // only from the second call setting the countdown again.
    gui->ressTimer = 5;
    gui->StartRoutine(gui->CallRessurectionGui());
    EXPECT_FLOAT_EQ(gui->ressTimer, 5) << "a second call for the same death does nothing";
}

TEST_F(ResurrectionScreen, SkipEndsTheRunHalfASecondLater) {
    Die();
    skipBtn->Active = true;
    Frames(1);
    EXPECT_TRUE(gui->skiplock);
    // 0.45 s and then 0.1 s more lie on either side of the half second; skiplock stays set until
    // the run has ended.
    Seconds(0.45f);
    EXPECT_EQ(runsEnded, 0);
    Seconds(0.1f);
    EXPECT_EQ(runsEnded, 1);
    EXPECT_FALSE(gui->skiplock);
}

TEST_F(ResurrectionScreen, VideoButtonHiddenWithoutNetworkOrAfterThreeVideos) {
    Die();
    EXPECT_FALSE(gui->RVBtnShown) << "no network";
    // Closes the screen that the last death left open before another run starts.
    gui->DeactivateGui();
    engine::Network::SetOverride(true);
    StartRun();
    Die();
    EXPECT_FALSE(gui->RVBtnShown) << "online, but no service that can show a video";
    gui->DeactivateGui();
    auto* videos = new FakeVideos;
    ads->adServices.emplace_back(videos);
    // Each pass is a new run with one watched video, and the count still reaches 3, so starting a
    // run does not reset it.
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
    engine::Network::SetOverride(true);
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
    // The video was shown once but not watched, and it does not count towards the limit of three.
    EXPECT_EQ(GameInfo::RVRessurectCount, 0);
}

TEST(ResolveTextSize, GreedyLinesIgnoringTags) {
    // Tags take no width: "a red word" is ten visible characters, yet it breaks at width 10, so a
    // first line as long as the width does not fit. A word longer than the width is kept whole and
    // gets no empty line before it.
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
