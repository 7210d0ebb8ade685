// The pop-up controller in the game's own scene: the queue, the fades, the blocked menu, the
// pop-ups with buttons of their own, played through taps where the menu camera shows them.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/popups/GiftPopupSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "tests/support/GameSceneFixture.h"

// Plays the pop-up controller through the loaded game scene. Requests enter by CallPopUp or
// DelayCallPopUp, simulated frames run the queue and the fades, and taps and keys go through the
// input feed. The outcome is read from ShownIndex (-1 when nothing is shown), PopUpActive, the
// static GameInfo::BtnBlock and the parts of the shown pop-up. Input takes effect as frames pass,
// so a check has to come after some frames, and a check on the next pop-up after the last one's
// fade.
class PopUpTest : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        pc = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl);
        ASSERT_NE(pc, nullptr);
        mm = GameInfo::MainMenu;
        ASSERT_NE(mm, nullptr);
        Seconds(1); // the menu has slid in
    }
    // The button's world position is projected through the menu camera, so the tap lands where the
    // player sees it. Press and release need separate frames to count as a down and then an up. A
    // failed ASSERT leaves only this helper: the calling test goes on without a tap.
    void MenuTapAt(engine::GameObject* btn) {
        ASSERT_NE(btn, nullptr);
        const engine::Vector3 s = mm->MenuCam->WorldToScreenPoint(btn->transform()->position());
        feed.TouchDown(0, {s.x, s.y});
        Frames(1);
        feed.TouchUp(0, {s.x, s.y});
        Frames(2);
    }
    // A part of the shown pop-up, by name.
    engine::GameObject* Part(const char* name) {
        // Null when nothing is shown or no part has that name; MenuTapAt reports that as a
        // failure, but a caller that dereferences the result needs a pop-up on screen. Inactive
        // parts are searched too, and the last match wins.
        if (!pc->pop_activeTr) return nullptr;
        engine::GameObject* found = nullptr;
        for (engine::Transform* t : pc->pop_activeTr->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name == name) found = t->gameObject();
        return found;
    }
    // Half a second outlasts the fade of a third of a second, so on return the next queued pop-up
    // is already the shown one.
    void Close() {
        MenuTapAt(Part("Pop_Btn"));
        Seconds(0.5f);
    }
    void Escape() {
        feed.Key(engine::KeyCode::Escape, true);
        Frames(1);
        feed.Key(engine::KeyCode::Escape, false);
        Frames(1);
    }
    PopUpControlSc* pc = nullptr;
    Menu_MainSc* mm = nullptr;
};

TEST_F(PopUpTest, RequestsShowOneAtATimeInRequestOrder) {
    pc->CallPopUp(5);
    pc->CallPopUp(9);
    pc->CallPopUp(18);
    Frames(2);
    EXPECT_EQ(pc->ShownIndex(), 5);
    EXPECT_TRUE(pc->PopUpActive);
    EXPECT_TRUE(GameInfo::BtnBlock);

    // A request while one is shown waits, even long after.
    Seconds(3);
    EXPECT_EQ(pc->ShownIndex(), 5);
    Close();
    EXPECT_EQ(pc->ShownIndex(), 9);
    Close();
    EXPECT_EQ(pc->ShownIndex(), 18);
    Close();
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_FALSE(pc->PopUpActive);
    EXPECT_FALSE(GameInfo::BtnBlock);
    EXPECT_EQ(pc->shownLog(), (std::vector<int>{5, 9, 18}));
}

TEST_F(PopUpTest, NeverTwoPopUpsAtOnceWhileOneFadesOut) {
    pc->CallPopUp(5);
    Seconds(0.5f);
    pc->StartRoutine(pc->ClosePopUp());
    Frames(1);
    pc->CallPopUp(9); // asked while the first is still fading out
    int clones = 0;
    // Forty frames are about twice the length of a fade, so the count covers the end of 5 and the
    // arrival of 9. A maximum of exactly 1 rules out both an overlap and a controller that showed
    // nothing.
    for (int f = 0; f < 40; ++f) {
        Frames(1);
        int shown = 0;
        for (engine::Transform* c : pc->transform()->children())
            if (c->gameObject()->name.find("(Clone)") != std::string::npos) ++shown;
        clones = std::max(clones, shown);
    }
    EXPECT_EQ(clones, 1);
    EXPECT_EQ(pc->ShownIndex(), 9);
}

