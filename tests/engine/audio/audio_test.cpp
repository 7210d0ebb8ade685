// The audio layer on the loopback device: clips decode from WAV and Ogg Vorbis (and fail clearly),
// players mix at their volume, pitch 0 holds them, 3D players pan by place, one-shots share a
// bounded set of voices, and the same frames give the same samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AudioCapture.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Builds a mono clip of whole-number samples, so a test knows its pitch, level and length without
// a file. Keep amplitude at 1 or less, since the peak is amplitude * 32767 and must fit 16 bits.
// The phase starts at 0 in each clip.
std::shared_ptr<AudioClip> Sine(float hz, float seconds, float amplitude = 0.5f, int rate = 22050) {
    // The count is truncated: 0.5 s at 22050 gives 11025 samples.
    std::vector<std::int16_t> s((std::size_t)(seconds * (float)rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (std::int16_t)std::lrint(amplitude * 32767 * std::sin(6.2831853 * hz * (double)i / rate));
    return AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

// Reads a content file whole. The resource has to exist, because the result of Resolve is
// dereferenced at once; binary mode keeps Windows from translating line endings inside the audio
// data.
std::string Bytes(const std::string& resource) {
    std::ifstream in(*engine::Resources::Resolve(resource), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A 16-bit PCM WAV of the given samples.
std::string Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
    std::string out = "RIFF";
    // Appends the low n bytes of v, lowest first, which is the order RIFF uses whatever the host's
    // own byte order.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back((char)(v >> (8 * i)));
    };
    // Interleaved samples of all channels are counted, two bytes each. The 36 is "WAVE" (4), the
    // fmt chunk (8 + 16) and the data chunk's header (8): four samples give data 8, a RIFF size of
    // 44 and 52 bytes in all.
    const std::uint32_t data = (std::uint32_t)samples.size() * 2;
    put(36 + data, 4);
    out += "WAVEfmt ";
    // Format tag 1 is integer PCM. After the rate come bytes per second, bytes per frame and bits
    // per sample: stereo at 44100 gives 176400, 4 and 16.
    put(16, 4), put(1, 2), put((std::uint32_t)channels, 2), put((std::uint32_t)rate, 4);
    put((std::uint32_t)(rate * channels * 2), 4), put((std::uint32_t)channels * 2, 2), put(16, 2);
    out += "data";
    put(data, 4);
    // Negative samples go out as two's complement: -300 is 0xFED4, written as D4 FE.
    for (std::int16_t v : samples)
        put((std::uint16_t)v, 2);
    return out;
}

// A mono 32-bit float WAV.
std::string FloatWav(const std::vector<float>& samples, int rate) {
    std::string out = "RIFF";
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back((char)(v >> (8 * i)));
    };
    const std::uint32_t data = (std::uint32_t)samples.size() * 4;
    put(36 + data, 4);
    out += "WAVEfmt ";
    // Tag 3 is IEEE float; one channel makes a frame 4 bytes.
    put(16, 4), put(3, 2), put(1, 2), put((std::uint32_t)rate, 4), put((std::uint32_t)rate * 4, 4), put(4, 2),
        put(32, 2);
    out += "data";
    put(data, 4);
    for (float v : samples) {
        // The bit pattern is copied, not the value: 0.25f has to become 0x3E800000, where a plain
        // cast would give 0.
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        put(bits, 4);
    }
    return out;
}

// Fixture for tests that run whole engine frames. Time moves only through Seconds, so what a test
// hears depends on frame counts and not on the wall clock.
class AudioMix : public ::testing::Test {
  protected:
    // The loopback device is preferred before Get is first called here. A failed ASSERT in SetUp
    // makes gtest skip the test body, so tests can use the device without checking again.
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::AudioDevice::Prefer(engine::AudioDevice::Kind::Loopback);
        engine.SetFixedFrameTime(1.0 / 60.0);
        ASSERT_NE(engine::AudioDevice::Get(), nullptr);
    }
    // With playOnAwake off, sound starts only when the test asks for it. Looping is the default
    // because some tests play past the clip's end: the volume test runs a 1 s clip for 1.2 s. A
    // null clip is allowed, for players that only give one-shots.
    AudioSource* Player(std::shared_ptr<AudioClip> clip, bool loop = true) {
        auto* a = GameObject::Create("Player")->AddComponent<AudioSource>();
        a->playOnAwake = false;
        a->clip = std::move(clip);
        a->loop = loop;
        return a;
    }
    // Rounds to whole frames at 60 per second: 0.15 s is 9 frames.
    void Seconds(float s) { engine.RunFrames((int)std::lround(s * 60)); }
    engine::Engine engine;
};

} // namespace

