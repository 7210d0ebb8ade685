// The game's start-up steps in the program: the saved-data store, the --autorun driver and the
// summary fields for runs and stored totals.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "app/veldaro/BotMode.h"
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/bot/RunnerBot.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/SavePreset.h"
#include "game/utils/SavedKeys.h"

namespace {

// Until the start button exists, --autorun starts runs the way it will: prepare, then start the run
// half a second later. A death opens the resurrection screen, whose countdown (or skip button) ends
// the run; a run that nobody ends is ended after kRunSeconds of game time as a quit would.
constexpr float kMenuSeconds = 2.0f;    // start-up (warm-up, intro, menu) and the menu between runs
constexpr float kPrepareSeconds = 0.5f; // the start button's delay between preparing and starting
constexpr float kRunSeconds = 20.0f;
// A run whose runner died just before its limit gets the resurrection screen's countdown first.
constexpr float kDeadGraceSeconds = Menu_GuiRessurectSc::Countdown + 1.0f;

class AutoRun {
  public:
    // With the bot playing (--autorun --bot) the runner is steered, so runs may last much longer.
    explicit AutoRun(engine::Scene& scene, veldaro::AutorunBot bot = {}, bool tapToStart = false)
        : scene_(scene), bot_(std::move(bot.bot)), botRunSeconds_(bot.maxRunSeconds),
          tapToStart_(tapToStart) {}

    void Frame() {
        // Looked up once; the reference turns null if the scene control goes.
        if (!sc_ && !searched_) {
            sc_ = scene_.FindObjectOfType<Core_SceneControlSc>();
            searched_ = true;
        }
        Core_SceneControlSc* sc = sc_.get();
        if (!sc) return;
        const float now = engine::Time::time();
        // The bot plays through the input layer, like a player holding the phone.
        if (bot_ && phase_ == Phase::Running && GameInfo::SessionInProgress && GameInfo::PlayerSc)
            bot_->Frame(feed_);
        switch (phase_) {
        case Phase::Menu:
            if (tapToStart_ ? now - since_ >= kMenuSeconds && TapOrKey() : now - since_ >= kMenuSeconds) {
                sc->PreActivateSession();
                Enter(Phase::Preparing, now);
            }
            break;
        case Phase::Preparing:
            if (now - since_ >= kPrepareSeconds) {
                sc->StartRoutine(sc->ActivateGameSession());
                if (bot_) bot_->NewRun();
                Enter(Phase::Running, now);
            }
            break;
        case Phase::Running:
            if (!GameInfo::SessionInProgress) {
                Enter(Phase::Menu, now); // ended by the game itself
            } else if (now - since_ >=
                       (bot_ ? botRunSeconds_ : kRunSeconds) + (RunnerDead() ? kDeadGraceSeconds : 0)) {
                sc->DeactivateSession(false);
                Enter(Phase::Menu, now);
            }
            break;
        }
    }

    const RunnerBot* bot() const { return bot_.get(); }
    const Core_SceneControlSc* sceneControl() const { return sc_.get(); }

  private:
    enum class Phase { Menu, Preparing, Running };
    void Enter(Phase p, float now) {
        phase_ = p;
        since_ = now;
    }
    static bool RunnerDead() { return GameInfo::PlayerSc && GameInfo::PlayerSc->Dead; }
    static bool TapOrKey() {
        return engine::Input::GetMouseButtonDown(0) || engine::Input::state().anyKeyDown() ||
               (engine::Input::touchCount() > 0 &&
                engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
    }
    engine::Scene& scene_;
    engine::Ref<Core_SceneControlSc> sc_;
    bool searched_ = false;
    std::unique_ptr<RunnerBot> bot_;
    float botRunSeconds_ = 300;
    bool tapToStart_ = false; // the window without --autorun: a tap or a key starts the next run
    InputFeed feed_;
    Phase phase_ = Phase::Menu;
    float since_ = 0;
};

// The autorun driver of the scene playing now, for the summary (registered once for every start).
std::weak_ptr<AutoRun>& CurrentDriver() {
    static std::weak_ptr<AutoRun> driver;
    return driver;
}

// A save folder that cannot be written is said at the start, not at the first lost save.
void ReportUnwritableFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!ec && ::access(dir.c_str(), W_OK) == 0) return;
    const std::string reason = ec ? ec.message() : std::strerror(errno);
    engine::Log::Error("Preferences: the data folder \"" + dir.string() + "\" cannot be written (" + reason +
                       "); progress will not be saved");
}

