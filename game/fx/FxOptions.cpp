// The program's effect flag: --fx-powers LIST keeps runner powers on through every run (shield,
// magnet, superrun, bonus, or all), to see and measure the effects on the runner; the summary adds
// how often the pick-up and bonus effects played.
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/fx/PickUpFx.h"
#include "game/fx/SoulBoostFx.h"

namespace {

struct Held {
    bool shield = false, magnet = false, superrun = false, bonus = false;
};

// False for an unknown name.
bool ParsePowers(const std::string& list, Held& h) {
    // An empty list passes with nothing held, and a trailing comma is accepted, but an empty item
    // as in "shield,,magnet" is refused. Powers named before a bad item stay set in h, so the
    // caller must check the result.
    std::stringstream in(list);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name == "shield" || name == "all") h.shield = true;
        if (name == "magnet" || name == "all") h.magnet = true;
        if (name == "superrun" || name == "all") h.superrun = true;
        if (name == "bonus" || name == "all") h.bonus = true;
        if (name != "shield" && name != "magnet" && name != "superrun" && name != "bonus" && name != "all")
            return false;
    }
    return true;
}

// Exists for its initialiser, which registers the flag and the hooks during static initialisation;
// the value itself carries nothing.
[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag(
        {"fx-powers", true, "keep runner powers on in every run: shield,magnet,superrun,bonus or all"});
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        if (!o.Has("fx-powers")) return;
        Held h;
        if (!ParsePowers(o.extra.at("fx-powers"), h)) {
            engine::AppHooks::Stop(2, "veldaro: --fx-powers takes shield, magnet, superrun, bonus or all");
            return;
        }
        // Copies h, since the hook runs every frame long after this callback has returned.
        e.scene().AddFrameHook(engine::FrameHook::Input, [h] {
            Core_CharacterControllerSc* cc = GameInfo::PlayerSc;
            if (!cc || !GameInfo::SessionInProgress || cc->Dead) return;
            // Raises a low timer without shortening a longer one: 1.2 becomes 3, while 8 stays 8.
            if (h.shield) cc->Boost_Shield = std::max(cc->Boost_Shield, 3.0f);
            if (h.magnet) cc->Boost_Magnet = std::max(cc->Boost_Magnet, 3.0f);
            // These powers go through the runner's own add calls, made only once the value has
            // dropped below its threshold, not on every frame.
            if (h.superrun && cc->Boost_InviRun < 1) cc->Boost_AddInviRun(3);
            if (h.bonus) {
                if (cc->Boost_SoulBonus < 5) cc->Boost_AddSoulBonus(20);
                if (cc->Boost_ScoreBonus < 5) cc->Boost_AddScoreBonus(20);
            }
        });
    });
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        // The summary gets a key only when the scene holds that effect.
        if (auto* p = e.scene().FindObjectOfType<PickUpFx>(true)) summary["fxPickUps"] = p->Calls;
        if (auto* b = e.scene().FindObjectOfType<SoulBoostFx>(true)) summary["fxBonusSparks"] = b->SparksSent;
    });
    return true;
}();

} // namespace