TEST(AudioClips, DecodeWavAndOggVorbis) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels, rate;
        float seconds;
    };
    // 8820 values are 4410 stereo frames, so 0.1 s at 44100; a length counted in values would come
    // out double.
    std::vector<std::int16_t> stereo(2 * 4410, 1200);
    const Case cases[] = {
        {"mono WAV", Wav(std::vector<std::int16_t>(22050, -300), 1, 22050), 1, 22050, 1.0f},
        {"stereo WAV", Wav(stereo, 2, 44100), 2, 44100, 0.1f},
        {"the game's effect", Bytes("Audio/Fx/Soul.wav"), 1, 22050, 0.3f},
        {"the game's menu music (Ogg Vorbis)", Bytes("Audio/Music/MenuLoop.ogg"), 2, 44100, 22.857f},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::Decode("x", c.bytes, error);
        ASSERT_TRUE(clip) << c.what << ": " << error;
        EXPECT_EQ(clip->channels(), c.channels) << c.what;
        EXPECT_EQ(clip->frequency(), c.rate) << c.what;
        EXPECT_NEAR(clip->length(), c.seconds, 0.01f) << c.what;
    }
    std::string error;
    // The last two values are the ends of the 16-bit range, where scaling or clamping would show
    // first.
    auto mono = AudioClip::Decode("x", Wav({100, -200, 32767, -32768}, 1, 8000), error);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->data(), (std::vector<std::int16_t>{100, -200, 32767, -32768}))
        << "PCM samples come through unchanged";

    // Float data keeps its level: a quiet float file is not raised to full scale.
    auto floats = AudioClip::Decode("x", FloatWav({0.25f, -0.25f, 0.1f}, 8000), error);
    ASSERT_TRUE(floats) << error;
    ASSERT_EQ(floats->samples(), 3);
    // 0.25 * 32767 is 8191.75; the tolerance of 2 allows for rounding and for a scale of 32768.
    EXPECT_NEAR(floats->data()[0], 0.25 * 32767, 2);
    auto music = AudioClip::Decode("x", Bytes("Audio/Music/RunLoop.ogg"), error);
    ASSERT_TRUE(music);
    int peak = 0;
    // Widened to int before abs, as 32768 does not fit 16 bits.
    for (std::int16_t v : music->data())
        peak = std::max(peak, std::abs((int)v));
    EXPECT_LT(peak, 0.8 * 32767) << "the music keeps the level it was mastered at";
}