TEST_F(PopUpTest, EveryCloseFadesOutOverAThirdOfASecond) {
    for (int round = 0; round < 2; ++round) {
        pc->CallPopUp(5);
        Seconds(0.6f);
        ASSERT_EQ(pc->ShownIndex(), 5);
        ASSERT_FALSE(pc->pop_Materials.empty());
        pc->StartRoutine(pc->ClosePopUp());
        int frames = 0;
        while (pc->ShownIndex() == 5 && frames < 120) {
            Frames(1);
            ++frames;
        }
        // A third of a second is 20 frames at 60 a second; the range leaves room for the frames in
        // which the fade starts and ends.
        EXPECT_GE(frames, 19) << "round " << round;
        EXPECT_LE(frames, 22) << "round " << round;
    }
}

TEST_F(PopUpTest, UnknownNumberLogsAndLeavesTheMenuUsable) {
    // Numbers below the range, in a gap (5 and 9 exist, 6 does not) and beyond it. The log is
    // emptied for each, so every number has to produce its own message.
    for (int n : {-1, 0, 6, 21, 400}) {
        engine::Log::Clear();
        pc->CallPopUp(n);
        Frames(2);
        EXPECT_TRUE(engine::Log::Contains("PopUp: Nonexistent index call!")) << n;
        EXPECT_FALSE(pc->PopUpActive) << n;
        EXPECT_FALSE(GameInfo::BtnBlock) << n;
    }
    pc->CallPopUp(5); // the queue goes on
    Frames(2);
    EXPECT_EQ(pc->ShownIndex(), 5);
}

TEST_F(PopUpTest, MenuButtonsWaitWhileAPopUpIsShown) {
    pc->CallPopUp(5);
    Seconds(0.5f);
    MenuTapAt(engine::GameObject::Find("Btn_4")); // the score list, under the pop-up
    // ActiveMenu stays 0 because the tap was refused. The same tap after Close changes it, which
    // proves that the first one was aimed at a working button.
    EXPECT_EQ(mm->SubM->ActiveMenu, 0);
    Close();
    MenuTapAt(engine::GameObject::Find("Btn_4"));
    Seconds(0.5f);
    EXPECT_NE(mm->SubM->ActiveMenu, 0);
}

TEST_F(PopUpTest, PopUpSitsInFrontOfTheMenuCameraOverTheBackdrop) {
    pc->CallPopUp(19);
    Seconds(1);
    const engine::Camera* cam = mm->MenuCam;
    const engine::Vector3 v = cam->WorldToViewportPoint(pc->pop_activeTr->transform()->position());
    EXPECT_NEAR(v.x, 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, 0.5f, 1e-3f);
    EXPECT_NEAR(v.z, cam->nearClipPlane + 0.05f, 1e-4f);
    EXPECT_GT(pc->blackplateAnim, 0.45f);
    EXPECT_TRUE(pc->BlackPlateRen->enabled());
    Close();
    Seconds(1.5f);
    EXPECT_LT(pc->blackplateAnim, 0.01f);
    EXPECT_FALSE(pc->BlackPlateRen->enabled());
}

TEST_F(PopUpTest, DelayedTextGoesToItsOwnPopUp) {
    pc->CallPopUp(5);
    Frames(2);
    // The delay of 0.1 s runs out while 5 is still shown. Both pop-ups have a part named
    // Pop_Text2, which is why the text must travel with its request instead of going to whatever
    // is on screen.
    pc->DelayCallPopUp(11, 0.1f, "Pop_Text2", "3 gems received");
    Seconds(0.5f);
    // The gift waits behind the shown pop-up, whose text stays its own.
    EXPECT_EQ(pc->ShownIndex(), 5);
    EXPECT_NE(Part("Pop_Text2")->GetComponent<engine::TextMesh>()->text, "3 gems received");
    Close();
    ASSERT_EQ(pc->ShownIndex(), 11);
    EXPECT_EQ(Part("Pop_Text2")->GetComponent<engine::TextMesh>()->text, "3 gems received");
}

