/*
 * Turns the first stop signal into a flag, which a hook on the started scene reads every frame and
 * passes on as a quit request.
 */
#include "app/veldaro/StopSignal.h"

#include <csignal>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"

namespace veldaro {
namespace {
volatile std::sig_atomic_t stopAsked = 0;

extern "C" void OnStopSignal(int signal) {
    if (stopAsked) {
        // Either signal counts as the second one. The raised signal is held back until this
        // handler returns, then the default action ends the process.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopAsked = 1;
}

// Every frame of every scene looks at the request; without one installed it never comes.
const bool registered = engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions&) {
    engine::Engine* engine = &e;
    e.scene().AddFrameHook(engine::FrameHook::Input, [engine] {
        if (StopRequested()) engine->RequestQuit();
    });
});
} // namespace

void InstallStopSignals() {
    (void)registered;
    struct sigaction sa = {};
    sa.sa_handler = OnStopSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

bool StopRequested() {
    return stopAsked != 0;
}

} // namespace veldaro
