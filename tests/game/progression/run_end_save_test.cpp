// A finished run is on disk whole: its end is one save, and nothing it changed waits for a later one.
#include "engine/prefs/Preferences.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "tests/support/GameSceneFixture.h"

namespace {

class RunEndSave : public GameSceneFixture {};

TEST_F(RunEndSave, TheRunsTotalsAndObjectivesAreInOneSaveAtItsEnd) {
    engine::PreferencesStore& store = engine::Preferences::Instance();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        StartRun();
        Seconds(3);
        const int before = store.saves();
        sc->DeactivateSession(false);
        EXPECT_EQ(store.saves(), before + 1);
        EXPECT_FALSE(store.HasUnsavedChanges()) << "the run's end left changes for a later save";
        Seconds(2);
    }
}

} // namespace
