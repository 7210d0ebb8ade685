// The program's report gains the player's progression: per ended run the level before and after,
// whether it rose, and the three objectives after the run; then the level reached and the level-ups.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "game/progression/LevelRunLog.h"

namespace {

[[maybe_unused]] const bool started =
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions&) {
        e.scene().CreateGameObject("LevelRunLog")->AddComponent<LevelRunLog>();
    });

[[maybe_unused]] const bool summary =
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& out) {
        LevelRunLog* log = e.scene().FindObjectOfType<LevelRunLog>(true);
        if (!log) return;
        log->Poll(); // a run ended in the last frame
        nlohmann::json runs = nlohmann::json::array();
        for (const LevelRunLog::Entry& r : log->Runs)
            runs.push_back(LevelRunLog::EntryJson(r));
        out["levelRuns"] = runs;
        out["levelStart"] = log->StartLevel;
        out["levelReached"] = log->LevelReached;
        out["levelUps"] = log->LevelUps;
    });

} // namespace
