// The program's summary tells how the tutorial went: lessons passed and restarted after a death,
// the lesson it is at, and whether it still runs.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "game/tutorial/Core_TutorialControlSc.h"

namespace {
const bool registered = engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
    const Core_TutorialControlSc* tc = e.scene().FindObjectOfType<Core_TutorialControlSc>();
    if (!tc) return;
    summary["tutorial"] = {{"scenariosPassed", tc->ScenariosPassed},
                           {"scenariosRetried", tc->ScenariosRetried},
                           {"scenario", tc->ActieScenario},
                           {"active", tc->TutorialActive}};
});
} // namespace