TEST(AudioClips, DamagedOrMissingClipsLogOneErrorAndLoadAsNothing) {
    engine::Log::SetEcho(false);
    const std::string ogg = Bytes("Audio/Music/RunLoop.ogg");
    const struct {
        const char* what;
        std::string bytes;
    } damaged[] = {
        {"garbage", std::string(400, 'x')},
        {"empty", ""},
        {"an Ogg cut after its headers", ogg.substr(0, 300)},
        {"a WAV header without samples", Wav({}, 1, 22050)},
    };
    // Each failure has to return nothing and also say why. A well-formed WAV with zero samples
    // counts as a failure too.
    for (const auto& d : damaged) {
        std::string error;
        EXPECT_FALSE(AudioClip::Decode("x", d.bytes, error)) << d.what;
        EXPECT_FALSE(error.empty()) << d.what;
    }

    // Both are reset so the count below starts at zero and no earlier result for these paths is
    // remembered.
    engine::Log::Clear();
    AudioClip::ForgetCache();
    EXPECT_FALSE(AudioClip::Load("Audio/NoSuchClip"));
    EXPECT_FALSE(AudioClip::Load("Audio/NoSuchClip")) << "asked again";
    EXPECT_FALSE(AudioClip::Load("../outside/clip")) << "paths stay inside the content folder";
    // Three requests over two paths: the repeated one adds no error.
    EXPECT_EQ(engine::Log::ErrorCount(), 2u) << "one error per path, not per request";
    EXPECT_TRUE(engine::Log::Contains("Audio clip \"Audio/NoSuchClip\": no such sound file (.ogg or .wav)"));

    auto clip = AudioClip::Load("Audio/Fx/Soul");
    ASSERT_TRUE(clip);
    EXPECT_EQ(AudioClip::Load("Audio/Fx/Soul"), clip) << "shared by every player";
}

TEST_F(AudioMix, PlayersMixAtTheirVolumeAndNothingWithoutAClip) {
    RecordedMix mix;
    AudioSource* a = Player(Sine(440, 1));
    a->Play();
    Seconds(0.5f);
    // A sine of peak 0.5 has an RMS near 0.35, so this floor only proves that sound arrives. The
    // ratio below does the exact check, as any fixed gain in the mix cancels out.
    const double full = mix.Rms(0.1, 0.5);
    EXPECT_GT(full, 0.1);
    a->volume = 0.5f;
    // Drops what was recorded at the old volume, so the next measurement holds only the new one.
    mix.Clear();
    Seconds(0.5f);
    EXPECT_NEAR(mix.Rms(0.1, 0.5) / full, 0.5, 0.02) << "volume scales the amplitude";
    a->mute = true;
    mix.Clear();
    Seconds(0.2f);
    EXPECT_LT(mix.Rms(0.05), 1e-4);

    AudioSource* none = Player(nullptr);
    none->Play();
    none->PlayOneShot(nullptr);
    EXPECT_FALSE(none->isPlaying());
    EXPECT_EQ(none->oneShotsPlaying(), 0);
}

TEST_F(AudioMix, PitchZeroHoldsThePlayerAndItsOneShots) {
    RecordedMix mix;
    // Both clips last 2 s while the test runs 1.1 s, so neither a natural end nor a loop back to
    // the start can disturb the checks on time and voices.
    AudioSource* a = Player(Sine(330, 2));
    a->Play();
    a->PlayOneShot(Sine(660, 2), 0.5f);
    Seconds(0.3f);
    const float at = a->time();
    a->pitch = 0;
    mix.Clear();
    Seconds(0.5f);
    EXPECT_LT(mix.Rms(0.05), 1e-4) << "held";
    EXPECT_TRUE(a->isPlaying()) << "a held player still counts as playing";
    EXPECT_EQ(a->oneShotsPlaying(), 1);
    EXPECT_NEAR(a->time(), at, 0.02f) << "it stands still";
    a->pitch = 1;
    mix.Clear();
    Seconds(0.3f);
    EXPECT_GT(mix.Rms(0.05), 0.05) << "and goes on";
    // 0.3 s at pitch 1 should add about 0.3; the lower bound leaves slack for mixing in blocks.
    EXPECT_GT(a->time(), at + 0.2f);
}

TEST_F(AudioMix, DisablingStopsOneShotsAndVoicesAreBounded) {
    AudioSource* a = Player(nullptr);
    auto clip = Sine(500, 3);
    // No frame runs in this loop, so none of the 3 s one-shots can finish and the count depends on
    // the voice limit alone. The check needs kVoices to be at most 40.
    for (int i = 0; i < 40; ++i)
        a->PlayOneShot(clip, 0.1f);
    EXPECT_EQ(a->oneShotsPlaying(), engine::AudioDevice::kVoices) << "the oldest voices are taken over";
    a->SetEnabled(false);
    EXPECT_EQ(a->oneShotsPlaying(), 0);
    a->PlayOneShot(clip);
    EXPECT_EQ(a->oneShotsPlaying(), 0) << "a disabled player plays nothing";
    a->SetEnabled(true);
    // The player is already enabled here, so it takes another disable and enable to reach the code
    // that reads playOnAwake.
    a->clip = clip;
    a->playOnAwake = true;
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_TRUE(a->isPlaying()) << "enabling plays the clip again when playOnAwake";
}

