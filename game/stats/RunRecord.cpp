/*
 * Reads lifetime counters from the scene's partners into one snapshot and subtracts two snapshots
 * to get the share of a single run. Read tries the pointer already at hand and searches the scene
 * otherwise; a partner that is not found leaves its zeros. A new counter has to be added to both
 * Read and Since, or its difference stays 0.
 */
#include "game/stats/RunRecord.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_GolemSc.h"
#include "game/core/GameInfo.h"

#include <algorithm>

RunCounters RunCounters::Read() {
    RunCounters c;
    const Core_CoinControlSc* coins = GameInfo::CoinControl
                                          ? GameInfo::CoinControl
                                          : engine::Object::FindObjectOfType<Core_CoinControlSc>(true);
    if (coins) c.shards = coins->ShardsCollected;
    // The soul placement holds the pick-up object; the scene is searched only without one.
    const Core_PickUpMasterSc* pick = coins && coins->PickUpM
                                          ? coins->PickUpM
                                          : engine::Object::FindObjectOfType<Core_PickUpMasterSc>(true);
    if (pick) {
        // Copies as many kinds as both sides have, so a shorter Collected leaves the remaining
        // kinds at 0 and a longer one cannot run past the array.
        const std::size_t n = std::min<std::size_t>(pick->Collected.size(), PickUpKinds);
        std::copy_n(pick->Collected.begin(), n, c.pickUps.begin());
    }
    const Core_CharacterControllerSc* runner =
        GameInfo::PlayerSc ? GameInfo::PlayerSc
                           : engine::Object::FindObjectOfType<Core_CharacterControllerSc>(true);
    if (runner) {
        c.formsStarted = runner->FormsStarted;
        c.deaths = runner->DeathsByType;
        c.resurrections = runner->Resurrections;
    }
    const Core_CharacterSubSc* body = GameInfo::PlayerSubSc
                                          ? GameInfo::PlayerSubSc
                                          : engine::Object::FindObjectOfType<Core_CharacterSubSc>(true);
    if (body) {
        c.morphs = body->MorphsIn;
        c.morphsBack = body->MorphsBack;
    }
    if (const auto* golem = engine::Object::FindObjectOfType<Core_GolemSc>(true)) {
        c.golemShows = golem->Shows;
        c.golemKills = golem->Kills;
    }
    return c;
}

// Called on the later snapshot with the earlier one as argument: 19 shards now and 12 at the start
// give 7. Both must come from the same objects, since a counter that began again from 0 could give
// a negative figure.
RunCounters RunCounters::Since(const RunCounters& start) const {
    RunCounters d;
    d.shards = shards - start.shards;
    for (int k = 0; k < PickUpKinds; ++k)
        d.pickUps[k] = pickUps[k] - start.pickUps[k];
    d.formsStarted = formsStarted - start.formsStarted;
    d.morphs = morphs - start.morphs;
    d.morphsBack = morphsBack - start.morphsBack;
    d.golemShows = golemShows - start.golemShows;
    d.golemKills = golemKills - start.golemKills;
    for (int t = 0; t < TriggerTypeCount; ++t)
        d.deaths[t] = deaths[t] - start.deaths[t];
    d.resurrections = resurrections - start.resurrections;
    return d;
}
