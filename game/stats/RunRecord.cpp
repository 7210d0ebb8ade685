#include "game/stats/RunRecord.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"

#include <algorithm>

RunCounters RunCounters::Read() {
    RunCounters c;
    const Core_CoinControlSc* coins = GameInfo::CoinControl
                                          ? GameInfo::CoinControl
                                          : engine::Object::FindObjectOfType<Core_CoinControlSc>(true);
    if (coins) c.shards = coins->ShardsCollected;
    if (const auto* pick = engine::Object::FindObjectOfType<Core_PickUpMasterSc>(true)) {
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
    return c;
}

RunCounters RunCounters::Since(const RunCounters& start) const {
    RunCounters d;
    d.shards = shards - start.shards;
    for (int k = 0; k < PickUpKinds; ++k)
        d.pickUps[k] = pickUps[k] - start.pickUps[k];
    d.formsStarted = formsStarted - start.formsStarted;
    for (int t = 0; t < TriggerTypeCount; ++t)
        d.deaths[t] = deaths[t] - start.deaths[t];
    d.resurrections = resurrections - start.resurrections;
    return d;
}
