#include "app/veldaro/HeadlessRunner.h"

#include <chrono>
#include <limits>
#include <ostream>
#include <random>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace veldaro {

namespace {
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
    std::string u = "usage: veldaro [--headless] [--frames N] [--seed S] [--data-dir D] [--scene PATH]";
    for (const engine::AppFlag& f : engine::AppHooks::flags())
        u += " [--" + f.name + (f.takesValue ? " VALUE]" : "]");
    return u;
}

std::optional<engine::AppOptions> HeadlessRunner::ParseArgs(const std::vector<std::string>& args,
                                                            std::ostream& err) {
    engine::AppOptions o;
    bool framesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                err << "veldaro: " << a << " needs a value\n";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            long long n = 0;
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
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            err << Usage() << "\n";
            return std::nullopt;
        } else {
            const engine::AppFlag* flag = nullptr;
            for (const engine::AppFlag& f : engine::AppHooks::flags())
                if (a == "--" + f.name) flag = &f;
            if (!flag) {
                err << "veldaro: unknown option " << a << "\n" << Usage() << "\n";
                return std::nullopt;
            }
            if (flag->takesValue) {
                if (!value(v)) return std::nullopt;
            } else {
                v.clear();
            }
            o.extra[flag->name] = v;
        }
    }
    if (!o.seedGiven) o.seed = std::random_device{}();
    // --autorun --runs N plays N runs and quits: the frame count no longer limits it unless given.
    if (o.Has("autorun") && o.Has("runs") && !framesGiven) o.frames = std::numeric_limits<int>::max();
    return o;
}

HeadlessRunner::HeadlessRunner(engine::AppOptions options) : options_(std::move(options)) {
    engine_.SetFixedFrameTime(kFrameTime);
}

bool HeadlessRunner::Start() {
    engine::Random::InitState((int)options_.seed);
    for (const auto& setup : engine::AppHooks::setups())
        setup(engine_, options_);
    std::string scene = options_.scene;
    if (scene.empty()) {
        // The game's scene once it exists, the example scene until then.
        scene = engine::Resources::Resolve("Scenes/Main") ? "Scenes/Main" : "Scenes/Empty";
    }
    summary_["scene"] = scene;
    loaded_ = engine_.LoadScene(scene);
    if (!loaded_) return false;
    for (const auto& started : engine::AppHooks::started())
        started(engine_, options_);
    return true;
}

int HeadlessRunner::Run() {
    auto begin = std::chrono::steady_clock::now();
    int frames = 0;
    if (loaded_) {
        for (; frames < options_.frames && !engine_.quitRequested(); ++frames)
            engine_.RunFrame();
    }
    double gameTime = engine::Time::timeAsDouble();
    for (const auto& fn : engine::AppHooks::summaries())
        fn(engine_, summary_);
    engine_.Quit();
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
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
