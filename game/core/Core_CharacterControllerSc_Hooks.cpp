// Stand-ins for what the runner asks of the sound system and the character presentation (the
// body's animations, the golem's jump, the shadow material); those parts replace them.
#include "engine/core/Log.h"

#include "engine/curve/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include <algorithm>

void Core_CharacterControllerSc::BodyAnim_Jump() {
    slidePlaying_ = false;
}
void Core_CharacterControllerSc::BodyAnim_Land() {}
void Core_CharacterControllerSc::BodyAnim_Run() {
    slidePlaying_ = false;
}

float Core_CharacterControllerSc::BodyAnim_Slide() {
    const float length = slidePlaying_ ? SlideClipLength * 0.5f : SlideClipLength * 0.75f;
    slidePlaying_ = true;
    return length;
}

void Core_CharacterControllerSc::BodyUpdateCharX(float) {}
void Core_CharacterControllerSc::GolemAnim_Jump() {}
void Core_CharacterControllerSc::PlayCharacterJump() {}
void Core_CharacterControllerSc::PlayCharacterLand() {}
void Core_CharacterControllerSc::PlayCharacterTurn() {}
void Core_CharacterControllerSc::SetShadowBlend(float) {}
