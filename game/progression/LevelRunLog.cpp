/*
 * Notices ended runs by comparing its own count with the scene control's RunsEnded, and appends
 * one entry per run. Start sets the level and run count to measure from; Poll then chains the
 * entries, each levelBefore being the previous levelAfter. Level and tasks are read at poll time,
 * so runs caught by the same Poll share one final state and only the first can show the level-up.
 */
#include "game/progression/LevelRunLog.h"

#include "engine/math/Mathf.h"
#include "game/challenge/MainTask.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(LevelRunLog);

int LevelRunLog::Level() const {
    // The record as the level control reads it, without its rewrite of a bad value.
    const int level = SavedKeys::Read(SavedKeys::PlayerLevel).GetValue();
    return level < 1 ? 1 : level;
}

Core_SceneControlSc* LevelRunLog::Scene() {
    if (!sc_) sc_ = engine::Object::FindObjectOfType<Core_SceneControlSc>(true);
    return sc_;
}

Core_ObjectiveTrackerSc* LevelRunLog::Tracker() {
    if (!ot_) ot_ = engine::Object::FindObjectOfType<Core_ObjectiveTrackerSc>(true);
    return ot_;
}

void LevelRunLog::Start() {
    StartLevel = level_ = LevelReached = Level();
    // Starting from the current count keeps runs that ended earlier out of the log.
    if (Core_SceneControlSc* sc = Scene()) seenRuns_ = sc->RunsEnded();
}

LevelRunLog::Objective LevelRunLog::Read(const MainTask& task) {
    Objective o;
    o.text = task.GetMessage();
    while (!o.text.empty() && o.text.back() == ' ')
        o.text.pop_back();
    const bool done = task.isCompleted ||
                      task.checkDelegate(task.counter, task.limmit, task.compareType, task.isPerSession);
    // A done task reads 1 whatever its counter. Otherwise it is the counter's share of the limit,
    // clamped: 150 against 100 gives 1. A limit of 0 or less gives 0 and avoids the division.
    o.progress = done ? 1.0f : task.limmit > 0 ? engine::Mathf::Clamp01(task.counter / task.limmit) : 0.0f;
    return o;
}

void LevelRunLog::Poll() {
    Core_SceneControlSc* sc = Scene();
    if (!sc) return;
    while (seenRuns_ < sc->RunsEnded()) {
        ++seenRuns_;
        Entry e;
        e.levelBefore = level_;
        e.levelAfter = level_ = Level();
        e.levelUp = e.levelAfter > e.levelBefore;
        LevelReached = e.levelAfter;
        LevelUps += e.levelUp ? 1 : 0;
        // Without a tracker or a task, an objective keeps its defaults: empty text and progress 0.
        if (Core_ObjectiveTrackerSc* ot = Tracker())
            for (int i = 0; i < 3; ++i)
                if (auto task = ot->GetCurrentObjective(i)) e.objectives[i] = Read(*task);
        Runs.push_back(std::move(e));
    }
}

nlohmann::json LevelRunLog::EntryJson(const Entry& r) {
    nlohmann::json objectives = nlohmann::json::array();
    for (const Objective& o : r.objectives)
        objectives.push_back({{"text", o.text}, {"progress", o.progress}});
    return {{"levelBefore", r.levelBefore},
            {"levelAfter", r.levelAfter},
            {"levelUp", r.levelUp},
            {"objectives", objectives}};
}
