#include "engine/platform/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Component.h"
#include "engine/time/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/platform/web/WebLoop.h"
#endif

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
const bool kSkipFlag = AppHooks::AddFlag(
    {"render-skip", true,
     "leave out passes (opaque, sky, transparent, overlay) or shaders, comma-separated (measuring)"});
const bool kStatsFlag = AppHooks::AddFlag(
    {"render-stats", false,
     "count fragment shader runs by pass, shader and material, printed at quit (measuring)"});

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

// One windowed session: set-up, one call per frame, the report at the end. The desktop calls the
// frames in a loop; the browser calls one per animation frame (engine/platform/web/WebLoop).
class WindowSession {
  public:
    WindowSession(Engine& engine, const AppOptions& options) : engine_(engine), options_(options) {}

    // The exit code when the session cannot start, else nothing.
    std::optional<int> Start();
    // One frame; false once the session is over.
    bool Frame();
    // True when the desktop loop should sleep until the next frame slot.
    bool paced() const { return !shotRun_ && !unpaced_; }
    // Frame time and the process's CPU time per frame (median, 99th percentile), draw calls; empty
    // before the first frame.
    nlohmann::json Report() const;
    int Finish();

  private:
    // The game's display settings, applied when they change (the command line's scale wins for the
    // session; F11 toggles fullscreen without changing the setting).
    void ApplyDisplayRequest();
    bool scaleGiven_ = false;
    DisplayRequest applied_;
    Engine& engine_;
    const AppOptions& options_;
    DesktopSettings settings_;
    bool shotRun_ = false;
    bool unpaced_ = false;
    Window window_;
    GlRenderBackend backend_;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    bool screenshotNow_ = false;
    bool shotWritten_ = false;
    std::string screenshotPath_;
    int shotCount_ = 0;
    int frames_ = 0;
    // Frame times (events, game logic, drawing and swap; pacing excluded) and draw calls, reported
    // at quit. Kept in preallocated buffers: an hour at 60 fps.
    std::vector<float> frameMs_, drawCalls_;
    // CPU time of the whole process per frame (all threads, the software rasteriser's included):
    // the work of a frame, which a busy machine stretches far less than the frame time.
    std::vector<float> cpuMs_;
};

