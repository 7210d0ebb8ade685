// The window's notice of a failed save, in the game's own scene: shown once per session for a few
// seconds when a save cannot be written, never in a headless run, and without touching the game.
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AppHooks.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/hud/Gui_SaveNoticeSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {

// A store on a read-only folder or a full disk: every write fails.
class FailingPreferences : public engine::MemoryPreferences {
  protected:
    // Save() is expected to return false through this override, and FailSaves() relies on that.
    bool WriteOut() override { return false; }
};

// Finds the scene's own notice object and lets each test arm it, because ArmForWindow() takes the
// headless flag that the tests vary.
class SaveNotice : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so without this
        // check the lookups below would run on a scene that never loaded.
        if (HasFatalFailure()) return;
        // The notice may still be asleep here, as no test has armed it yet, so the search has to
        // cover inactive objects.
        GameObject* go = GameObject::FindIncludingInactive(SceneNames::SaveNotice);
        ASSERT_NE(go, nullptr);
        object = go;
        notice = go->GetComponent<Gui_SaveNoticeSc>();
        ASSERT_NE(notice, nullptr);
        ASSERT_NE(notice->Display, nullptr);
    }
    // Swaps in the failing store and makes one failed save, so each call leaves the failure count
    // of the new store at one.
    void FailSaves() {
        engine::Preferences::Install(std::make_unique<FailingPreferences>());
        EXPECT_FALSE(engine::Preferences::Instance().Save());
    }
    // Asks about the whole parent chain, so a display that is switched on under a sleeping notice
    // counts as not shown.
    bool DisplayShown() const { return notice->Display->activeInHierarchy(); }
    static engine::AppOptions Options(bool headless) {
        engine::AppOptions o;
        o.headless = headless;
        return o;
    }
    GameObject* object = nullptr;
    Gui_SaveNoticeSc* notice = nullptr;
};

TEST_F(SaveNotice, AHeadlessRunNeverShowsIt) {
    Gui_SaveNoticeSc::ArmForWindow(engine_->scene(), Options(true));
    FailSaves();
    // Gives the notice a full second of frames in which it could react to the failure; checking at
    // once would prove nothing.
    Seconds(1);
    EXPECT_FALSE(object->activeSelf()) << "the notice sleeps without a window";
    EXPECT_FALSE(DisplayShown());
    EXPECT_FALSE(notice->shown());
}

TEST_F(SaveNotice, TheFirstFailedSaveShowsItOnceForAFewSeconds) {
    Gui_SaveNoticeSc::ArmForWindow(engine_->scene(), Options(false));
    ASSERT_TRUE(object->activeSelf());
    Seconds(1);
    EXPECT_FALSE(DisplayShown()) << "saves that reach disk say nothing";

    // The display must appear on the very next frame, so the wait below measures nearly the whole
    // of ShowSeconds.
    FailSaves();
    Frames(1);
    ASSERT_TRUE(DisplayShown());
    auto* text = notice->Display->transform()->Find("SaveNoticeText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->gameObject()->GetComponent<engine::TextMesh>()->text, "Progress could not be saved");

    // Brackets the moment of hiding: half a second before ShowSeconds runs out it is still up, and
    // after one more second, about half a second past the end, it is gone.
    Seconds(notice->ShowSeconds - 0.5f);
    EXPECT_TRUE(DisplayShown());
    Seconds(1);
    EXPECT_FALSE(DisplayShown()) << "gone after its few seconds";

    EXPECT_FALSE(engine::Preferences::Instance().Save());
    Seconds(1);
    EXPECT_FALSE(DisplayShown()) << "once per session";
    // One failure comes from FailSaves() and one from the save just above, which stayed silent but
    // still counts.
    EXPECT_EQ(engine::Preferences::Instance().saveFailures(), 2) << "every failure is still counted";
}

TEST_F(SaveNotice, ItChangesNothingInARun) {
    Gui_SaveNoticeSc::ArmForWindow(engine_->scene(), Options(false));
    StartRun();
    // Read after the run has started, so the comparison below sees only what the notice does and
    // not what starting a run does to the flag.
    const bool wasBlocked = GameInfo::BtnBlock;
    FailSaves();
    Frames(1);
    // Has to be fatal: if the notice never appeared, the checks that it disturbs nothing would
    // pass without testing anything.
    ASSERT_TRUE(DisplayShown());
    Seconds(1);
    EXPECT_TRUE(GameInfo::SessionInProgress);
    EXPECT_FALSE(cc->Dead);
    EXPECT_FLOAT_EQ(GameInfo::TimeFlow, 1.0f) << "the game is not paused by the notice";
    EXPECT_EQ(GameInfo::BtnBlock, wasBlocked) << "buttons stay as they were";
    // It takes no taps: nothing in it can be hit.
    EXPECT_TRUE(notice->Display->GetComponentsInChildren<engine::Collider>(true).empty());
}

} // namespace
