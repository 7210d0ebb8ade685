// veldaro: the game. Runs headless with --headless, or when there is no display to open a window on.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/veldaro/BotMode.h"
#include "app/veldaro/ContentCheck.h"
#include "app/veldaro/HeadlessRunner.h"
#include "engine/prefs/Preferences.h"

namespace {
// A window is opened on a real display, or on SDL's offscreen driver only for a screenshot run: the
// offscreen driver is also what the tests set for everything, and a play loop there would never end.
bool HasDisplay(const engine::AppOptions& options) {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const bool offscreen = driver && std::string(driver) == "offscreen";
    if (offscreen) return options.Has("shot") || options.Has("screenshot");
    return (x && *x) || (w && *w);
}
} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = veldaro::HeadlessRunner::ParseArgs(args, std::cerr);
    if (!options) return 2;
    if (options->Has("check-content")) return veldaro::RunContentCheck(std::cout);
    if (veldaro::WantsBotMode(*options)) return veldaro::RunBotMode(*options, std::cout, std::cerr);

    if (!options->headless) {
        const auto& window = engine::AppHooks::windowRunner();
        if (window && HasDisplay(*options)) {
            engine::Engine engine;
            int code = window(engine, *options);
            engine::Preferences::Instance().Save(); // a normal quit keeps the game's progress
            return code;
        }
        std::cerr << "veldaro: " << (window ? "no display found" : "no window support built in")
                  << ", running headless\n";
        options->headless = true;
    }

    veldaro::HeadlessRunner runner(*options);
    runner.Start();
    int code = runner.Run();
    engine::Preferences::Instance().Save();
    std::cout << runner.summary().dump() << std::endl;
    return code;
}
