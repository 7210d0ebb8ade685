// The program's run summary gains the collectibles' figures: each folded run's score, souls and
// distance, shards and pick-ups by kind, forms started, deaths by type and resurrections.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterDeath.h"
#include "game/stats/Core_SesStatControlSc.h"

namespace {

[[maybe_unused]] const bool registered =
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        engine::Scene& scene = e.scene();
        if (auto* ssc = scene.FindObjectOfType<Core_SesStatControlSc>(true)) {
            nlohmann::json runs = nlohmann::json::array();
            for (const auto& r : ssc->RunHistory)
                runs.push_back({{"score", r.score}, {"souls", r.souls}, {"distance", r.distance}});
            summary["runResults"] = runs;
        }
        if (auto* coins = scene.FindObjectOfType<Core_CoinControlSc>(true))
            summary["shards"] = coins->ShardsCollected;
        if (auto* pick = scene.FindObjectOfType<Core_PickUpMasterSc>(true)) {
            static const char* kinds[Core_PickUpMasterSc::Kinds] = {"magnet", "shield", "superRun",
                                                                    "boostBonus", "gem"};
            nlohmann::json byKind;
            for (int k = 0; k < Core_PickUpMasterSc::Kinds; ++k)
                byKind[kinds[k]] = pick->Collected[k];
            summary["pickUps"] = byKind;
        }
        if (auto* runner = scene.FindObjectOfType<Core_CharacterDeath>(true)) {
            summary["formsStarted"] = runner->FormsStarted;
            nlohmann::json deaths;
            for (int t = 0; t < TriggerTypeCount; ++t)
                if (runner->DeathsByType[t]) deaths[TriggerTypeName(t)] = runner->DeathsByType[t];
            summary["deaths"] = deaths.is_null() ? nlohmann::json::object() : deaths;
            summary["resurrections"] = runner->Resurrections;
        }
    });

} // namespace
