// Every run (windowed or headless) applies the queued input at the start of the frame's input
// phase, so bots and tests that feed Input::state() see their events take effect in order.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Registered once the scene is loaded: loading a scene replaces the scene and its hooks.
const bool kRegistered = AppHooks::AddStarted([](Engine& e, const AppOptions&) {
    e.scene().AddFrameHook(FrameHook::Input, [] { Input::state().Update(Time::unscaledDeltaTime()); });
});
} // namespace

} // namespace engine
