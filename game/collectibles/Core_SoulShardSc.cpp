/*
 * Spins a laid shard and returns it to its pool once it is touched, passed by the runner or left
 * over after the session. SlowUpdate handles the spin and the last two cases, while OnTriggerEnter
 * saves the count first and then returns the shard.
 */
#include "game/collectibles/Core_SoulShardSc.h"

#include "engine/math/Random.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/GameInfo.h"
#include "game/sound/Sound.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(Core_SoulShardSc);

void Core_SoulShardSc::Start() {
    // A shard waiting in the pool neither spins nor checks.
    InvokeRepeatingWhileActive([this] { SlowUpdate(); }, engine::Random::Range(0.0f, CheckInterval),
                               CheckInterval, "SlowUpdate");
}

void Core_SoulShardSc::SlowUpdate() {
    // One degree per check, about 50 degrees a second at the 0.02 s interval, whatever the frame
    // rate.
    transform()->Rotate(engine::Vector3{0, 1, 0});
    if (!gameObject()->activeInHierarchy()) return;
    const bool behind =
        GameInfo::PlayerT && GameInfo::PlayerT->InverseTransformPoint(transform()->position()).x < -1;
    if (behind || !GameInfo::SessionInProgress) ReturnToPool();
}

void Core_SoulShardSc::OnTriggerEnter(engine::Collider*) {
    if (!gameObject()->activeInHierarchy()) return;
    // The saved count grows at the moment of contact, so it does not depend on how the run ends.
    SavedKeys::Write(SavedKeys::ObjSoulShards, SavedKeys::Read(SavedKeys::ObjSoulShards) + 1);
    Sound::PlayPickUp();
    if (Owner) ++Owner->ShardsCollected;
    ReturnToPool();
}

void Core_SoulShardSc::ReturnToPool() {
    if (Owner)
        Owner->ReturnShard(gameObject());
    else
        gameObject()->SetActive(false);
}
