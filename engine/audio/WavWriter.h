#pragma once
// Writes the rendered mix to a 16-bit PCM WAV file as it comes; the header's sizes are filled in
// at Close. Samples are rounded and clipped to 16 bits, so the same mix gives the same file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class WavWriter : public AudioCapture {
  public:
    ~WavWriter() override;
    // False (with `error`) when the file cannot be created.
    bool Open(const std::string& path, int channels, int frequency, std::string& error);
    void Write(const float* frames, int count, int channels) override;
    bool Close();
    std::int64_t frames() const { return frames_; }
    float peak() const { return peak_; }

  private:
    std::FILE* file_ = nullptr;
    int channels_ = 2;
    int frequency_ = 44100;
    std::int64_t frames_ = 0;
    float peak_ = 0;
    std::int16_t block_[2048];
};

} // namespace engine
