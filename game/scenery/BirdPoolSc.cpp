/*
 * Gives pooled birds to track tiles, as far as a count of waiting birds allows. A repeating timer
 * raises PendingBirds through GetBirds; FetchBird spends one per call and places a bird that Take
 * draws from its kind's pool or instantiates. ReturnBird deactivates a bird and pools it again for
 * the next tile.
 */
#include "game/scenery/BirdPoolSc.h"

#include "engine/scene/Object.h"
#include "game/core/GameInfo.h"
#include "game/scenery/BirdSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;

void BirdPoolSc::Start() {
    TC = GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    InvokeRepeating([this] { GetBirds(); }, FirstBirdsAfter, BirdsEvery, "GetBirds");
}

void BirdPoolSc::GetBirds() {
    if (!GameInfo::SessionInProgress || (TC && TC->TutorialActive)) return;
    // Unspent birds add up: two ticks without a fetch leave 2 to 4 waiting.
    PendingBirds += std::uniform_int_distribution<int>(1, 2)(random_);
}

BirdSc* BirdPoolSc::Take(int type) {
    FifoPool<BirdSc>& pool = type == 0 ? ParrotPool : CrowPool;
    if (!pool.empty()) return pool.pop_front();
    GameObject* pref = type == 0 ? ParrotPref : CrowPref;
    if (!pref) return nullptr;
    GameObject* made = engine::Object::Instantiate(pref, transform(), false);
    BirdSc* bird = made ? made->GetComponent<BirdSc>() : nullptr;
    if (!bird) return nullptr;
    bird->BP = this;
    // Drawn when the bird is made, so that birds need not all run their checks at the same moment.
    bird->CheckPhase = std::uniform_real_distribution<float>(0, BirdSc::CheckInterval)(random_);
    return bird;
}

void BirdPoolSc::FetchBird(Core_Tile_ControlSc* TrgTile) {
    // The count drops before any test, even when no bird gets placed, so call this only while
    // PendingBirds is above 0.
    --PendingBirds;
    if (!TrgTile || !TrgTile->BirdPos) return;
    int type = -1;
    if (TrgTile->Config == 1)
        type = 0; // the forest's parrots
    else if (TrgTile->Config == 3)
        type = 1; // the lava fields' crows
    if (type < 0) return;
    BirdSc* bird = Take(type);
    if (!bird) return;
    bird->gameObject()->SetActive(true);
    bird->IniBird(TrgTile->BirdPos);
}

void BirdPoolSc::ReturnBird(BirdSc* TrgBird) {
    if (!TrgBird) return;
    if (TrgBird->birdType == 0)
        ParrotPool.push_back(TrgBird);
    else if (TrgBird->birdType == 1)
        CrowPool.push_back(TrgBird);
    // ReturnAllBirds picks birds by this active flag; clearing it keeps a pooled bird from being
    // pushed a second time there.
    TrgBird->gameObject()->SetActive(false);
}

void BirdPoolSc::ReturnAllBirds() {
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->activeSelf())
            if (auto* bird = child->gameObject()->GetComponent<BirdSc>()) ReturnBird(bird);
}

REGISTER_COMPONENT(BirdPoolSc);
