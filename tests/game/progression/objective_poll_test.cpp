// The HUD asks for one objective's status every frame; in the game scene that question must not
// touch the heap (no decoding of the level record, no rebuilding of the level's rewards), and a new
// level written to the store must still be seen at once.
#include "tests/support/GameSceneFixture.h"

#include "game/anticheat/IntEnc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/utils/SavedKeys.h"
#include "tests/support/AllocationCounter.h"

namespace {

class ObjectivePoll : public GameSceneFixture {};

TEST_F(ObjectivePoll, AskingForAnObjectivesStatusAllocatesNothingOnceWarm) {
    if (!testsupport::AllocationCounter::available())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds (the allocator stays theirs)";
    StartRun();
    ASSERT_NE(sc->OT, nullptr);
    for (int i = 0; i < 3; ++i)
        sc->OT->GetObjectiveStatus(i); // warm
    testsupport::AllocationCounter counter;
    for (int frame = 0; frame < 60; ++frame)
        sc->OT->GetObjectiveStatus(frame % 3);
    EXPECT_EQ(counter.count(), 0u);
}

TEST_F(ObjectivePoll, TheLevelIsReadAgainWhenTheStoreChanges) {
    ASSERT_NE(sc->LC, nullptr);
    const int level = sc->LC->PlayerLevel();
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(level + 3));
    EXPECT_EQ(sc->LC->PlayerLevel(), level + 3);
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(0));
    EXPECT_EQ(sc->LC->PlayerLevel(), 1) << "a stored 0 still reads as level 1";
}

} // namespace