double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::optional<int> WindowSession::Start() {
    settings_ = LoadSettings();
    WindowConfig config = settings_.window;
    shotRun_ = !ShotPath(options_).empty();
    unpaced_ = options_.Has("unpaced");
    if (options_.Has("window-size") &&
        !ParseSize(options_.extra.at("window-size"), config.width, config.height)) {
        Log::Error("--window-size needs WxH, for example 720x1280");
        return 2;
    }
    if (unpaced_) config.vsync = false;
    engine_.SetPaced(!unpaced_);
    if (shotRun_) {
        config.hidden = true;
        config.vsync = false;
    }
#ifdef __EMSCRIPTEN__
    config.gles = true; // WebGL2 is GLES 3.0
#endif
    if (!window_.Open(config)) return 1;
    if (!backend_.Initialize(&Window::GetProcAddress, window_.isGles())) {
        Log::Error("GL functions could not be loaded");
        return 1;
    }
    Log::Info("Renderer: " + backend_.rendererName() + " (" + Window::videoDriver() + ")");
    float renderScale = settings_.renderScale;
    scaleGiven_ = options_.Has("render-scale");
    if (scaleGiven_) {
        char* end = nullptr;
        const std::string& text = options_.extra.at("render-scale");
        renderScale = std::strtof(text.c_str(), &end);
        if (end == text.c_str() || *end != '\0' || !(renderScale > 0)) {
            Log::Error("--render-scale needs a number from 0.25 to 1");
            return 2;
        }
    }
    backend_.SetRenderScale(renderScale);

    // The same start-up as a headless run.
    Random::InitState(static_cast<int>(options_.seed));
    for (const auto& setup : AppHooks::setups())
        if (!AppHooks::stopped()) setup(engine_, options_);
    if (AppHooks::stopped()) return AppHooks::stopped()->exitCode;
    const std::string scenePath = options_.scene.empty() ? "Scenes/Main" : options_.scene;
    if (!engine_.LoadScene(scenePath)) {
        AppHooks::Stop(1,
                       "the scene " + scenePath + " could not be loaded from " + Resources::Root().string());
        return 1;
    }
    for (const auto& started : AppHooks::started())
        if (!AppHooks::stopped()) started(engine_, options_);
    if (AppHooks::stopped()) return AppHooks::stopped()->exitCode;

    sceneRenderer_ = std::make_unique<SceneRenderer>(backend_);
    if (options_.Has("render-skip"))
        sceneRenderer_->renderer().SetPassFilter(RenderPassFilter::Parse(options_.extra.at("render-skip")));
    if (options_.Has("render-stats")) backend_.EnablePassStats();
    engine_.scene().AddFrameHook(FrameHook::Render, [this] {
        backend_.SetTime(Time::time());
        sceneRenderer_->Render(engine_.scene(), window_.width(), window_.height());
        if (FrameCaptureFn capture = TakeFrameCaptureRequest()) {
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            if (backend_.ReadPixels(pixels, w, h)) capture(w, h, pixels);
        }
        for (auto& [texture, read] : TakeTextureReadRequests()) {
            std::vector<std::uint8_t> pixels;
            int w = 0, h = 0;
            if (auto rt = texture.lock(); rt && backend_.ReadTexture(*rt, pixels, w, h)) read(w, h, pixels);
        }
        // Read back before the swap, while the frame is still in the back buffer.
        if (screenshotNow_) {
            if (SaveScreenshot(backend_, screenshotPath_)) {
                shotWritten_ = true;
                std::cout << "Screenshot written: " << screenshotPath_ << std::endl;
            } else {
                Log::Error("Screenshot could not be written: " + screenshotPath_);
            }
            screenshotNow_ = false;
        }
    });
    window_.onFocusChanged = [this](bool focused) { NotifyFocus(engine_.scene(), focused); };
    frameMs_.reserve(216000);
    drawCalls_.reserve(216000);
    cpuMs_.reserve(216000);
    return std::nullopt;
}

bool WindowSession::Frame() {
    if (engine_.quitRequested()) return false;
    const auto frameStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuMs();
    if (!window_.PumpEvents(Input::state())) return false;
    if (window_.TakeScreenshotRequest()) {
        const std::filesystem::path folder = ScreenshotFolder(settings_, options_);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        screenshotPath_ = (folder / ("veldaro_" + std::to_string(++shotCount_) + ".png")).string();
        screenshotNow_ = true;
    }
    if (shotRun_ && frames_ + 1 >= options_.frames) {
        screenshotPath_ = ShotPath(options_);
        screenshotNow_ = true;
    }
    ApplyDisplayRequest();
    engine_.RunFrame();
    window_.SwapBuffers();
    ++frames_;
    if (frameMs_.size() < frameMs_.capacity()) {
        frameMs_.push_back(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
        drawCalls_.push_back(static_cast<float>(backend_.frameStats().drawCalls));
        cpuMs_.push_back(static_cast<float>(ProcessCpuMs() - cpuStart));
    }
    return !(shotRun_ && frames_ >= options_.frames);
}

void WindowSession::ApplyDisplayRequest() {
    const DisplayRequest& want = Screen::request();
    if (!scaleGiven_ && want.renderScale > 0 && want.renderScale != applied_.renderScale)
        backend_.SetRenderScale(want.renderScale);
    if (want.fullScreen >= 0 && want.fullScreen != applied_.fullScreen)
        window_.SetFullscreen(want.fullScreen == 1);
    applied_ = want;
}

nlohmann::json WindowSession::Report() const {
    if (frameMs_.empty()) return nlohmann::json::object();
    auto percentile = [](std::vector<float> v, double q) {
        std::sort(v.begin(), v.end());
        return v[static_cast<std::size_t>(q * (v.size() - 1))];
    };
    return {{"frames", frameMs_.size()},
            {"frameMsMedian", percentile(frameMs_, 0.5)},
            {"frameMs99", percentile(frameMs_, 0.99)},
            {"cpuMsMedian", percentile(cpuMs_, 0.5)},
            {"cpuMs99", percentile(cpuMs_, 0.99)},
            {"drawCallsMedian", percentile(drawCalls_, 0.5)},
            {"drawCalls99", percentile(drawCalls_, 0.99)},
            {"drawCallsMax", percentile(drawCalls_, 1.0)}};
}

int WindowSession::Finish() {
    engine_.Quit();
    if (!frameMs_.empty()) std::cerr << "window frames: " << Report().dump() << "\n";
    if (const GlPassStats* stats = backend_.passStats(); stats && stats->frames() > 0) {
        // Per frame on average, largest first.
        nlohmann::json rows = nlohmann::json::array();
        for (const GlPassStats::Entry& e : stats->Totals())
            rows.push_back({{"pass", RenderPassName(e.pass)},
                            {"shader", e.shader},
                            {"material", e.material},
                            {"draws", static_cast<double>(e.draws) / stats->frames()},
                            {"fragments", static_cast<double>(e.fragments) / stats->frames()}});
        std::cerr << "render stats: "
                  << nlohmann::json{{"frames", stats->frames()}, {"perFrame", rows}}.dump() << "\n";
    }
    if (shotRun_ && !shotWritten_) {
        AppHooks::Stop(1, "the screenshot " + ShotPath(options_) + " was not written");
        return 1;
    }
    return 0;
}

} // namespace

