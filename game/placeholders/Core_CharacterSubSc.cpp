/*
 * Publishes the body through GameInfo and attaches it to the presentation hub.
 */
#include "game/placeholders/Core_CharacterSubSc.h"

#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"

void Core_CharacterSubSc::Awake() {
    GameInfo::PlayerSubSc = this;
    RunnerPresentation::Of(*gameObject()).Attach(*this);
}

void Core_CharacterSubSc::OnDestroy() {
    // Clears the pointer only if it is still ours, so another body's registration survives.
    if (GameInfo::PlayerSubSc == this) GameInfo::PlayerSubSc = nullptr;
}

REGISTER_COMPONENT(Core_CharacterSubSc);
