/*
 * Applies the shared scene defaults as soon as the component awakes.
 */
#include "game/visual/Core_SceneLookSc.h"

#include "game/visual/SceneLook.h"

void Core_SceneLookSc::Awake() {
    SceneLook::ApplyDefaults();
}

REGISTER_COMPONENT(Core_SceneLookSc);
