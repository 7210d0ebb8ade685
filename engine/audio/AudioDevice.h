#pragma once
// The process's one OpenAL device and context. Two kinds:
//   Loopback  the mix is rendered into memory once per frame (Advance) for exactly the frame's time,
//             so it is deterministic; a capture (the --audio-out WAV) receives it. Headless runs,
//             tests and tools use it; nothing reaches a sound card. While no capture listens the
//             mix goes nowhere, so it is made at the lowest rate OpenAL takes, in mono: voices
//             still start, play for their time and end as they would, at a sixth of the cost.
//   Output    the system's default device (OpenAL Soft's null output under ALSOFT_DRIVERS=null).
//             When none can be opened, one warning is logged and a loopback device takes its place,
//             so players keep their state and the game runs muted; a device lost later is logged
//             once as well.
// The device opens on first use; sources and buffers live until the process ends.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioSource;

// What was last sent to one OpenAL source. Every setting sent makes the mixer work out that voice
// again (and takes its lock), so settings that did not change are not sent again.
struct SentSourceSettings {
    bool known = false; // nothing sent yet, or the source is new
    float gain = 0, referenceDistance = 0, maxDistance = 0, pitch = 0;
    bool relative = false, looping = false;
    Vector3 position;
};

// Receives the rendered mix: interleaved float frames in -1..1.
class AudioCapture {
  public:
    virtual ~AudioCapture() = default;
    virtual void Write(const float* frames, int count, int channels) = 0;
};

class AudioDevice {
  public:
    enum class Kind { Loopback, Output };
    // What a capture receives.
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;
    // The loopback's mix while nothing listens.
    static constexpr int kSilentRate = 8000;
    static constexpr int kVoices = 32; // simultaneous one-shots

    // Which kind the next open makes; closes an open device of the other kind.
    static void Prefer(Kind kind);
    // Opens on first use. Null only when OpenAL can make no device at all (then everything is muted).
    static AudioDevice* Get();
    static AudioDevice* IfOpen();
    // Closes the device (sources, buffers and context go with it).
    static void Close();
    // Changes whenever a device is opened, so a clip knows its buffer belongs to an older one.
    static unsigned Generation();
    static unsigned MakeBuffer(const std::vector<std::int16_t>& samples, int channels, int frequency);
    // A buffer still attached to a player cannot go yet: it is deleted once nothing plays it.
    static void ReleaseBuffer(unsigned buffer, unsigned generation);
    // Stops voices whose clip is gone and deletes the buffers nothing holds any more.
    void CollectBuffers();

    bool loopback() const { return loopback_; }
    // Loopback: mixes `seconds` more of output for the capture. Output: checks the connection.
    void Advance(double seconds);
    // Output mixed so far (loopback), in seconds.
    double renderedSeconds() const { return (double)renderedFrames_ / rate_; }
    // The loopback's mix: kRate in stereo while a capture listens, else kSilentRate in mono.
    int mixRate() const { return rate_; }
    // A capture (or none) for the loopback's mix from now on.
    void SetCapture(AudioCapture* capture);

    unsigned NewSource();
    void DeleteSource(unsigned source);

    // One-shot voices: a free voice, else the oldest is taken over.
    struct Voice {
        unsigned source = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip; // kept alive while it sounds
        float volumeScale = 1;
        bool pitchPaused = false; // held while the owner's pitch is 0
        std::uint64_t serial = 0;
        SentSourceSettings sent; // belongs to the source: kept when the voice changes hands
    };
    Voice& TakeVoice(AudioSource* owner);
    // Follows each owner's volume, pitch and place; frees finished voices.
    void SyncVoices();
    void StopVoices(const AudioSource* owner);
    // Voices that are sounding (or held at pitch 0) for this owner, or for any owner when null.
    int VoicesPlaying(const AudioSource* owner = nullptr) const;
    // Voices that are sounding this clip.
    int VoicesPlaying(const AudioClip* clip) const;

    ~AudioDevice();

  private:
    AudioDevice() = default;
    bool OpenLoopback();
    bool OpenOutput();
    bool MakeContext(const int* attributes);
    // Switches the loopback's mix format, keeping every source and buffer.
    void SetMixFormat(bool heard);

    void* device_ = nullptr;  // ALCdevice*
    void* context_ = nullptr; // ALCcontext*
    bool loopback_ = true;
    bool lostLogged_ = false;
    void* render_ = nullptr;          // alcRenderSamplesSOFT
    std::int64_t renderedFrames_ = 0; // at rate_
    int rate_ = kRate;
    int channels_ = kChannels;
    double wantedSeconds_ = 0;
    std::vector<float> scratch_;
    AudioCapture* capture_ = nullptr;
    std::array<Voice, kVoices> voices_{};
    std::uint64_t serial_ = 0;
    std::vector<unsigned> released_; // buffers of freed clips, not deleted yet
};

} // namespace engine
