#pragma once
// Keeps what the loopback device mixes while it is alive, for tests that measure the output.
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"

class RecordedMix : public engine::AudioCapture {
  public:
    RecordedMix() {
        if (engine::AudioDevice* d = engine::AudioDevice::Get()) d->SetCapture(this);
    }
    ~RecordedMix() override {
        if (engine::AudioDevice* d = engine::AudioDevice::IfOpen()) d->SetCapture(nullptr);
    }
    void Write(const float* frames, int count, int channels) override {
        samples.insert(samples.end(), frames, frames + (std::size_t)count * (std::size_t)channels);
    }
    // Root mean square over both channels of the frames [from, to) seconds (to < 0: the end).
    double Rms(double from = 0, double to = -1) const {
        const std::size_t a = (std::size_t)(from * engine::AudioDevice::kRate) * 2;
        std::size_t b = to < 0 ? samples.size() : (std::size_t)(to * engine::AudioDevice::kRate) * 2;
        b = std::min(b, samples.size());
        if (b <= a) return 0;
        double s = 0;
        for (std::size_t i = a; i < b; ++i)
            s += (double)samples[i] * samples[i];
        return std::sqrt(s / (double)(b - a));
    }
    // The same for one channel (0 left, 1 right).
    double ChannelRms(int channel) const {
        double s = 0;
        std::size_t n = 0;
        for (std::size_t i = (std::size_t)channel; i < samples.size(); i += 2, ++n)
            s += (double)samples[i] * samples[i];
        return n ? std::sqrt(s / (double)n) : 0;
    }
    void Clear() { samples.clear(); }
    std::vector<float> samples;
};
