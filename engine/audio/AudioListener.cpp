/*
 * Puts enabled listeners on the mixer's list and takes disabled ones off.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"

namespace engine {

REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() {
    Audio::Add(this);
}

void AudioListener::OnDisable() {
    Audio::Remove(this);
}

} // namespace engine
