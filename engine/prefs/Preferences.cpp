/*
 * Holds the process-wide store and the save and batch logic common to stores, which leaves the
 * actual writing to the virtual WriteOut().
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPreferences.h"

namespace engine {
namespace {
std::unique_ptr<PreferencesStore>& Slot() {
    static std::unique_ptr<PreferencesStore> store = std::make_unique<MemoryPreferences>();
    return store;
}
} // namespace

PreferencesStore& Preferences::Instance() {
    return *Slot();
}

// The previous store is destroyed here, so references taken earlier from Instance() must not be
// used afterwards.
void Preferences::Install(std::unique_ptr<PreferencesStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryPreferences>();
}

} // namespace engine

namespace engine {

bool PreferencesStore::Save() {
    if (batchDepth_ > 0) {
        pendingSave_ = true;
        return true;
    }
    pendingSave_ = false;
    // A failed write leaves unsaved_ as it was, but the pending request is already cleared, so a
    // retry needs a new Save().
    if (!WriteOut()) {
        ++saveFailures_;
        return false;
    }
    ++saves_;
    unsaved_ = false;
    return true;
}

bool PreferencesStore::EndBatch() {
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0 || !pendingSave_) return true;
    return Save();
}

} // namespace engine
