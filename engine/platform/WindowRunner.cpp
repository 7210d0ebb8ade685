#include "engine/platform/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

struct DesktopSettings {
    WindowConfig window;
    std::string screenshotFolder; // empty: the user's pictures folder
    float renderScale = 1;        // the world's share of the window's resolution
};

DesktopSettings LoadSettings() {
    DesktopSettings s;
    auto text = Resources::LoadText("Settings/Window.json");
    if (!text) return s;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("Settings/Window.json is not valid; using the default window");
        return s;
    }
    s.window.width = j.value("width", s.window.width);
    s.window.height = j.value("height", s.window.height);
    s.window.vsync = j.value("vsync", s.window.vsync);
    s.window.tiltStrength = j.value("tiltStrength", s.window.tiltStrength);
    s.window.tiltRatePerSecond = j.value("tiltRatePerSecond", s.window.tiltRatePerSecond);
    s.screenshotFolder = j.value("screenshotFolder", s.screenshotFolder);
    if (auto it = j.find("renderScale"); it != j.end() && it->is_number()) s.renderScale = it->get<float>();
    if (s.window.width <= 0 || s.window.height <= 0) s.window.width = 540, s.window.height = 960;
    return s;
}

void NotifyFocus(Scene& scene, bool focused) {
    scene.ForEachObject(
        [focused](GameObject* go) {
            for (Component* c : go->components()) {
                if (c->destroyed() || !c->isActiveAndEnabled()) continue;
                c->OnApplicationFocus(focused);
                c->OnApplicationPause(!focused);
            }
        },
        false);
}

const bool kShotFlag =
    AppHooks::AddFlag({"shot", true, "write the last frame to this PNG and quit (windowed)"});
const bool kScreenshotFlag = AppHooks::AddFlag({"screenshot", true, "the same as --shot"});
const bool kUnpacedFlag =
    AppHooks::AddFlag({"unpaced", false, "no vsync and no frame pacer (for measuring frame times)"});
const bool kScaleFlag =
    AppHooks::AddFlag({"render-scale", true, "draw the world at this fraction of the resolution (0.25..1)"});
const bool kSizeFlag =
    AppHooks::AddFlag({"window-size", true, "window size WxH in pixels (default from settings)"});

// "720x1280" -> width and height; false for anything else.
bool ParseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (a <= 0 || b <= 0 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// The PNG path of a screenshot run, or empty.
std::string ShotPath(const AppOptions& options) {
    if (options.Has("screenshot")) return options.extra.at("screenshot");
    if (options.Has("shot")) return options.extra.at("shot");
    return {};
}
const bool kRegistered = AppHooks::SetWindowRunner(&RunWindowed);

// F12 pictures: the folder the settings name, else the user's pictures folder, else the data folder.
std::filesystem::path ScreenshotFolder(const DesktopSettings& settings, const AppOptions& options) {
    namespace fs = std::filesystem;
    if (!settings.screenshotFolder.empty()) return settings.screenshotFolder;
    std::error_code ec;
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && fs::path(pictures).is_absolute())
        return fs::path(pictures) / "Veldaro";
    if (const char* home = std::getenv("HOME");
        home && *home && fs::is_directory(fs::path(home) / "Pictures", ec))
        return fs::path(home) / "Pictures" / "Veldaro";
    const fs::path data =
        options.dataDir.empty() ? FilePreferences::DefaultFolder() : fs::path(options.dataDir);
    return data / "screenshots";
}

} // namespace

