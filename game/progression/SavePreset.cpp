/*
 * Fills an empty preferences store with the keys of a named starting save. Apply checks the name,
 * then StoreIsEmpty, and writes only when both pass, so a refused call changes nothing.
 */
#include "game/progression/SavePreset.h"

#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "game/anticheat/IntEnc.h"
#include "game/utils/SavedKeys.h"

namespace SavePreset {

namespace {

constexpr const char* kTutorialDone = "tutorial-done";

bool StoreIsEmpty() {
    engine::PreferencesStore& store = engine::Preferences::Instance();
    // Asked before the emptiness test, because a damaged file may show no values and must still
    // count as occupied.
    if (auto* file = dynamic_cast<engine::FilePreferences*>(&store); file && file->HoldsDamagedFile())
        return false;
    if (auto* memory = dynamic_cast<engine::MemoryPreferences*>(&store)) return memory->Values().empty();
    return false; // a store we cannot look into might hold a save
}

} // namespace

std::vector<std::string> Names() {
    return {kTutorialDone};
}

Result Apply(const std::string& name) {
    if (name != kTutorialDone) return Result::Unknown;
    if (!StoreIsEmpty()) return Result::StoreNotEmpty;
    for (int step = 1; step <= 3; ++step)
        SavedKeys::Write(SavedKeys::Tut(step), 1);
    // At level 2 the game's next challenge is that of level 3.
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(2));
    // A player past the tutorial has seen the first-launch intro.
    SavedKeys::Write(SavedKeys::InroDone, 1);
    SavedKeys::Write(SavedKeys::IntroSuperDone, 1);
    // Flushed once, after the last write.
    engine::Preferences::Instance().Save();
    return Result::Applied;
}

} // namespace SavePreset
