#include "game/placeholders/Core_SoundSc.h"

#include "game/core/RunnerPresentation.h"
#include "game/placeholders/Sound.h"

// The body may be made after this object (fixtures build scenes in code), hence a second try.
void Core_SoundSc::Awake() {
    AttachToRunner();
}
void Core_SoundSc::Start() {
    AttachToRunner();
}
void Core_SoundSc::AttachToRunner() {
    if (RunnerPresentation* hub = RunnerPresentation::OfScene()) hub->Attach(*this);
}

void Core_SoundSc::OnJump() {
    Sound::PlayCharacterJump();
}
void Core_SoundSc::OnLand() {
    Sound::PlayCharacterLand();
}
void Core_SoundSc::OnTurn(int) {
    Sound::PlayCharacterTurn();
}
void Core_SoundSc::OnStumble() {
    Sound::PlayCharacterSlip();
}
void Core_SoundSc::OnMorphStart() {
    Sound::PlayCharacterMorph();
}
void Core_SoundSc::OnMorphEnd() {
    Sound::PlayCharacterMorph();
}
void Core_SoundSc::OnResurrectionStart() {
    Sound::PlayRessurect();
}

REGISTER_COMPONENT(Core_SoundSc);