const bool registered = [] {
    engine::AppHooks::AddFlag({"autorun", false, "start runs one after another as the start button would"});
    engine::AppHooks::AddFlag(
        {"save-preset", true, "start from a prepared save (tutorial-done) when none exists"});

    // The saved game: --data-dir, else $XDG_DATA_HOME/veldaro (~/.local/share/veldaro). A damaged
    // file is reported by the store and read as empty, so the game starts with its defaults.
    engine::AppHooks::AddSetup([](engine::Engine&, const engine::AppOptions& o) {
        const std::filesystem::path dir =
            o.dataDir.empty() ? engine::FilePreferences::DefaultFolder() : std::filesystem::path(o.dataDir);
        engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
        ReportUnwritableFolder(dir);
        if (!o.Has("save-preset")) return;
        switch (SavePreset::Apply(o.extra.at("save-preset"))) {
        case SavePreset::Result::Applied:
            break;
        case SavePreset::Result::StoreNotEmpty:
            engine::Log::Info("save preset not applied: the store already holds a save");
            break;
        case SavePreset::Result::Unknown: {
            std::string known;
            for (const std::string& n : SavePreset::Names())
                known += " " + n;
            // Nothing has been written yet.
            engine::AppHooks::Stop(2, "unknown --save-preset " + o.extra.at("save-preset") +
                                          " (known:" + known + ")");
            break;
        }
        }
    });

    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        // --keyboard: the controls start in keyboard mode (their Start runs in the first frame).
        if (o.Has("keyboard"))
            if (auto* controls = e.scene().FindObjectOfType<Core_ControlsSc>()) controls->KeyboardMode = true;
        // In the window, until the start button exists, a tap or a key starts a run.
        const bool tapToStart = !o.headless && !o.Has("autorun") && !o.Has("shot") && !o.Has("screenshot");
        if (!o.Has("autorun") && !tapToStart) return;
        std::ostringstream why;
        veldaro::AutorunBot bot = veldaro::MakeAutorunBot(o, why);
        if (!bot.ok) {
            // A bad --runs, --skill or --max-run-seconds.
            std::string message = why.str();
            if (message.rfind("veldaro: ", 0) == 0) message.erase(0, 9);
            while (!message.empty() && message.back() == '\n')
                message.pop_back();
            engine::AppHooks::Stop(2, message);
            return;
        }
        const int runs = bot.runs;
        auto driver = std::make_shared<AutoRun>(e.scene(), std::move(bot), tapToStart);
        CurrentDriver() = driver;
        engine::Engine* engine = &e;
        if (runs > 0 && !e.scene().FindObjectOfType<Core_SceneControlSc>()) {
            engine::AppHooks::Stop(1, "--runs needs the game scene; this scene has no runs to play");
            return;
        }
        e.scene().AddFrameHook(engine::FrameHook::Input, [driver, engine, runs] {
            driver->Frame();
            // --runs: the program ends once that many runs have ended.
            if (runs > 0)
                if (const Core_SceneControlSc* sc = driver->sceneControl(); sc && sc->RunsEnded() >= runs)
                    engine->RequestQuit();
        });
    });

    // What the bot met on the track, dodged or not, by obstacle type.
    engine::AppHooks::AddSummary([](engine::Engine&, nlohmann::json& summary) {
        std::shared_ptr<AutoRun> driver = CurrentDriver().lock();
        if (!driver || !driver->bot()) return;
        nlohmann::json met = nlohmann::json::object();
        for (int t = 0; t < TriggerTypeCount; ++t)
            if (driver->bot()->met()[t]) met[TriggerTypeName(t)] = driver->bot()->met()[t];
        summary["botMet"] = met;
        summary["objectivesSkipped"] = driver->bot()->objectivesSkipped();
    });

    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        summary["saveFailures"] = engine::Preferences::Instance().saveFailures();
        Core_SceneControlSc* sc = e.scene().FindObjectOfType<Core_SceneControlSc>();
        summary["runs"] = sc ? sc->RunsEnded() : 0;
        summary["Player_Souls"] = SavedKeys::Read(SavedKeys::PlayerSouls).GetValue();
        summary["Player_Gems"] = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
        Core_LevelControlSc* lc = e.scene().FindObjectOfType<Core_LevelControlSc>();
        summary["PlayerLevel"] = lc ? lc->PlayerLevel() : 1;
    });
    return true;
}();

} // namespace
