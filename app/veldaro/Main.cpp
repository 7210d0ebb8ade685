// veldaro: the game. Runs headless with --headless, or when there is no display to open a window on.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/veldaro/BotMode.h"
#include "app/veldaro/ContentCheck.h"
#include "app/veldaro/DemoReport.h"
#include "app/veldaro/HeadlessRunner.h"
#include "app/veldaro/SettingsCommand.h"
#include "app/veldaro/StopSignal.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Preferences.h"

namespace {
const bool kNoBrowserFlag = engine::AppHooks::AddFlag(
    {"no-browser", false, "store and social pages are logged instead of opened in the browser (windowed)"});

[[maybe_unused]] bool ScreenshotRun(const engine::AppOptions& o) {
    return o.Has("shot") || o.Has("screenshot");
}

// A window is opened on a real display. A screenshot run needs none: it renders offscreen. The
// offscreen driver is also what the tests set for everything, and a play loop there would never end.
bool HasDisplay(const engine::AppOptions& options) {
#ifdef __EMSCRIPTEN__
    (void)options;
    return true; // the page's canvas
#else
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (ScreenshotRun(options)) {
        if (!(x && *x) && !(w && *w)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return true;
    }
    if (driver && std::string(driver) == "offscreen") return false;
    return (x && *x) || (w && *w);
#endif
}

// Prints why the start stopped; the exit code to return.
int Stopped() {
    const auto& stop = engine::AppHooks::stopped();
    if (!stop->message.empty()) std::cerr << "veldaro: " << stop->message << "\n";
    return stop->exitCode;
}

// The program asked to play with nothing that says how (at most a seed or a save folder): without
// a display that is the demo.
bool PlainPlay(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); i += 2) // each flag with its value
        if (args[i] != "--seed" && args[i] != "--data-dir") return false;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = veldaro::HeadlessRunner::ParseArgs(args, std::cerr);
    if (!options) return 2;
    if (options->help) {
        std::cout << veldaro::HeadlessRunner::Usage();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The page is the window: the modes that run without one would hold the browser's only thread.
    if (options->headless || options->Has("check-content") || veldaro::WantsBotMode(*options)) {
        std::cerr << "veldaro: in the browser only the windowed game runs (bot runs need autorun too)\n";
        return 2;
    }
#endif
    if (options->Has("check-content")) return veldaro::RunContentCheck(std::cout);
    if (veldaro::WantsSettingsCommand(*options))
        return veldaro::RunSettingsCommand(*options, std::cout, std::cerr);
    if (veldaro::WantsBotMode(*options)) return veldaro::RunBotMode(*options, std::cout, std::cerr);
    veldaro::InstallStopSignals();

    if (!options->headless) {
        const auto& window = engine::AppHooks::windowRunner();
        if (window && HasDisplay(*options)) {
            // Only a player's window opens pages; shots and driven runs just log them.
            engine::UrlOpener::UseDesktop(!options->Has("no-browser") && !options->Has("autorun") &&
                                          !ScreenshotRun(*options));
            engine::Engine engine;
            int code = window(engine, *options);
            if (engine::AppHooks::stopped()) return Stopped();
            // A normal quit (Esc, closing the window, Ctrl-C) keeps the game's progress.
            if (!engine::Preferences::Instance().Save())
                std::cerr << "veldaro: the game could not be saved; progress of this session is lost\n";
            return code;
        }
        if (PlainPlay(args)) return veldaro::RunDemo(*options, window != nullptr, std::cout);
        std::cerr << "veldaro: " << (window ? "no display found" : "no window support built in")
                  << ", running headless\n";
        options->headless = true;
    }

    veldaro::HeadlessRunner runner(*options);
    if (!runner.Start()) return Stopped();
    int code = runner.Run();
    if (engine::AppHooks::stopped()) return Stopped();
    engine::Preferences::Instance().Save();
    runner.summary()["saveFailures"] = engine::Preferences::Instance().saveFailures();
    runner.summary()["errors"] = engine::Log::ErrorCount();
    std::cout << runner.summary().dump() << std::endl;
    return code;
}
