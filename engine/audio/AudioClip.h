#pragma once
// A sound as content: decoded once into 16-bit interleaved samples (mono or stereo), loaded by
// resource path ("Audio/Fx/Jump" finds "Audio/Fx/Jump.ogg" or ".wav") and shared by every player
// that holds it. A missing or undecodable file logs one error for its path and loads as null, which
// every player treats as "play nothing".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Field.h"

namespace engine {

class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Cached by path; a failure is remembered too, so its error is logged once.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // WAV (PCM or float) or Ogg Vorbis bytes; null with `error` set when they do not decode.
    static std::shared_ptr<AudioClip> Decode(const std::string& name, const std::string& bytes,
                                             std::string& error);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int frequency);
    // The resource path a clip was loaded from, or empty.
    static std::string PathOf(const AudioClip* clip);
    // Drops the cache (tests that rewrite content files).
    static void ForgetCache();

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames (one value per channel each).
    int samples() const { return (int)(data_.size() / (std::size_t)channels_); }
    float length() const { return frequency_ > 0 ? (float)samples() / (float)frequency_ : 0.0f; }
    const std::vector<std::int16_t>& data() const { return data_; }

    // The mixer's copy of the samples, made on first use; 0 without a device.
    unsigned buffer();

  private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int frequency);
    std::string name_, path_;
    std::vector<std::int16_t> data_;
    int channels_ = 1;
    int frequency_ = 44100;
    unsigned buffer_ = 0;
    unsigned bufferDevice_ = 0; // which device generation made buffer_
};

// In data: the clip's resource path, or null for none.
template <> struct FieldTraits<std::shared_ptr<AudioClip>> {
    static void Load(const Json& j, std::shared_ptr<AudioClip>& v, FieldReader& r);
    static Json Dump(const std::shared_ptr<AudioClip>& v, FieldWriter& w);
};

} // namespace engine
