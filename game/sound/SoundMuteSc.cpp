/*
 * Polls the sound effects switch each frame and calls SetEnabled just when the player's state
 * differs.
 */
#include "game/sound/SoundMuteSc.h"

#include "game/sound/Sound.h"

REGISTER_COMPONENT(SoundMuteSc);

void SoundMuteSc::Awake() {
    if (!mySurce) mySurce = GetComponent<engine::AudioSource>();
}

void SoundMuteSc::Update() {
    if (mySurce && mySurce->enabled() != Sound::SounActive) mySurce->SetEnabled(Sound::SounActive);
}
