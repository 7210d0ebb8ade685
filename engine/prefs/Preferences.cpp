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

void Preferences::Install(std::unique_ptr<PreferencesStore> store) {
    Slot() = store ? std::move(store) : std::make_unique<MemoryPreferences>();
}

} // namespace engine