int RunWindowed(Engine& engine, const AppOptions& options) {
    const DesktopSettings settings = LoadSettings();
    WindowConfig config = settings.window;
    const bool shotRun = !ShotPath(options).empty();
    const bool unpaced = options.Has("unpaced");
    if (options.Has("window-size") &&
        !ParseSize(options.extra.at("window-size"), config.width, config.height)) {
        Log::Error("--window-size needs WxH, for example 720x1280");
        return 2;
    }
    if (unpaced) config.vsync = false;
    if (shotRun) {
        config.hidden = true;
        config.vsync = false;
    }
    Window window;
    if (!window.Open(config)) return 1;
    GlRenderBackend backend;
    if (!backend.Initialize(&Window::GetProcAddress, window.isGles())) {
        Log::Error("GL functions could not be loaded");
        return 1;
    }
    Log::Info("Renderer: " + backend.rendererName() + " (" + Window::videoDriver() + ")");
    float renderScale = settings.renderScale;
    if (options.Has("render-scale")) {
        char* end = nullptr;
        const std::string& text = options.extra.at("render-scale");
        renderScale = std::strtof(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !(renderScale > 0)) {
            Log::Error("--render-scale needs a number from 0.25 to 1");
            return 2;
        }
    }
    backend.SetRenderScale(renderScale);

    // The same start-up as a headless run.
    Random::InitState(static_cast<int>(options.seed));
    for (const auto& setup : AppHooks::setups())
        if (!AppHooks::stopped()) setup(engine, options);
    if (AppHooks::stopped()) return AppHooks::stopped()->exitCode;
    const std::string scenePath = options.scene.empty() ? "Scenes/Main" : options.scene;
    if (!engine.LoadScene(scenePath)) {
        AppHooks::Stop(1,
                       "the scene " + scenePath + " could not be loaded from " + Resources::Root().string());
        return 1;
    }
    for (const auto& started : AppHooks::started())
        if (!AppHooks::stopped()) started(engine, options);
    if (AppHooks::stopped()) return AppHooks::stopped()->exitCode;

    SceneRenderer sceneRenderer(backend);
    bool screenshotNow = false;
    bool shotWritten = false;
    std::string screenshotPath;
    int shotCount = 0;
    engine.scene().AddFrameHook(FrameHook::Render, [&] {
        backend.SetTime(Time::time());
        sceneRenderer.Render(engine.scene(), window.width(), window.height());
        // Read back before the swap, while the frame is still in the back buffer.
        if (screenshotNow) {
            if (SaveScreenshot(backend, screenshotPath)) {
                shotWritten = true;
                std::cout << "Screenshot written: " << screenshotPath << std::endl;
            } else {
                Log::Error("Screenshot could not be written: " + screenshotPath);
            }
            screenshotNow = false;
        }
    });
    window.onFocusChanged = [&](bool focused) { NotifyFocus(engine.scene(), focused); };

    FramePacer pacer(60);
    int frames = 0;
    // Frame times (events, game logic, drawing and swap; pacing excluded) and draw calls, reported
    // at quit. Kept in preallocated buffers: an hour at 60 fps.
    std::vector<float> frameMs, drawCalls;
    frameMs.reserve(216000);
    drawCalls.reserve(216000);
    while (!engine.quitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (!window.PumpEvents(Input::state())) break;
        if (window.TakeScreenshotRequest()) {
            const std::filesystem::path folder = ScreenshotFolder(settings, options);
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            screenshotPath = (folder / ("veldaro_" + std::to_string(++shotCount) + ".png")).string();
            screenshotNow = true;
        }
        if (shotRun && frames + 1 >= options.frames) {
            screenshotPath = ShotPath(options);
            screenshotNow = true;
        }
        engine.RunFrame();
        window.SwapBuffers();
        ++frames;
        if (frameMs.size() < frameMs.capacity()) {
            frameMs.push_back(
                std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - frameStart)
                    .count());
            drawCalls.push_back(static_cast<float>(backend.frameStats().drawCalls));
        }
        if (shotRun && frames >= options.frames) break;
        if (!shotRun && !unpaced) {
            pacer.SetTarget(Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
            pacer.Wait();
        }
    }
    engine.Quit();
    if (!frameMs.empty()) {
        auto percentile = [](std::vector<float> v, double q) {
            std::sort(v.begin(), v.end());
            return v[static_cast<std::size_t>(q * (v.size() - 1))];
        };
        nlohmann::json report = {{"frames", frameMs.size()},
                                 {"frameMsMedian", percentile(frameMs, 0.5)},
                                 {"frameMs99", percentile(frameMs, 0.99)},
                                 {"drawCallsMedian", percentile(drawCalls, 0.5)},
                                 {"drawCalls99", percentile(drawCalls, 0.99)},
                                 {"drawCallsMax", percentile(drawCalls, 1.0)}};
        std::cerr << "window frames: " << report.dump() << "\n";
    }
    if (shotRun && !shotWritten) {
        AppHooks::Stop(1, "the screenshot " + ShotPath(options) + " was not written");
        return 1;
    }
    return 0;
}

} // namespace engine
