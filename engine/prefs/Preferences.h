#pragma once
// The process-wide preference store, as the platform offers it: one store for the whole application.
// Until the platform installs its file-backed store, a memory store serves (tests, tools).
// The application saves it at normal quit: Preferences::Instance().Save().
#include "engine/prefs/PreferencesStore.h"

#include <memory>

namespace engine {

class Preferences {
  public:
    static PreferencesStore& Instance();
    // Replaces the store; nullptr installs a fresh memory store. The old store is dropped unsaved.
    static void Install(std::unique_ptr<PreferencesStore> store);
};

} // namespace engine