TEST_F(PopUpTest, ReceivedGiftClosesByItselfAfterThreeSeconds) {
    pc->CallPopUp(12);
    Seconds(2.5f);
    EXPECT_EQ(pc->ShownIndex(), 12);
    // Three seconds and a fade of a third make about 3.33 s, between the checks at 2.5 s and 3.5
    // s.
    Seconds(1.0f);
    EXPECT_EQ(pc->ShownIndex(), -1);
}

TEST_F(PopUpTest, EscapeInTheMenuAsksBeforeQuittingAndNoKeepsPlaying) {
    Escape();
    Seconds(0.5f);
    ASSERT_EQ(pc->ShownIndex(), 19);
    Escape(); // the back key answers "no"
    Seconds(0.5f);
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_FALSE(engine_->quitRequested());

    Escape();
    Seconds(0.5f);
    MenuTapAt(Part("Pop_Btn"));
    Seconds(0.5f);
    EXPECT_EQ(pc->ShownIndex(), -1);
    EXPECT_FALSE(engine_->quitRequested());
}

TEST_F(PopUpTest, QuitSavesAndEndsTheProgram) {
    // The pending write gives the quit something to save; without it the last check could pass
    // even if quitting saved nothing.
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(4321)); // pending, not saved yet
    Escape();
    Seconds(0.5f);
    ASSERT_EQ(pc->ShownIndex(), 19);
    MenuTapAt(Part("Btn_Yes"));
    EXPECT_TRUE(engine_->quitRequested());
    EXPECT_FALSE(engine::Preferences::Instance().HasUnsavedChanges());
}

// The gift chooser keeps the amount between 0 and what the player has.
TEST_F(PopUpTest, GiftAmountStaysWithinTheTotals) {
    struct Case {
        int souls, gems;
        const char* taps; // S souls, G gems, + plus, - minus
        int amount;
    };
    // Souls start at 500, or at the total if that is less, and move by 100: three pluses give 800,
    // eight would give 1300 and stop at 1200, and 250 falls over 150 and 50 to 0. Gems start at 1
    // and move by 1, so six pluses would give 7 and stop at 5. Going back to souls starts at 500
    // again.
    const Case cases[] = {
        {1200, 5, "", 500}, {1200, 5, "+++", 800}, {1200, 5, "++++++++", 1200},
        {250, 5, "", 250},  {250, 5, "+", 250},    {250, 5, "---", 0},
        {0, 0, "", 0},      {1200, 5, "G", 1},     {1200, 5, "G++++++", 5},
        {1200, 0, "G", 0},  {1200, 0, "G+", 0},    {1200, 5, "G--S", 500},
    };
    for (const Case& c : cases) {
        SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(c.souls));
        SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(c.gems));
        mm->SSC->UpdateCurrentStats();
        pc->CallPopUp(14);
        Seconds(0.5f);
        ASSERT_EQ(pc->ShownIndex(), 14);
        auto* gift = pc->pop_activeTr->GetComponent<GiftPopupSc>();
        ASSERT_NE(gift, nullptr);
        for (const char* t = c.taps; *t; ++t)
            MenuTapAt(Part(*t == 'S'   ? "Btn_Souls"
                           : *t == 'G' ? "Btn_Gems"
                           : *t == '+' ? "Btn_Plus"
                                       : "Btn_Minus"));
        EXPECT_EQ(gift->TrgValue, c.amount) << c.souls << "/" << c.gems << " " << c.taps;
        EXPECT_EQ(Part("GiftValue")->GetComponent<engine::TextMesh>()->text, std::to_string(c.amount));
        Close();
    }
}
