/*
 * Turns runner events and scene start-up into calls on the class-wide Sound manager, and times its
 * music changes with routines. Start must run before sounds can play: it has Sound find its
 * players, then loads the two saved switches. After that Update drives Sound each frame. Two
 * handles guard the routines: transition_ holds the current menu or run-start sequence, and fade_
 * the volume ramp which that sequence starts.
 */
#include "game/sound/Core_SoundSc.h"

#include <algorithm>

#include "game/core/RunnerPresentation.h"
#include "game/sound/Sound.h"
#include "game/utils/SavedKeys.h"

REGISTER_COMPONENT(Core_SoundSc);

namespace {
// Equals the volume PlayMenuMusic sets. Change both together, or menu music started by the music
// switch, which has no fade, will differ in loudness from faded-in music.
constexpr float kMenuVolume = 0.2f;
} // namespace

// The body may be made after this object (fixtures build scenes in code), hence a second try.
void Core_SoundSc::Awake() {
    AttachToRunner();
}

void Core_SoundSc::AttachToRunner() {
    if (RunnerPresentation* hub = RunnerPresentation::OfScene()) hub->Attach(*this);
}

void Core_SoundSc::Start() {
    AttachToRunner();
    Sound::IniSound();
    // Any saved value other than 1 counts as a first start and switches both sounds on. The marker
    // is written too, so later starts keep the player's own choice.
    if (SavedKeys::Read(SavedKeys::FirstStart) != 1) {
        SavedKeys::Write(SavedKeys::FirstStart, 1);
        SavedKeys::Write(SavedKeys::SounActive, 1);
        SavedKeys::Write(SavedKeys::MusicActive, 1);
    }
    Sound::SounActive = SavedKeys::Read(SavedKeys::SounActive) == 1;
    Sound::MusicActive = SavedKeys::Read(SavedKeys::MusicActive) == 1;
}

void Core_SoundSc::Update() {
    Sound::Update();
}

// Stops a ramp that is still running before the handle is overwritten. Without this the old ramp
// would go on writing MusicSource->volume beside the new one.
void Core_SoundSc::StartFade(engine::Routine fade) {
    if (fade_ && !fade_.done()) StopRoutine(fade_);
    fade_ = StartRoutine(std::move(fade));
}

void Core_SoundSc::StartMenuTransition() {
    if (transition_ && !transition_.done()) StopRoutine(transition_);
    transition_ = StartRoutine(AnimteMenuTransition());
}

void Core_SoundSc::StartRunStart() {
    if (transition_ && !transition_.done()) StopRoutine(transition_);
    transition_ = StartRoutine(AnimateRunStart());
}

engine::Routine Core_SoundSc::AnimateMusicVolume() {
    float t = 0;
    if (Sound::MusicSource) Sound::MusicSource->volume = 0;
    while (t < 1) {
        // Adds 0.3 per second, so the fade-in lasts about 3.3 s. The clamp makes the last step
        // land on exactly 1 and ends the loop.
        t = std::clamp(t + 0.3f * engine::Time::deltaTime(), 0.0f, 1.0f);
        if (Sound::MusicSource) Sound::MusicSource->volume = kMenuVolume * t;
        co_await engine::NextFrame();
    }
}

engine::Routine Core_SoundSc::AnimateMusicVolumeDown() {
    float t = 0;
    if (Sound::MusicSource) Sound::MusicSource->volume = kMenuVolume;
    while (t < 1) {
        // Adds 2 per second, so the music reaches zero after about 0.5 s, the time AnimateRunStart
        // waits before it stops the music.
        t = std::clamp(t + 2.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        if (Sound::MusicSource) Sound::MusicSource->volume = kMenuVolume - kMenuVolume * t;
        co_await engine::NextFrame();
    }
}

engine::Routine Core_SoundSc::AnimteMenuTransition() {
    Sound::MenuTransition();
    co_await engine::WaitForSeconds(1.2f);
    Sound::PlayMenuMusic();
    // Comes after PlayMenuMusic because that call sets the volume to 0.2; the fade starts again
    // from 0.
    StartFade(AnimateMusicVolume());
}

engine::Routine Core_SoundSc::AnimateRunStart() {
    StartFade(AnimateMusicVolumeDown());
    co_await engine::WaitForSeconds(0.5f);
    Sound::StopMusic();
    Sound::PlayRunStart();
    co_await engine::WaitForSeconds(1.4f);
    // PlayMusic sets its own volume, which is needed here since the fade has left the player at 0.
    Sound::PlayMusic();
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
void Core_SoundSc::OnSurface(int zone) {
    Sound::SetSurface(zone);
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
