// The program's run summary gains the collectibles' figures: per folded run its score, souls and
// distance, shards, pick-ups by kind, forms started, the body's morphs, the golem's shows and kills, deaths
// by type, resurrections, what was paid and the saved totals after it; and the same figures summed since the
// scene started.
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterDeath.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_GolemSc.h"
#include "game/stats/Core_SesStatControlSc.h"

namespace {

// Indexed by the same kind number as Collected, so the order of the names must follow the order of
// the counters; a kind added without a name would leave a null pointer here.
const char* const PickUpKindNames[RunCounters::PickUpKinds] = {"magnet", "shield", "superRun", "boostBonus",
                                                               "gem"};

// Deaths by type name, only the types that happened.
nlohmann::json DeathsJson(const std::array<int, TriggerTypeCount>& deaths) {
    // Made an object at once, so that a run without deaths is written as an empty object and not
    // as null.
    nlohmann::json d = nlohmann::json::object();
    for (int t = 0; t < TriggerTypeCount; ++t)
        if (deaths[t]) d[TriggerTypeName(t)] = deaths[t];
    return d;
}

} // namespace

// Stands outside the unnamed namespace because the header declares it for other files. The list of
// name and value pairs becomes a JSON object; pick-ups are written for every kind, zeros included,
// unlike deaths.
nlohmann::json RunRecordJson(const RunRecord& r) {
    nlohmann::json pickUps = nlohmann::json::object();
    for (int k = 0; k < RunCounters::PickUpKinds; ++k)
        pickUps[PickUpKindNames[k]] = r.counts.pickUps[k];
    return {{"score", r.score},
            {"souls", r.souls},
            {"distance", r.distance},
            {"shards", r.counts.shards},
            {"pickUps", pickUps},
            {"formsStarted", r.counts.formsStarted},
            {"morphs", r.counts.morphs},
            {"morphsBack", r.counts.morphsBack},
            {"golemShows", r.counts.golemShows},
            {"golemKills", r.counts.golemKills},
            {"deaths", DeathsJson(r.counts.deaths)},
            {"resurrections", r.counts.resurrections},
            {"soulsPaid", r.soulsPaid},
            {"gemsPaid", r.gemsPaid},
            {"savedSouls", r.savedSouls},
            {"savedGems", r.savedGems}};
}

namespace {

// The initialiser registers the hook during static initialisation, and the constant exists only
// for that. Each part below is written only if its component is found, so a missing key means no
// such component, not a count of zero.
[[maybe_unused]] const bool registered =
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        engine::Scene& scene = e.scene();
        if (auto* ssc = scene.FindObjectOfType<Core_SesStatControlSc>(true)) {
            nlohmann::json runs = nlohmann::json::array();
            // With no folded run the list is empty. A run still in progress is not in it, though
            // its events already show in the scene-wide counters below.
            for (const RunRecord& r : ssc->RunHistory)
                runs.push_back(RunRecordJson(r));
            summary["runResults"] = runs;
        }
        if (auto* coins = scene.FindObjectOfType<Core_CoinControlSc>(true))
            summary["shards"] = coins->ShardsCollected;
        if (auto* pick = scene.FindObjectOfType<Core_PickUpMasterSc>(true)) {
            nlohmann::json byKind;
            // Stops at the smaller of the two kind counts, so the name table is not read past its
            // end.
            for (int k = 0; k < Core_PickUpMasterSc::Kinds && k < RunCounters::PickUpKinds; ++k)
                byKind[PickUpKindNames[k]] = pick->Collected[k];
            summary["pickUps"] = byKind;
        }
        if (auto* runner = scene.FindObjectOfType<Core_CharacterDeath>(true)) {
            summary["formsStarted"] = runner->FormsStarted;
            summary["deaths"] = DeathsJson(runner->DeathsByType);
            summary["resurrections"] = runner->Resurrections;
        }
        if (auto* body = scene.FindObjectOfType<Core_CharacterSubSc>(true)) {
            summary["morphs"] = body->MorphsIn;
            summary["morphsBack"] = body->MorphsBack;
        }
        if (auto* golem = scene.FindObjectOfType<Core_GolemSc>(true)) {
            summary["golemShows"] = golem->Shows;
            summary["golemKills"] = golem->Kills;
        }
    });

} // namespace
