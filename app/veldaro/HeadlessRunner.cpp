/*
 * Turns the command line into options and plays one scene frame by frame without a window. Start
 * has to come before Run: it seeds the random draws, runs the set-up hooks, loads the scene and
 * runs the started hooks, and gives up as soon as a hook has asked for a stop. Run then steps the
 * engine to the frame limit or a quit request and gathers the summary. While frames run, a frame
 * hook moves ended runs out of the scene's history to the sink, and Run does it once more after
 * the last frame.
 */
#include "app/veldaro/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <ostream>
#include <random>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/progression/LevelRunLog.h"
#include "game/stats/Core_SesStatControlSc.h"

namespace veldaro {

namespace {
// Accepts a number only when it fills the whole text: "60" passes, while "60x" stops after 2 of 3
// characters and is refused. The exceptions of stoll for missing digits or an out-of-range number
// become false too.
bool ParseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}
} // namespace

std::string HeadlessRunner::Usage() {
    struct Line {
        std::string name, help;
    };
    std::vector<Line> lines = {
        {"--headless", "run without a window: no display needed, prints a JSON summary at the end"},
        {"--frames N",
         "frames to run, 60 per second of game time (default 600; no limit with --autorun --runs)"},
        {"--seed S", "seed of the random draws, 0 to 4294967295 (default: a new one every start)"},
        {"--data-dir D",
         "folder of the saved game (default $XDG_DATA_HOME/veldaro or ~/.local/share/veldaro)"},
        {"--scene PATH", "scene to play (default Scenes/Main)"},
        {"--help", "print this text and exit"}};
    for (const engine::AppFlag& f : engine::AppHooks::flags())
        lines.push_back({"--" + f.name + (f.takesValue ? " VALUE" : ""), f.help});
    // The longest name sets the help column. With a width of 14, "--help" (6 characters) gets 14 +
    // 2 - 6 = 10 spaces; no name is longer than the width, so the unsigned subtraction cannot
    // wrap.
    std::size_t width = 0;
    for (const Line& l : lines)
        width = std::max(width, l.name.size());
    std::string u = "usage: veldaro [OPTION]...\n"
                    "Plays Veldaro in a window. Without a display it plays a short demo: the bot runs a few\n"
                    "runs and a summary is printed. Esc or closing the window quits (progress is saved).\n\n";
    for (const Line& l : lines)
        u += "  " + l.name + std::string(width + 2 - l.name.size(), ' ') + l.help + "\n";
    return u;
}

std::optional<engine::AppOptions> HeadlessRunner::ParseArgs(const std::vector<std::string>& args,
                                                            std::ostream& err) {
    engine::AppOptions o;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound before value() moves i forward, so messages and the flag lookup still see the
        // option, not its value.
        const std::string& a = args[i];
        // Each error is said once, by the caller that knows what the value should be.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        auto needsValue = [&] {
            err << "veldaro: " << a << " needs a value\n";
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
            // The upper limit fits in an int, so the cast below loses nothing. 0 is allowed and
            // plays no frames.
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 100000000) {
                err << "veldaro: --frames needs a whole number of frames (0 or more)\n";
                return std::nullopt;
            }
            o.frames = (int)n;
            framesGiven = true;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFll) {
                err << "veldaro: --seed needs a whole number from 0 to 4294967295\n";
                return std::nullopt;
            }
            o.seed = (std::uint32_t)n;
            o.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir) || o.dataDir.empty()) {
                err << "veldaro: --data-dir needs a folder name\n";
                return std::nullopt;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return needsValue();
        } else if (a == "--help" || a == "-h") {
            o.help = true;
            // Leaves at once: arguments after --help are not checked.
            return o;
        } else {
            const engine::AppFlag* flag = nullptr;
            for (const engine::AppFlag& f : engine::AppHooks::flags())
                if (a == "--" + f.name) flag = &f;
            if (!flag) {
                err << "veldaro: unknown option " << a << " (veldaro --help lists the options)\n";
                return std::nullopt;
            }
            if (flag->takesValue) {
                if (!value(v)) return needsValue();
            } else {
                v.clear();
            }
            // A flag given twice keeps its last value; one that takes no value is stored with
            // empty text.
            o.extra[flag->name] = v;
        }
    }
    // Drawn here and kept in the options, so the summary can report the seed and the same number
    // can be passed to --seed later.
    if (!o.seedGiven) o.seed = std::random_device{}();
    // --autorun --runs N plays N runs and quits: the frame count no longer limits it unless given.
    if (o.Has("autorun") && o.Has("runs") && !framesGiven) o.frames = std::numeric_limits<int>::max();
    return o;
}

