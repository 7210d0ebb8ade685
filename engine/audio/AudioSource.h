#pragma once
// An audio player on a game object: one clip of its own (Play, Stop, Pause, loop) and any number
// of one-shots (PlayOneShot, from the device's shared voices), all at the player's volume, pitch and
// place. Settings are scene fields; changes reach the mixer at Play and at the end of every frame.
//   - pitch at or below 0 holds everything it plays where it is (a game paused by its time scale
//     pauses its sounds) and lets it go on when the pitch rises again; there is no reverse play.
//   - spatialBlend below 0.5 is a 2D sound (always centred); from 0.5 up it is placed at the
//     object's position and fades with distance from the AudioListener (minDistance..maxDistance).
//   - assigning another clip stops the player's own clip at the next sync (Play starts the new one).
//   - disabling the player (or its object) stops its clip and its one-shots; enabling it plays the
//     clip again when playOnAwake is set.
// Without a clip, or without any audio device, the calls do nothing.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
  public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    // The level of the player's mixer group (a game's music or effects volume), 0..1; multiplies
    // volume, so fades of volume and the group level never fight.
    float groupVolume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The player's own clip is sounding (or held at pitch 0); one-shots do not count.
    bool isPlaying() const;
    // One-shots of this player that are sounding.
    int oneShotsPlaying() const;
    // Seconds into the player's own clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Mixer side: brings the player's own voice up to date (called once per frame).
    void Sync();
    // Gain, pitch and place of this player onto an OpenAL source; `held` tracks a pitch-0 hold,
    // `sent` what that source was given before.
    void ApplyTo(unsigned source, float volumeScale, bool& held, SentSourceSettings& sent) const;
    // Looping on or off for an OpenAL source, unless it is so already.
    static void SetLooping(unsigned source, bool looping, SentSourceSettings& sent);

    static void Describe(TypeBuilder& t) {
        t.Field("clip", &AudioSource::clip);
        t.Field("volume", &AudioSource::volume);
        t.Field("pitch", &AudioSource::pitch);
        t.Field("loop", &AudioSource::loop);
        t.Field("playOnAwake", &AudioSource::playOnAwake);
        t.Field("mute", &AudioSource::mute);
        t.Field("spatialBlend", &AudioSource::spatialBlend);
        t.Field("minDistance", &AudioSource::minDistance);
        t.Field("maxDistance", &AudioSource::maxDistance);
    }

  private:
    void Unbind();
    unsigned source_ = 0;
    SentSourceSettings sent_;
    std::weak_ptr<AudioClip> bound_; // the clip whose buffer is attached (weak: it may be freed)
    bool attached_ = false;
    bool held_ = false;       // own clip held at pitch 0
    bool registered_ = false; // in the mixer's list of live players
};

} // namespace engine
