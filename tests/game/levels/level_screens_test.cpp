// The level screens: the dots and stars, where the reward slots go, the pop-up each new level asks
// for, and the two screens as their development scenes lay them out.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/levels/LevelScreenParts.h"
#include "game/levels/Menu_LevelIndiSc.h"
#include "game/levels/Menu_LevelUpSc.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/SavePreset.h"

using engine::GameObject;

// Rebuilds the expected position of each slot from the same formula, then checks that a single
// reward ignores the spacing and sits at zero.
TEST(LevelScreen, FiveRewardsSitAThirdApartWithTheOuterOnesPushedOut) {
    const float w = 0.3f;
    for (int a = 1; a <= 5; ++a) {
        // With w = 0.3, slot 1 is at 0.1 - 0.3 = -0.2 and is pushed to -0.3, slot 3 stays at 0,
        // and slot 5 goes from 0.2 to 0.3. Slots 2 and 4 land right at the 0.1 threshold, where
        // float rounding picks the branch, so reordering this arithmetic can move an expected
        // value by 0.1.
        float x = w * a / 3 - w;
        if (x > 0.1f) x += 0.1f;
        if (x < -0.1f) x -= 0.1f;
        EXPECT_NEAR(LevelScreen::SlotX(a, 5, w), x, 1e-6f) << a;
    }
    EXPECT_NEAR(LevelScreen::SlotX(1, 1, w), 0, 1e-6f) << "one reward in the middle";
}

TEST(LevelScreen, StarsLightAtFiveSevenAndNineDotsAndProgressSetsTheDots) {
    struct Case {
        int dots;
        std::array<bool, 3> stars;
    };
    // The pairs 4 and 5 dots pin the first threshold from both sides; 14, the full row, keeps all
    // three stars lit.
    for (Case c : {Case{0, {false, false, false}},
                   {4, {false, false, false}},
                   {5, {true, false, false}},
                   {7, {true, true, false}},
                   {9, {true, true, true}},
                   {14, {true, true, true}}})
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(LevelScreen::StarLit(s, c.dots), c.stars[s]) << c.dots << " dots, star " << s;
    // Indexed by the number of completed objectives. Each entry reaches exactly one more star: 5
    // lights the first, 7 the second, and 14 is past the 9 needed for the third.
    EXPECT_EQ(LevelScreen::DotsForProgress, (std::array<int, 4>{0, 5, 7, 14}));
}

TEST(LevelScreen, EachEarlyLevelAsksForItsPopUp) {
    // Zero means the level has no pop-up. The numbers do not rise with the level (5 asks for 8, 6
    // for 7), so they must be looked up and not computed; 30 covers a level far past the last
    // entry.
    const std::pair<int, int> table[] = {{1, 0}, {2, 1},  {3, 2}, {4, 3}, {5, 8},
                                         {6, 7}, {7, 16}, {8, 0}, {30, 0}};
    for (auto [level, popUp] : table)
        EXPECT_EQ(LevelScreen::PopUpForLevel(level), popUp) << level;
}

namespace {
// Loads one development scene per test on an engine of its own, and puts the global log,
// preferences and game state back afterwards.
class LevelScreensScene : public ::testing::Test {
  protected:
    // The order matters: the preset goes into a fresh store and the game state is reset before the
    // scene loads, so its objects start from level 2 and not from what an earlier test left.
    void Load(const char* scene) {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ASSERT_EQ(SavePreset::Apply("tutorial-done"), SavePreset::Result::Applied); // level 2
        ResetGameState();
        engine_ = std::make_unique<engine::Engine>();
        // Fixes what a frame count means in game time: 60 frames are one second whatever the speed
        // of the machine.
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene(scene));
    }
    void TearDown() override {
        // The engine goes first, so no scene object is still alive when the state and the store it
        // used are reset.
        engine_.reset();
        ResetGameState();
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    // A dot or star counts as lit when it shares the very mesh object passed as "on"; the
    // comparison is by pointer, so a copy with the same shape would not count.
    static int Lit(const std::vector<engine::MeshFilter*>& dots, const std::shared_ptr<engine::Mesh>& on) {
        int n = 0;
        for (auto* d : dots)
            n += d->sharedMesh == on;
        return n;
    }
    std::unique_ptr<engine::Engine> engine_;
};
} // namespace

TEST_F(LevelScreensScene, TwoCompletedObjectivesLightSevenDotsAndTwoStarsInThePanel) {
    Load("Gui/Preview_LevelTab");
    engine_->RunFrames(2);
    auto* panel = engine::Object::FindObjectOfType<Menu_LevelIndiSc>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Lit(panel->Dots, panel->DotM[1]), 0) << "nothing done yet at level 2";
    // Two completed objectives give DotsForProgress[2] = 7 dots, which reaches the second star's
    // threshold but not the 9 of the third.
    panel->UpdateLevelStatus(2, 2);
    engine_->RunFrames(1);
    EXPECT_EQ(Lit(panel->Dots, panel->DotM[1]), 7);
    EXPECT_EQ(Lit(panel->Stars, panel->StarsM[1]), 2);
    EXPECT_EQ(GameObject::Find("Panel_Next")->GetComponent<engine::TextMesh>()->text, "Lv. 3");

    // The second tab shows the upgrades instead.
    panel->Btns[1]->Active = true;
    // Sets the button's flag directly in place of a tap; the panel acts on it during the next
    // frame, so one must run before the check.
    engine_->RunFrames(1);
    EXPECT_EQ(GameObject::Find("Panel_LevelTab"), nullptr);
    EXPECT_NE(GameObject::Find("Panel_UpgradesTab"), nullptr);
}

TEST_F(LevelScreensScene, TheLevelUpScreenFillsItsDotsOneByOneAndShowsTheNewLevelsRewards) {
    Load("Gui/Preview_LevelUp");
    auto* up = engine::Object::FindObjectOfType<Menu_LevelUpSc>(true);
    ASSERT_NE(up, nullptr);
    engine_->RunFrames(90); // 1.5 s: the dots have started
    // A count strictly between 0 and 14 shows that the dots light in turn; a screen that lit them
    // all at once would fail here.
    const int early = Lit(up->Dots, up->DotM[1]);
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 14);
    // Two more seconds, 3.5 in all, are enough for the last dot and the third star.
    engine_->RunFrames(120);
    EXPECT_EQ(Lit(up->Dots, up->DotM[1]), 14);
    EXPECT_EQ(Lit(up->Stars, up->StarsM[1]), 3);
    EXPECT_EQ(GameObject::Find("LevelUp_Title")->GetComponent<engine::TextMesh>()->text,
              LocalizationController::GetStr("YOU_REACHED_LEVEL") + " 2");
    EXPECT_FALSE(up->slots.empty()) << "the rewards of level 2";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(up->ObjectiveDisplay[i]->starLit) << "objective " << i << " shown complete";
    // Find() passes over inactive objects, so the null result below means the screen is hidden or
    // gone.
    up->DeactivateMenu();
    EXPECT_EQ(GameObject::Find("LevelUp_BackPlate"), nullptr);
}