#ifdef __EMSCRIPTEN__
namespace {
// The page's one game and its window, for the page's questions below.
Engine* webEngine = nullptr;
WindowSession* webSession = nullptr;
} // namespace

int RunWindowed(Engine& engine, const AppOptions& options) {
    // The browser owns the loop: frames come on its animation frames and this call never returns
    // to the program (the page is the session; it is saved at each save point and when hidden).
    auto* session = new WindowSession(engine, options);
    if (auto code = session->Start()) {
        delete session;
        return *code;
    }
    // A hidden page may never come back (a closed tab, a phone that drops it): pause and save now.
    web::OnPageHidden([&engine] {
        NotifyFocus(engine.scene(), false);
        Preferences::Instance().Save();
    });
    web::OnPageShown([&engine] { NotifyFocus(engine.scene(), true); });
    webEngine = &engine;
    webSession = session;
    web::RunLoop([session] { return session->Frame(); },
                 [session] {
                     // The game quit (its own quit key): keep the progress, let the page say so.
                     session->Finish();
                     Preferences::Instance().Save();
                     webSession = nullptr;
                     delete session;
                     EM_ASM({
                         if (Module['onGameEnded']) Module['onGameEnded']();
                     });
                 });
    return 0;
}
#else
int RunWindowed(Engine& engine, const AppOptions& options) {
    WindowSession session(engine, options);
    if (auto code = session.Start()) return *code;
    FramePacer pacer(60);
    while (session.Frame()) {
        if (session.paced()) {
            pacer.SetTarget(Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60);
            pacer.Wait();
        }
    }
    return session.Finish();
}
#endif

} // namespace engine

#ifdef __EMSCRIPTEN__
// The program's summary as JSON (the same fields as a headless run's), for the page and its tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_web_summary() {
    static std::string text;
    nlohmann::json summary = nlohmann::json::object();
    if (engine::webEngine)
        for (const auto& fn : engine::AppHooks::summaries())
            fn(*engine::webEngine, summary);
    text = summary.dump();
    return text.c_str();
}

// The frame report the desktop prints at quit ("window frames"), so far.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_web_frame_report() {
    static std::string text;
    text = engine::webSession ? engine::webSession->Report().dump() : "{}";
    return text.c_str();
}
#endif
