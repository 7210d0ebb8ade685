// The program's audio set-up: a window plays through the system's output device; headless runs mix
// into a loopback device, and --audio-out FILE.wav writes that mix to a WAV file (the same run gives
// the same file).
#include <cstdlib>
#include <iostream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/AppHooks.h"

namespace {

engine::WavWriter& Writer() {
    static engine::WavWriter writer;
    return writer;
}

const bool registered = [] {
    engine::AppHooks::AddFlag({"audio-out", true, "write the game's mixed sound to this WAV file"});
    engine::AppHooks::AddSetup([](engine::Engine&, const engine::AppOptions& o) {
        if (!o.Has("audio-out")) {
            engine::AudioDevice::Prefer(o.headless ? engine::AudioDevice::Kind::Loopback
                                                   : engine::AudioDevice::Kind::Output);
            return;
        }
        engine::AudioDevice::Prefer(engine::AudioDevice::Kind::Loopback);
        const std::string& path = o.extra.at("audio-out");
        std::string error;
        if (!Writer().Open(path, engine::AudioDevice::kChannels, engine::AudioDevice::kRate, error)) {
            std::cerr << "veldaro: --audio-out " << path << ": " << error << "\n";
            std::exit(2); // before the scene runs
        }
        if (engine::AudioDevice* dev = engine::AudioDevice::Get()) dev->SetCapture(&Writer());
    });
    engine::AppHooks::AddSummary([](engine::Engine&, nlohmann::json& summary) {
        engine::AudioDevice* dev = engine::AudioDevice::IfOpen();
        if (!dev || Writer().frames() == 0) return;
        dev->SetCapture(nullptr);
        const bool written = Writer().Close();
        summary["audioOut"] = {{"seconds", (double)Writer().frames() / engine::AudioDevice::kRate},
                               {"peak", Writer().peak()},
                               {"written", written}};
    });
    return true;
}();

} // namespace
