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
#include "game/bot/AdWatcher.h"
#include "game/bot/InputFeed.h"
#include "game/bot/MenuBot.h"
#include "game/bot/RunnerBot.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_ControlsSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/SavePreset.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SavedKeys.h"

namespace {

// --autorun plays through the real menu: a menu bot taps the start button (and, with --bot, shops)
// where the menu camera shows it, so every run starts the way a player starts it. A death opens the
// resurrection screen, whose countdown (or skip button) ends the run; a run that nobody ends is
// ended after kRunSeconds of game time as a quit would.
constexpr float kMenuSeconds = 2.0f; // start-up (warm-up, intro) before the first tap
constexpr float kRunSeconds = 20.0f;
// A run whose runner died just before its limit gets the resurrection screen's countdown first.
constexpr float kDeadGraceSeconds = Menu_GuiRessurectSc::Countdown + 1.0f;

class AutoRun {
  public:
    // With the bot playing (--autorun --bot) the runner is steered, so runs may last much longer,
    // and the menu bot spends souls on boosts and characters.
    explicit AutoRun(engine::Scene& scene, veldaro::AutorunBot bot = {})
        : scene_(scene), bot_(std::move(bot.bot)), botRunSeconds_(bot.maxRunSeconds),
          menuBot_(MenuSettings(bot_ != nullptr, bot.takeVideos)) {}

    void Frame() {
        // Looked up once; the reference turns null if the scene control goes.
        if (!sc_ && !searched_) {
            sc_ = scene_.FindObjectOfType<Core_SceneControlSc>();
            searched_ = true;
        }
        Core_SceneControlSc* sc = sc_.get();
        if (!sc) return;
        // An ad on screen is watched (or closed) first; the game behind it takes no taps.
        if (ads_.Frame(feed_)) return;
        const float now = engine::Time::time();
        if (GameInfo::SessionInProgress) {
            if (!running_) {
                running_ = true;
                since_ = now;
                menuBot_.RunStarted(now);
                if (bot_) bot_->NewRun();
            }
            // The bot plays through the input layer, like a player holding the phone.
            if (bot_ && GameInfo::PlayerSc) bot_->Frame(feed_);
            if (now - since_ >=
                (bot_ ? botRunSeconds_ : kRunSeconds) + (RunnerDead() ? kDeadGraceSeconds : 0))
                sc->DeactivateSession(false);
            return;
        }
        running_ = false;
        if (now >= kMenuSeconds) menuBot_.Frame(feed_, now);
    }

    const RunnerBot* bot() const { return bot_.get(); }
    const Core_SceneControlSc* sceneControl() const { return sc_.get(); }
    const MenuBot& menuBot() const { return menuBot_; }
    const AdWatcher& ads() const { return ads_; }

  private:
    static MenuBot::Settings MenuSettings(bool shop, bool takeVideos) {
        MenuBot::Settings s;
        s.shop = shop;
        s.takeVideos = takeVideos;
        return s;
    }
    static bool RunnerDead() { return GameInfo::PlayerSc && GameInfo::PlayerSc->Dead; }
    engine::Scene& scene_;
    engine::Ref<Core_SceneControlSc> sc_;
    bool searched_ = false;
    std::unique_ptr<RunnerBot> bot_;
    float botRunSeconds_ = 300;
    MenuBot menuBot_;
    AdWatcher ads_;
    InputFeed feed_;
    bool running_ = false;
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
    // A bad --runs, --skill or --max-run-seconds stops the program before the scene loads (the
    // menu's texts would otherwise be read, and said, first).
    engine::AppHooks::AddSetup([](engine::Engine&, const engine::AppOptions& o) {
        if (!o.Has("autorun")) return;
        std::ostringstream why;
        if (veldaro::MakeAutorunBot(o, why).ok) return;
        std::string message = why.str();
        if (message.rfind("veldaro: ", 0) == 0) message.erase(0, 9);
        while (!message.empty() && message.back() == '\n')
            message.pop_back();
        engine::AppHooks::Stop(2, message);
    });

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
        if (!o.Has("autorun")) return; // in the window the player taps the start button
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
        auto driver = std::make_shared<AutoRun>(e.scene(), std::move(bot));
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

    // What the bot met on the track, dodged or not, by obstacle type; the menu bot's taps.
    engine::AppHooks::AddSummary([](engine::Engine&, nlohmann::json& summary) {
        std::shared_ptr<AutoRun> driver = CurrentDriver().lock();
        if (driver) summary["menuTaps"] = driver->menuBot().taps();
        if (driver)
            summary["botAds"] = {
                {"interstitialsClosed", driver->ads().interstitialsClosed()},
                {"videosWatched", driver->ads().videosWatched()},
                {"freeVideos", driver->menuBot().freeVideos()},
                {"resurrectionVideos", driver->bot() ? driver->bot()->resurrectionVideos() : 0},
                {"skipsByVideo", driver->bot() ? driver->bot()->objectivesSkippedByVideo() : 0},
                {"skipVideosUnpaid", driver->bot() ? driver->bot()->skipVideosUnpaid() : 0}};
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
        // What the menu sold: boosts at run starts and characters, and how many characters are owned.
        if (Menu_MainSc* mm = e.scene().FindObjectOfType<Menu_MainSc>()) {
            int owned = 0;
            if (mm->CR)
                for (const Character& c : mm->CR->CharacterData)
                    owned += Core_CharacteReaderSc::IsOwned(c) ? 1 : 0;
            summary["menu"] = {{"runStarts", mm->runStarts},
                               {"boostSoulsSpent", mm->boostSoulsSpent},
                               {"boostGemsSpent", mm->boostGemsSpent},
                               {"characterSoulsSpent", mm->characterSoulsSpent},
                               {"characterGemsSpent", mm->characterGemsSpent},
                               {"charactersBought", mm->charactersBought},
                               {"charactersOwned", owned}};
        }
    });
    return true;
}();

} // namespace
