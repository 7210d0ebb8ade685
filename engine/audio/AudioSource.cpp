/*
 * Turns a player's fields into OpenAL calls. Play binds the clip's buffer to the player's own
 * source, made on first use, while PlayOneShot borrows a voice from the device. Both go through
 * ApplyTo, which compares each setting with the record of what that source was last given. Sync
 * repeats this while the clip sounds or is held, and detaches a clip that was replaced or freed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include <al.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Transform.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

namespace {
// Below this the player holds (OpenAL takes no pitch of 0).
constexpr float kHoldPitch = 1e-3f;

// Source 0 reads as AL_INITIAL, so a player without a source counts as neither playing nor paused.
ALint State(unsigned source) {
    ALint state = AL_INITIAL;
    if (source) alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

void SendFloat(unsigned source, ALenum param, float value, float& sent, bool known) {
    if (known && sent == value) return;
    alSourcef(source, param, value);
    sent = value;
}
} // namespace

// Call this before the first ApplyTo on a new source: ApplyTo sets known, and from then on a
// matching value is skipped.
void AudioSource::SetLooping(unsigned source, bool looping, SentSourceSettings& sent) {
    if (sent.known && sent.looping == looping) return;
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    sent.looping = looping;
}

void AudioSource::ApplyTo(unsigned source, float volumeScale, bool& held, SentSourceSettings& sent) const {
    // Only volumeScale may exceed 1: volume 0.5, groupVolume 0.5 and scale 2 give a gain of 0.5.
    const float gain = mute ? 0.0f
                            : std::clamp(volume, 0.0f, 1.0f) * std::clamp(groupVolume, 0.0f, 1.0f) *
                                  std::max(volumeScale, 0.0f);
    const bool known = sent.known;
    SendFloat(source, AL_GAIN, gain, sent.gain, known);
    const bool relative = spatialBlend < 0.5f;
    // A 2D sound sits on the listener; OpenAL is right-handed.
    const Vector3 p = relative ? Vector3{} : transform()->position();
    // Forward is +z here and -z in OpenAL, so (1, 2, 3) is sent as (1, 2, -3).
    const Vector3 at{p.x, p.y, -p.z};
    if (!known || sent.relative != relative) {
        alSourcei(source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
        sent.relative = relative;
    }
    if (!known || sent.position.x != at.x || sent.position.y != at.y || sent.position.z != at.z) {
        alSource3f(source, AL_POSITION, at.x, at.y, at.z);
        sent.position = at;
    }
    if (!relative) {
        SendFloat(source, AL_REFERENCE_DISTANCE, std::max(minDistance, 0.0f), sent.referenceDistance, known);
        // Never below minDistance: a minimum of 10 with a maximum of 5 sends 10.
        SendFloat(source, AL_MAX_DISTANCE, std::max(maxDistance, minDistance), sent.maxDistance, known);
    } else if (!known) {
        // A reference distance is clamped to 0 or more, so -1 cannot match it. The default 0 would
        // match a minDistance of 0, which would then never be sent.
        sent.referenceDistance = sent.maxDistance = -1; // unsent: the first spatial use sends them
    }
    if (pitch <= kHoldPitch) {
        // Pauses only on entering the hold. A source that is not playing is just marked, and
        // starts when the hold ends.
        if (!held && State(source) == AL_PLAYING) alSourcePause(source);
        held = true;
    } else {
        SendFloat(source, AL_PITCH, pitch, sent.pitch, known);
        if (held) {
            held = false;
            // Playing a paused source resumes at its offset; a rewound one starts from the
            // beginning.
            alSourcePlay(source);
        }
    }
    // Looping is sent by its own calls; known from here on only once it has been.
    sent.known = true;
}

void AudioSource::Play() {
    AudioDevice* dev = AudioDevice::Get();
    if (!dev || !clip || !isActiveAndEnabled()) return;
    const unsigned buffer = clip->buffer();
    if (!buffer) return;
    if (!source_) {
        source_ = dev->NewSource();
        sent_ = {};
    }
    if (!source_) return;
    // OpenAL refuses a new buffer on a playing or paused source, so the stop comes first.
    alSourceStop(source_);
    if (!attached_ || bound_.lock() != clip) {
        alSourcei(source_, AL_BUFFER, (ALint)buffer);
        bound_ = clip;
        attached_ = true;
    }
    SetLooping(source_, loop, sent_);
    // An old hold must be cleared here, or ApplyTo would start the source itself.
    held_ = false;
    ApplyTo(source_, 1, held_, sent_);
    if (held_) {
        alSourceRewind(source_); // starts from the beginning once the pitch rises
    } else {
        alSourcePlay(source_);
    }
}

void AudioSource::Stop() {
    if (source_) alSourceStop(source_);
    // With the hold left set, the next Sync at a normal pitch would start the stopped clip again.
    held_ = false;
}

void AudioSource::Pause() {
    if (source_ && State(source_) == AL_PLAYING) alSourcePause(source_);
    // A source already paused by a hold becomes an ordinarily paused one, which Sync leaves alone
    // until UnPause.
    held_ = false;
}

void AudioSource::UnPause() {
    if (source_ && State(source_) == AL_PAUSED) {
        ApplyTo(source_, 1, held_, sent_);
        // If the pitch is still too low, ApplyTo has set held_ and a later Sync does the starting.
        if (!held_) alSourcePlay(source_);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    AudioDevice* dev = AudioDevice::Get();
    if (!dev || !oneShot || !isActiveAndEnabled()) return;
    const unsigned buffer = oneShot->buffer();
    if (!buffer) return;
    AudioDevice::Voice& v = dev->TakeVoice(this);
    v.volumeScale = volumeScale;
    v.clip = oneShot;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, (ALint)buffer);
    // One-shots ignore the player's loop field, as a looping voice would never finish.
    SetLooping(v.source, false, v.sent);
    ApplyTo(v.source, volumeScale, v.pitchPaused, v.sent);
    if (!v.pitchPaused) alSourcePlay(v.source);
}

bool AudioSource::isPlaying() const {
    if (!source_) return false;
    // A held clip counts as playing, unless it has not started at all after a pitch-0 Play.
    return held_ || State(source_) == AL_PLAYING;
}

int AudioSource::oneShotsPlaying() const {
    AudioDevice* dev = AudioDevice::IfOpen();
    return dev ? dev->VoicesPlaying(this) : 0;
}

// The offset is measured in the clip, so at pitch 2 it advances two seconds per second of play.
float AudioSource::time() const {
    if (!source_) return 0;
    ALfloat t = 0;
    alGetSourcef(source_, AL_SEC_OFFSET, &t);
    return t;
}

// Needs a non-zero source_. Detaching matters because OpenAL will not delete a buffer that a
// source still holds.
void AudioSource::Unbind() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    bound_.reset();
    attached_ = false;
    held_ = false;
}

void AudioSource::Sync() {
    if (!source_) return;
    if (!attached_) return;
    // The expired test catches a freed clip when clip is null: lock() is then null too and the two
    // would compare equal.
    if (bound_.expired() || bound_.lock() != clip) {
        // Another clip was assigned (or the old one freed): it stops and lets go of its buffer; Play
        // starts the new one.
        Unbind();
        return;
    }
    const ALint state = State(source_);
    // A held source is not AL_PLAYING but must still reach ApplyTo, which is what ends the hold.
    if (state == AL_PLAYING || held_) {
        SetLooping(source_, loop, sent_);
        ApplyTo(source_, 1, held_, sent_);
    }
}

void AudioSource::OnEnable() {
    if (!registered_) {
        Audio::Add(this);
        registered_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // IfOpen rather than Get, so that disabling a player never opens a device.
    if (AudioDevice* dev = AudioDevice::IfOpen()) dev->StopVoices(this);
    if (registered_) {
        Audio::Remove(this);
        registered_ = false;
    }
}

void AudioSource::OnDestroy() {
    if (registered_) {
        Audio::Remove(this);
        registered_ = false;
    }
    if (AudioDevice* dev = AudioDevice::IfOpen()) {
        // Voices keep a plain pointer to their owner, so they must be stopped before this object
        // goes.
        dev->StopVoices(this);
        if (source_) dev->DeleteSource(source_);
    }
    source_ = 0;
    // A later source would start from OpenAL's defaults, so the old record must not be compared
    // with it.
    sent_ = {};
}

} // namespace engine
