#include "game/popups/GSPQuestReward.h"

#include "game/core/GameInfo.h"

REGISTER_COMPONENT(GSPQuestReward);

// Pressed runs first, so a click during a run is used up.
void GSPQuestReward::Update() {
    if (Pressed(0) && !GameInfo::SessionInProgress) Close();
}