HeadlessRunner::HeadlessRunner(engine::AppOptions options) : options_(std::move(options)) {
    engine_.SetFixedFrameTime(kFrameTime);
}

bool HeadlessRunner::Start() {
    // Seeded before the hooks and the scene load, so draws made there follow the seed too. Seeds
    // above 2147483647 turn negative in the cast (4294967295 becomes -1) but stay distinct.
    engine::Random::InitState((int)options_.seed);
    for (const auto& setup : engine::AppHooks::setups())
        if (!engine::AppHooks::stopped()) setup(engine_, options_);
    if (engine::AppHooks::stopped()) return false;
    const std::string scene = options_.scene.empty() ? "Scenes/Main" : options_.scene;
    summary_["scene"] = scene;
    loaded_ = engine_.LoadScene(scene);
    if (!loaded_) {
        // Nothing to play: waiting for runs that never come would hang.
        engine::AppHooks::Stop(1, "the scene " + scene + " could not be loaded from " +
                                      engine::Resources::Root().string());
        return false;
    }
    for (const auto& started : engine::AppHooks::started())
        if (!engine::AppHooks::stopped()) started(engine_, options_);
    // The hook holds this runner's address, so the runner must stay in place for as long as the
    // scene runs frames.
    engine_.scene().AddFrameHook(engine::FrameHook::Input, [this] { StreamRuns(); });
    return !engine::AppHooks::stopped();
}

void HeadlessRunner::StreamRuns() {
    // Looked up once: a search of the whole scene every frame would cost more than the game.
    if (!lookedUp_) {
        // Set whatever the search finds, so a scene without these objects is not searched again
        // every frame.
        lookedUp_ = true;
        stats_ = engine_.scene().FindObjectOfType<Core_SesStatControlSc>(true);
        levels_ = engine_.scene().FindObjectOfType<LevelRunLog>(true);
    }
    Core_SesStatControlSc* stats = stats_;
    LevelRunLog* levels = levels_;
    if (!stats || stats->RunHistory.empty()) return;
    if (levels) levels->Poll();
    std::size_t n = stats->RunHistory.size();
    // A run is written only when both lists hold it: with 3 records and 2 level entries, 2 go out
    // and the third waits for a later call.
    if (levels) n = std::min(n, levels->Runs.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Numbered by a counter that lives across calls, since the index starts at 0 again after
        // each erase.
        nlohmann::json line = {{"runEnd", ++runsStreamed_}};
        line.update(RunRecordJson(stats->RunHistory[i]));
        if (levels) line["level"] = LevelRunLog::EntryJson(levels->Runs[i]);
        if (runSink_)
            runSink_(line);
        else
            std::cout << line.dump() << "\n";
    }
    // The same number leaves the front of both lists, which keeps record i and level entry i on
    // the same run.
    stats->RunHistory.erase(stats->RunHistory.begin(), stats->RunHistory.begin() + (long)n);
    if (levels) levels->Runs.erase(levels->Runs.begin(), levels->Runs.begin() + (long)n);
}

int HeadlessRunner::Run() {
    auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    if (loaded_ && !engine::AppHooks::stopped()) {
        // The quit request is looked at between frames, so the frame that asked for it is finished
        // and counted.
        for (; frames < options_.frames && !engine_.quitRequested(); ++frames)
            engine_.RunFrame();
    }
    double gameTime = engine::Time::timeAsDouble();
    if (loaded_) StreamRuns(); // a run that ended in the last frame
    // Summary hooks search the scene for their objects, so they run before the engine quits.
    for (const auto& fn : engine::AppHooks::summaries())
        fn(engine_, summary_);
    engine_.Quit();
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Written after the hooks, so these fields win over a hook's field of the same name; the
    // warning and error counts include what was logged during the quit.
    summary_["frames"] = frames;
    summary_["gameTime"] = gameTime;
    summary_["realTime"] = real;
    summary_["seed"] = options_.seed;
    summary_["warnings"] = engine::Log::WarningCount();
    summary_["errors"] = engine::Log::ErrorCount();
    summary_["loaded"] = loaded_;
    return loaded_ ? 0 : 1;
}

} // namespace veldaro
