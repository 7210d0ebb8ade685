/*
 * Starts the death routine on the runner held in GameInfo, whichever collider entered; without a
 * runner, nothing happens.
 */
#include "game/death/ObstacleTriggerSc.h"

#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"

REGISTER_COMPONENT(ObstacleTriggerSc);

void ObstacleTriggerSc::OnTriggerEnter(engine::Collider*) {
    if (Core_CharacterControllerSc* runner = GameInfo::PlayerSc)
        runner->StartRoutine(runner->Death(static_cast<int>(MyTriggerType)));
}
