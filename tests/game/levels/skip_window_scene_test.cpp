// The skip window of the pause screen: an objective row opens it, gems complete the task at once and
// are taken from the stored total, one skip per challenge, and what is offered without gems or a
// network.
#include "tests/support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Network.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/ChallengeController.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/levels/SkipBtn.h"
#include "game/pause/TempPauseBtn.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

namespace {

// The pause screen's objective row (1 to 3), and its skip button.
std::string Row(int row) {
    // Rows count from 1 while the challenge's tasks and isSkiped count from 0, so row 2 belongs to
    // tasks[1].
    return SceneNames::PauseObjectivePrefix + std::to_string(row);
}
std::string SkipOf(int row) {
    return Row(row) + "_Skip";
}

// Each test begins inside a started run with the pause screen open and the network forced off.
class SkipWindow : public GameSceneFixture {
  protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        // Offline by default, so the result does not depend on the machine's connection and gems
        // are the only way to pay.
        engine::Network::SetOverride(false);
        stats = GameObject::Find(SceneNames::SceneControl)->GetComponent<Core_SesStatControlSc>();
        StartRun();
        Tap(SceneNames::PauseBtn);
        // Lets the pause screen settle before a test taps its rows.
        Seconds(0.5f);
    }
    void TearDown() override {
        // The override is global and would otherwise carry over into later tests; an empty value
        // removes it.
        engine::Network::SetOverride(std::nullopt);
        GameSceneFixture::TearDown();
    }
    // Sets the running total and stores it as well, because a skip is paid from the stored total
    // and the test reads the balance back from there.
    void SetGems(int gems) {
        stats->Cur_Gems.SetValue(gems);
        stats->SaveCurrentStats();
    }
    std::shared_ptr<Challenge> Current() { return ChallengeController::Instance()->challenge(); }
    Core_SesStatControlSc* stats = nullptr;
};

TEST_F(SkipWindow, GemsCompleteTheChosenTaskAtOnceAndEverySkipButtonGoes) {
    SetGems(5);
    ASSERT_NE(GameObject::Find(SkipOf(2)), nullptr) << "each row offers a skip";
    Tap(SkipOf(2).c_str());
    ASSERT_NE(GameObject::Find("Pause_SkipWindow"), nullptr);
    EXPECT_EQ(ChallengeController::currentChallengeSkipID, 1);
    EXPECT_EQ(GameObject::Find("Pause_SkipVideo"), nullptr) << "no video offline";
    // Taken before the purchase, so the balance check below uses the price the window actually
    // showed.
    const int cost = GameObject::FindIncludingInactive("Pause_SkipWindow")->GetComponent<SkipBtn>()->gemsCost;
    EXPECT_EQ(cost, Current()->difficulty / 40 + 1);

    Tap(SceneNames::PauseSkipGems);
    // Reads the saved value and not the running total, which proves that the payment was stored
    // without waiting for the run to end.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), 5 - cost) << "stored at once";
    const auto& task = Current()->tasks[1];
    EXPECT_TRUE(task->isCompleted);
    EXPECT_EQ(task->counter, task->limmit);
    EXPECT_EQ(Current()->isSkiped[1], 1);
    EXPECT_EQ(GameObject::Find("Pause_SkipWindow"), nullptr);
    EXPECT_NE(GameObject::Find(SceneNames::PauseBackPlate), nullptr) << "back on the pause screen";
    // The rows get two frames to notice the skip before their buttons are checked.
    Frames(2);
    for (int row : {1, 2, 3})
        EXPECT_EQ(GameObject::Find(SkipOf(row)), nullptr) << SkipOf(row) << ": one skip per challenge";
    EXPECT_TRUE(GameObject::Find(Row(2))->GetComponent<Menu_ObjectiveDisplaySc>()->starLit);
}

// The window still opens with no gems, only without the gem button, and closing it leaves the task
// unskipped.
TEST_F(SkipWindow, WithoutEnoughGemsThePauseScreenDoesNotOfferThem) {
    SetGems(0);
    Tap(SkipOf(1).c_str());
    ASSERT_NE(GameObject::Find("Pause_SkipWindow"), nullptr);
    EXPECT_EQ(GameObject::Find(SceneNames::PauseSkipGems), nullptr);
    Tap(SceneNames::PauseSkipClose);
    EXPECT_EQ(GameObject::Find("Pause_SkipWindow"), nullptr);
    EXPECT_EQ(Current()->isSkiped[0], 0);
}

TEST_F(SkipWindow, ThePriceGrowsWithTheChallengesDifficulty) {
    // No row has been tapped, so the window is still closed and only a search that includes
    // inactive objects finds it.
    SkipBtn* window = GameObject::FindIncludingInactive("Pause_SkipWindow")->GetComponent<SkipBtn>();
    const int kept = Current()->difficulty;
    // The price is difficulty / 40 + 1 in whole numbers: 39 / 40 is 0, giving 1 gem, while 40
    // gives 2 and 80 gives 3. The pairs sit on both sides of each step.
    for (auto [difficulty, cost] : {std::pair{0, 1}, {39, 1}, {40, 2}, {79, 2}, {80, 3}}) {
        Current()->difficulty = difficulty;
        window->UpdateCost();
        EXPECT_EQ(window->gemsCost, cost) << difficulty;
    }
    // Current() hands out the controller's own challenge, not a copy, so the changed difficulty
    // has to be put back.
    Current()->difficulty = kept;
}

TEST_F(SkipWindow, TheTutorialChallengeOffersNoSkip) {
    const int kept = Current()->difficulty;
    // Difficulty 0 is what marks the tutorial challenge here. The buttons follow it only as frames
    // run, hence the two frames before the check.
    Current()->difficulty = 0;
    Frames(2);
    EXPECT_EQ(GameObject::Find(SkipOf(1)), nullptr);
    Current()->difficulty = kept;
}

} // namespace
