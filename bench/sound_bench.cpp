// The sound layer's frame: the sound manager's update (timed repeats, pitches, boost loops,
// footstep clip, pick-up pitches) and the mixer's end of frame (players, voices, one frame of
// loopback mix), with the game's own clips: music, footsteps, both boost loops, a soul every
// fourth frame, a jump every half second, a timed repeat. Reports the heap allocations per frame
// once warm (expected: 0).
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"

#include "bench/CountingAllocator.h"
#include "game/utils/SceneNames.h"

namespace {

struct SoundScene {
    engine::Engine engine;
    Core_CharacterControllerSc* runner = nullptr;

    SoundScene() {
        engine::Log::SetEcho(false);
        engine::Preferences::Install(std::make_unique<engine::MemoryPreferences>());
        GameInfo::Reset();
        engine.SetFixedFrameTime(1.0 / 60.0);
        // The game scene's sound objects, as they are in content.
        engine.LoadScene("Scenes/Main");
        runner =
            engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
        engine.RunFrames(2); // starts: the sound manager finds its players, switches on
        Sound::SounActive = Sound::MusicActive = true;
        GameInfo::SessionInProgress = true;
        Sound::PlayMusic();
        Sound::PlayFootsteps();
        Sound::AddLoop(Sound::SD->FXSounds.Pickup_Soul);
        if (runner) {
            runner->Boost_Magnet = 1e6f;
            runner->Boost_InviRun = 1e6f;
        }
    }
    ~SoundScene() { GameInfo::Reset(); }

    void Frame(long i) {
        if (i % 4 == 0) Sound::PlayCoin();
        if (i % 30 == 0) Sound::PlayCharacterJump();
        if (i % 90 == 0) Sound::PlayPickUp();
        Sound::Update();
        engine::Audio::EndFrame(1.0 / 60.0);
    }
};

void BM_SoundFrame(benchmark::State& state) {
    SoundScene scene;
    long i = 0;
    for (; i < 600; ++i) // warm: every voice, player and buffer in use once
        scene.Frame(i);
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.Frame(i++);
        ++frames;
    }
    state.counters["allocs/frame"] = (double)(g_allocations.load() - before) / (double)frames;
    state.counters["voices"] = engine::AudioDevice::Get() ? engine::AudioDevice::Get()->VoicesPlaying() : 0;
}
BENCHMARK(BM_SoundFrame)->Unit(benchmark::kMicrosecond);

} // namespace
