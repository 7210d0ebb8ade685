// The level screens in the game's own scene, opened and closed by the menu's sub-menu controller:
// the level button opens the level panel (both tabs by taps), a run that raised the level opens the
// level-up screen, and the next screens close them.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/bot/MenuBot.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/MainTask.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/levels/Menu_LevelIndiSc.h"
#include "game/levels/Menu_LevelUpSc.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

using engine::GameObject;

namespace {

int Lit(const std::vector<engine::MeshFilter*>& dots, const std::shared_ptr<engine::Mesh>& on) {
    int n = 0;
    for (auto* d : dots)
        n += d->sharedMesh == on;
    return n;
}

class LevelMenuSceneTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        mm = GameInfo::MainMenu;
        ASSERT_NE(mm, nullptr);
        ASSERT_NE(mm->SubM, nullptr);
        SavedKeys::Write(SavedKeys::GemBoosterPOPAfter, 1);
        Seconds(1); // the menu has slid in
        panel = engine::Object::FindObjectOfType<Menu_LevelIndiSc>(true);
        up = engine::Object::FindObjectOfType<Menu_LevelUpSc>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(up, nullptr);
    }
    void MenuTap(GameObject* btn) {
        ASSERT_NE(btn, nullptr);
        ASSERT_TRUE(btn->activeInHierarchy()) << "the button is not shown";
        const engine::Vector3 s = mm->MenuCam->WorldToScreenPoint(btn->transform()->position());
        feed.TouchDown(0, {s.x, s.y});
        Frames(1);
        feed.TouchUp(0, {s.x, s.y});
        Frames(2);
    }
    void MenuTap(const char* name) { MenuTap(GameObject::Find(name)); }
    Menu_MainSc* mm = nullptr;
    Menu_LevelIndiSc* panel = nullptr;
    Menu_LevelUpSc* up = nullptr;
};

} // namespace

TEST_F(LevelMenuSceneTest, TheLevelButtonOpensTheLevelPanelWhoseTabsSwitchByTaps) {
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "closed at start";
    MenuTap("Btn_3");
    Frames(2); // the rewards are laid a frame after the panel opens
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::LevelMenu);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    const int level = mm->LC->PlayerLevel();
    EXPECT_EQ(GameObject::Find("Panel_Next")->GetComponent<engine::TextMesh>()->text,
              "Lv. " + std::to_string(level + 1));
    EXPECT_NE(GameObject::Find("Panel_LevelTab"), nullptr);
    EXPECT_FALSE(panel->slots.empty()) << "the next level's rewards";

    MenuTap("Panel_TabUpgrades");
    EXPECT_EQ(panel->tab, 1);
    EXPECT_EQ(GameObject::Find("Panel_LevelTab"), nullptr);
    ASSERT_NE(GameObject::Find("Panel_UpgradesTab"), nullptr);
    MenuTap("Panel_TabLevel");
    EXPECT_EQ(panel->tab, 0);
    EXPECT_NE(GameObject::Find("Panel_LevelTab"), nullptr);

    // The level button again closes it, and the score screen takes its place after the next one.
    MenuTap("Btn_3");
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::None);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
    MenuTap("Btn_3");
    mm->SubM->GetScoreMenu();
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy()) << "the score screen hides the level panel";
}

TEST_F(LevelMenuSceneTest, ARunThatRaisedTheLevelOpensTheLevelUpScreenUntilTheScoreScreen) {
    MenuTap("StartBtn");
    Seconds(1.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    mm->LastCharacterLevel = mm->LC->PlayerLevel() - 1; // as if the run levelled up
    sc->DeactivateSession(false);
    Frames(2);
    ASSERT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::LevelUpMenu);
    ASSERT_NE(GameObject::Find("LevelUp_BackPlate"), nullptr) << "the real level-up screen is up";
    Seconds(3);
    EXPECT_EQ(Lit(up->Dots, up->DotM[1]), 14);
    EXPECT_EQ(Lit(up->Stars, up->StarsM[1]), 3);
    EXPECT_FALSE(up->slots.empty()) << "the new level's rewards";

    // The new level's pop-up is closed with its own button first.
    auto* pop = GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->PopUpActive) << "the level-up screen asks for the new level's pop-up";
    if (pop->PopUpActive && pop->pop_btn) {
        MenuTap(pop->pop_btn->gameObject());
        Seconds(1);
    }
    MenuTap("StartBtn"); // on to the score screen
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::ScoreMenu);
    EXPECT_EQ(GameObject::Find("LevelUp_BackPlate"), nullptr);
    EXPECT_FALSE(up->gameObject()->activeInHierarchy());
}

