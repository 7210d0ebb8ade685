// The social page's one-time gem and the share window's flow in the real game scene.
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameState.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/death/TriggerType.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/services/share/DataSender.h"
#include "game/services/share/FacebookLikeBtn.h"
#include "game/services/share/ScreenShotMenu.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/support/GameSceneFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {
// Plays the like-page gem and the share window through the real game scene, with time advanced in
// steps the tests choose. The tests call DataSender or tap the photo, let seconds pass, then
// compare the gem counter, the saved keys, the log and the pop-up shown. The three cached pointers
// belong to the loaded scene, so they are looked up again whenever the engine is replaced. The
// list of opened pages lives outside the engine and is cleared on both sides of a test.
class ShareSceneTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        engine::UrlOpener::ClearOpened(); // tests record the pages instead of opening them
        GameSceneFixture::SetUp();
        Find();
    }
    void TearDown() override {
        GameSceneFixture::TearDown();
        engine::UrlOpener::ClearOpened();
    }
    void Find() {
        sender = engine::GameObject::FindComponent<DataSender>(SceneNames::ShareCamera);
        stats = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
        pop = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
        ASSERT_NE(sender, nullptr);
        ASSERT_NE(stats, nullptr);
        ASSERT_NE(pop, nullptr);
    }
    // The game closed and started again on the same save.
    void Restart() {
        // The old engine goes before the game state is reset and the new one is made. From here
        // until Find() the cached pointers refer to a scene that no longer exists.
        engine_.reset();
        ResetGameState();
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        Find();
    }
    int Gems() const { return stats->Cur_Gems.GetValue(); }
    // Gives a readable marker instead of null, so a missing pop-up or text shows up as a plain
    // mismatch in the comparison. The loop looks at direct children only.
    std::string PopText(const char* part) {
        engine::GameObject* p = engine::GameObject::Find("PopUpMesh_CustomGiftGem(Clone)");
        if (!p) return "<no pop-up>";
        for (engine::Transform* t : p->transform()->children())
            if (t->gameObject()->name == part) return t->gameObject()->GetComponent<engine::TextMesh>()->text;
        return "<no text>";
    }

    DataSender* sender = nullptr;
    Core_SesStatControlSc* stats = nullptr;
    PopUpControlSc* pop = nullptr;
};
} // namespace

TEST_F(ShareSceneTest, ReturningFromTheSocialPageGrantsOneGemOnlyAfterSevenSeconds) {
    const int start = Gems();
    struct Visit {
        float seconds;
        int gems;
        const char* text;
        const char* log;
    } visits[] = {
        {6, 0, "FACEBOOK_PAGE_FAILED", "gems NOT added for like. NO LIKE"},
        {7.1f, 1, "FACEBOOK_PAGE_WAS_LIKED", "gems added for like"},
    };
    // The short visit has to come first: once the like is stored, a later visit pays nothing, as
    // the end of this test shows.
    for (const Visit& v : visits) {
        sender->FaceBookLikePage(nullptr);
        // TryFB marks a visit as pending. It is set on leaving and cleared on return, whether or
        // not the gem was paid.
        EXPECT_EQ(SavedKeys::Read(SavedKeys::TryFB), 1);
        Seconds(v.seconds);
        sender->OnApplicationPause(false); // the window has its focus back
        Frames(20);
        // Counted from the start, not from the previous visit: 6 seconds gives start + 0, then 7.1
        // seconds gives start + 1.
        EXPECT_EQ(Gems(), start + (v.seconds >= 7 ? 1 : 0)) << v.seconds;
        EXPECT_EQ(SavedKeys::Read(SavedKeys::TryFB), 0);
        // The first visit's line reads "gems NOT added", which does not contain "gems added for
        // like", so it cannot satisfy the second visit's check.
        EXPECT_TRUE(engine::Log::Contains(v.log));
        EXPECT_EQ(pop->ShownIndex(), DataSender::GiftPopUp);
        EXPECT_EQ(PopText("Pop_Text"), LocalizationController::GetStr(v.text));
        // Closes this visit's pop-up and gives it time to go, so the next ShownIndex() belongs to
        // the next visit.
        pop->StartRoutine(pop->ClosePopUp());
        Seconds(1);
    }
    const auto& opened = engine::UrlOpener::Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], PromotionConfig::Load().socialPage);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::FaceBookLiked), 1);

    // Liked: the button is gone, another page visit and return grant nothing.
    FacebookLikeBtn* btn = engine_->scene().FindObjectOfType<FacebookLikeBtn>();
    ASSERT_NE(btn, nullptr);
    Seconds(1.1f);
    EXPECT_FALSE(btn->Shown());
    sender->FaceBookLikePage(nullptr);
    // Eight seconds is beyond the limit of seven, so only the stored like can hold the gem back.
    Seconds(8);
    sender->OnApplicationPause(false);
    Frames(5);
    EXPECT_EQ(Gems(), start + 1);
}

