// --calculate: the balancing estimate of a run from the game's tuning values, printed as one JSON
// line; the program then ends without playing.
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/pause/CalculatorSc.h"

namespace {
const bool registered = [] {
    engine::AppHooks::AddFlag({"calculate", false, "print the balancing estimate of a run as JSON and quit"});
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        if (!o.Has("calculate")) return;
        engine::GameObject* go = e.scene().CreateGameObject("Calculator");
        CalculatorSc* calc = go->AddComponent<CalculatorSc>();
        const bool settings = calc->LoadSettings("Tools/Calculator");
        const bool inputs = calc->CopyCurrentStats();
        calc->Calculate();
        nlohmann::json report = calc->Report();
        report["inputsFromScene"] = inputs;
        report["settingsFromContent"] = settings;
        std::cout << report.dump() << std::endl;
        engine::AppHooks::Stop(settings && inputs ? 0 : 1, ""); // the estimate is the whole work
    });
    return true;
}();
} // namespace
