#pragma once
// Extension points of the program (app/veldaro): other parts of the engine and the game register
// set-up steps, command-line flags and summary fields here from static initialisers, so the
// program needs no edit when they are added.
//
//   static const bool registered = engine::AppHooks::AddSetup([](engine::Engine& e, const engine::AppOptions&
//   o) {
//       ... // runs before the scene loads
//   });
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Engine;

struct AppOptions {
    bool headless = false;
    int frames = 600;
    std::uint32_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string scene;
    bool help = false; // --help: print the options and exit
    // Flags registered through AppHooks::AddFlag, by name without the dashes ("" for flags without value).
    std::map<std::string, std::string> extra;
    bool Has(const std::string& flag) const { return extra.count(flag) != 0; }
};

struct AppFlag {
    std::string name; // without the leading "--"
    bool takesValue = false;
    std::string help;
};

class AppHooks {
  public:
    using SetupFn = std::function<void(Engine&, const AppOptions&)>;
    using SummaryFn = std::function<void(Engine&, nlohmann::json&)>;

    // Before the scene loads (stores, services). Not for frame hooks: loading the scene replaces the
    // Scene, and its hooks with it.
    static bool AddSetup(SetupFn fn);
    // After the scene has loaded, before the first frame (frame hooks go here).
    static bool AddStarted(SetupFn fn);
    // Fields for the one-line run summary.
    static bool AddSummary(SummaryFn fn);
    static bool AddFlag(AppFlag flag);
    // The windowed main loop (registered by the renderer). Returns the exit code. Without one, or
    // without a display, the program runs headless.
    using WindowRunFn = std::function<int(Engine&, const AppOptions&)>;
    static bool SetWindowRunner(WindowRunFn fn);
    static const WindowRunFn& windowRunner();

    // A set-up or started hook that cannot go on (or that has done the program's whole work) says
    // so here instead of ending the process: the program stops before its first frame, prints the
    // message (when there is one) and exits with the code (2 for a bad command line, 1 for other
    // failures, 0 for work done). The first stop wins.
    struct StopRequest {
        int exitCode = 1;
        std::string message;
    };
    static void Stop(int exitCode, std::string message);
    static const std::optional<StopRequest>& stopped();
    static void ClearStop();

    static const std::vector<SetupFn>& setups();
    static const std::vector<SetupFn>& started();
    static const std::vector<SummaryFn>& summaries();
    static const std::vector<AppFlag>& flags();
};

} // namespace engine