// A run quit from the pause screen skips the after-run screens, but when it completed the
// objectives the level has risen: the level-up screen is shown then, or it never is (the next run
// starts from the new level).
TEST_F(LevelMenuSceneTest, ARunQuitAfterCompletingTheObjectivesStillShowsTheLevelUpScreen) {
    for (bool complete : {false, true}) {
        MenuTap("StartBtn");
        Seconds(1.5f);
        ASSERT_TRUE(GameInfo::SessionInProgress);
        const int level = mm->LC->PlayerLevel();
        if (complete) {
            auto challenge = mm->LC->GetLevelChallange(level + 1);
            ASSERT_NE(challenge, nullptr);
            for (auto& task : challenge->tasks) {
                task->counter = task->limmit;
                task->isCompleted = true;
            }
        }
        sc->DeactivateSession(true); // the pause screen's quit
        Frames(2);
        if (!complete) {
            EXPECT_EQ(mm->LC->PlayerLevel(), level);
            EXPECT_EQ(mm->MenuStatus, 0) << "a plain quit goes straight to the menu";
            EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::None);
            Seconds(1);
            continue;
        }
        ASSERT_EQ(mm->LC->PlayerLevel(), level + 1);
        EXPECT_EQ(mm->MenuStatus, 2);
        EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::LevelUpMenu);
        EXPECT_NE(GameObject::Find("LevelUp_BackPlate"), nullptr);
    }
}

// The menu bot watches the level-up screen as a player does: it stays until the dots have lit,
// closes the new level's pop-up, and only then steps on to the score screen.
TEST_F(LevelMenuSceneTest, TheMenuBotLeavesTheLevelUpScreenOnlyOnceItsDotsHaveLit) {
    MenuTap("StartBtn");
    Seconds(1.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    mm->LastCharacterLevel = mm->LC->PlayerLevel() - 1;
    sc->DeactivateSession(false);
    MenuBot bot(MenuBot::Settings{false});
    bool popUpSeen = false;
    auto* pop = GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    ASSERT_NE(pop, nullptr);
    int dotsWhenLeft = -1;
    for (int i = 0; i < 600 && mm->MenuStatus == 2; ++i) {
        popUpSeen |= pop->PopUpActive;
        dotsWhenLeft = up->CurrentDots;
        bot.Frame(feed, engine::Time::time());
        Frames(1);
    }
    EXPECT_EQ(mm->MenuStatus, 1) << "on to the score screen";
    EXPECT_EQ(dotsWhenLeft, 14);
    EXPECT_TRUE(popUpSeen);
    EXPECT_FALSE(pop->PopUpActive) << "closed by its own button";
}

// A player who taps on at once (to the score screen) still gets the new level's pop-up: the
// level-up screen hands it to the pop-up queue as it closes, and only once.
TEST_F(LevelMenuSceneTest, AQuickTapPastTheLevelUpScreenStillShowsTheNewLevelsPopUp) {
    MenuTap("StartBtn");
    Seconds(1.5f);
    ASSERT_TRUE(GameInfo::SessionInProgress);
    mm->LastCharacterLevel = mm->LC->PlayerLevel() - 1;
    const int popUp = LevelScreen::PopUpForLevel(mm->LC->PlayerLevel());
    ASSERT_NE(popUp, 0) << "this level has a pop-up";
    sc->DeactivateSession(false);
    Frames(2);
    ASSERT_EQ(mm->MenuStatus, 2);
    Seconds(0.2f);
    MenuTap("StartBtn");
    EXPECT_EQ(mm->SubM->ActiveMenu, Menu_SubMenuSc::ScoreMenu);
    Seconds(2);
    auto* pop = GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->ShownIndex(), popUp);
    EXPECT_EQ(std::count(pop->shownLog().begin(), pop->shownLog().end(), popUp), 1);
    EXPECT_TRUE(pop->PopList.empty()) << "asked once, not again by the stopped screen";
}