TEST_F(ShareSceneTest, AGameClosedOnTheSocialPageGrantsTheGemOnceTwoSecondsAfterTheNextStart) {
    const int start = Gems();
    sender->FaceBookLikePage(nullptr);
    // Stores the save while TryFB is still 1, which is the state left by a game closed during the
    // visit.
    engine::Preferences::Instance().Save();
    Restart();
    // 1.8 and then 0.4 more make 2.2 seconds, so the two checks stand on either side of the
    // two-second mark.
    Seconds(1.8f);
    EXPECT_EQ(Gems(), start);
    Seconds(0.4f);
    EXPECT_EQ(Gems(), start + 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::TryFB), 0);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::FaceBookLiked), 1);
    Restart();
    Seconds(3);
    EXPECT_EQ(Gems(), start + 1);
}

TEST_F(ShareSceneTest, TheLikeButtonShowsFromChallengeDifficultyThree) {
    FacebookLikeBtn* btn = engine_->scene().FindObjectOfType<FacebookLikeBtn>();
    ASSERT_NE(btn, nullptr);
    ChallengeController* chc = ChallengeController::Instance();
    ASSERT_TRUE(chc->challenge());
    for (int d : {2, 3, 5}) {
        // The running challenge is changed in place, and the wait gives the button time to follow.
        // Difficulty 2 hides it, 3 is the first value that shows it.
        chc->challenge()->difficulty = d;
        Seconds(1.1f);
        EXPECT_EQ(btn->Shown(), d >= 3) << d;
        EXPECT_EQ(btn->likeBtn->gameObject()->activeSelf(), d >= 3) << d;
    }
}

TEST_F(ShareSceneTest, TappingThePhotoSharesTwoAndAHalfSecondsLaterAndTheConfirmationBringsItBack) {
    // The pictures folder is pointed in here before anything is shared, so the test's picture
    // stays out of the player's own folder.
    TempFolder dir;
    ::setenv("XDG_PICTURES_DIR", (dir.path() / "Pictures").c_str(), 1);
    StartRun();
    ScreenShotMenu* window = ScreenShotMenu::Find();
    ASSERT_NE(window, nullptr);
    std::vector<std::uint8_t> render;
    for (DataSender* s : {window->dataSender, window->frontSender})
        s->readRender = [&render](const engine::RenderTexture& rt, auto answer) {
            render.assign(std::size_t(rt.width()) * rt.height() * 4, 90);
            answer(rt.width(), rt.height(), render);
        };
    cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
    Frames(2);
    ASSERT_TRUE(screen->MenuActive);
    ASSERT_TRUE(window->IsOpen());
    Seconds(1);
    ASSERT_TRUE(window->isScreenWasPasted) << "the photo shows a moment after the death";
    EXPECT_TRUE(window->isScaleDown);
    Seconds(1.5f);

    Tap("PhotoBtn");
    // Checked with no further wait after the tap: the photo leaves its small state, a second share
    // is locked out and the death menu's timer stops.
    EXPECT_FALSE(window->isScaleDown);
    EXPECT_FALSE(window->shareEnabled);
    EXPECT_TRUE(screen->stopTimer);
    // 2.3 seconds is still too early; 0.3 more makes 2.6, just past the delay of two and a half.
    Seconds(2.3f);
    EXPECT_EQ(window->ShareCount(), 0);
    Seconds(0.3f);
    ASSERT_EQ(window->ShareCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("ShareConfirmReturn=True"));
    EXPECT_TRUE(window->shareEnabled);
    EXPECT_TRUE(window->isScaleDown);
    EXPECT_TRUE(window->shareBtn->gameObject()->activeSelf());
    ASSERT_FALSE(window->currentSender->LastSharedPath().empty());
    EXPECT_TRUE(std::filesystem::exists(window->currentSender->LastSharedPath()));
    ::unsetenv("XDG_PICTURES_DIR");
}

TEST_F(ShareSceneTest, AShareNothingAnswersIsCancelledAndStillBringsThePhotoBack) {
    StartRun();
    ScreenShotMenu* window = ScreenShotMenu::Find();
    ASSERT_NE(window, nullptr);
    cc->StartRoutine(cc->Death(static_cast<int>(TriggerType::HardCrush)));
    Seconds(1.5f); // headless: nothing reads the render back
    ASSERT_TRUE(window->isScreenWasPasted);
    window->SetScreenState();
    // The share delay, then the wait for an answer that never comes, then a tenth of a second of
    // margin.
    Seconds(2.5f + DataSender::ShareCancelDelay + 0.1f);
    // A cancelled share still counts as one; only the logged ShareConfirmReturn tells it from a
    // confirmed one.
    EXPECT_EQ(window->ShareCount(), 1);
    EXPECT_TRUE(engine::Log::Contains("ShareConfirmReturn=False"));
    EXPECT_TRUE(window->shareEnabled);
    EXPECT_TRUE(window->isScaleDown);
}