TEST_F(AudioMix, ThreeDimensionalPlayersPanByPlaceTwoDimensionalOnesStayCentred) {
    // Never moved, so the player's position is also its offset from the listener.
    auto* ears = GameObject::Create("Ears");
    ears->AddComponent<engine::AudioListener>();
    AudioSource* a = Player(Sine(440, 2));
    a->spatialBlend = 1;
    a->transform()->SetPosition({5, 0, 0}); // to the listener's right (+x is right)
    a->Play();
    RecordedMix right;
    Seconds(0.3f);
    // Channel 0 is left and 1 is right. This is read before the blend changes, since this capture
    // is still alive during the later frames.
    EXPECT_GT(right.ChannelRms(1), 2 * right.ChannelRms(0));
    a->spatialBlend = 0;
    RecordedMix centre;
    Seconds(0.3f);
    EXPECT_NEAR(centre.ChannelRms(1) / centre.ChannelRms(0), 1.0, 0.05);
}

TEST_F(AudioMix, TheSameFramesGiveTheSameSamples) {
    auto render = [&] {
        RecordedMix mix;
        // At pitch 1.3 the half-second clip ends after about 0.38 s, so each run covers
        // resampling, a one-shot and the clip's end.
        AudioSource* a = Player(Sine(440, 0.5f), false);
        a->pitch = 1.3f;
        a->Play();
        a->PlayOneShot(AudioClip::Load("Audio/Fx/Hit_0"), 0.7f);
        Seconds(0.6f);
        // The player is destroyed and six more frames run, so that nothing of the first run sounds
        // in the second.
        GameObject::Destroy(a->gameObject());
        Seconds(0.1f);
        return mix.samples;
    };
    const auto first = render();
    const auto second = render();
    // Two empty recordings would also compare equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(AudioMix, AMixNobodyHearsKeepsTimeAndACaptureHearsTheFullMixFromThere) {
    engine::AudioDevice* dev = engine::AudioDevice::IfOpen();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->mixRate(), engine::AudioDevice::kSilentRate);
    AudioSource* a = Player(Sine(440, 0.5f), false);
    a->Play();
    // Lasts 0.25 s, so it is still playing at the 0.2 s check and over at 0.3 s.
    a->PlayOneShot(Sine(660, 0.25f));
    Seconds(0.2f);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->oneShotsPlaying(), 1);
    Seconds(0.1f);
    EXPECT_EQ(a->oneShotsPlaying(), 0) << "the quarter-second one-shot is over";
    EXPECT_NEAR(a->time(), 0.3f, 0.01f);
    {
        // The capture's lifetime switches the rate: kRate while it exists, kSilentRate again after
        // the closing brace. The player's position has to survive both changes.
        RecordedMix mix;
        EXPECT_EQ(dev->mixRate(), engine::AudioDevice::kRate);
        Seconds(0.1f);
        // Two values per frame; a tolerance of 4 is two stereo frames of rounding.
        EXPECT_NEAR((double)mix.samples.size(), 0.1 * engine::AudioDevice::kRate * 2, 4) << "stereo at full rate";
        EXPECT_GT(mix.Rms(), 0.1) << "the clip goes on where it was";
        EXPECT_NEAR(a->time(), 0.4f, 0.01f);
    }
    EXPECT_EQ(dev->mixRate(), engine::AudioDevice::kSilentRate);
    // Brings the total to 0.55 s, just past the clip's 0.5 s.
    Seconds(0.15f);
    EXPECT_FALSE(a->isPlaying()) << "over after its half second";
}
