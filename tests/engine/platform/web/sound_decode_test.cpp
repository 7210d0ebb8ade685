// The web build's sound reader must give the same samples as libsndfile on the desktop, on every
// clip the game ships, and refuse damaged files with a reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/platform/web/SoundDecode.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::int16_t> ToShorts(const std::vector<float>& v) {
    std::vector<std::int16_t> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = (std::int16_t)std::clamp(std::lrint(v[i] * 32768.0f), -32768L, 32767L);
    return out;
}

TEST(SoundDecode, GivesLibsndfilesSamplesForEveryShippedClip) {
    int wavs = 0, oggs = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(VELDARO_SOURCE_DIR) / "content/Audio")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        const std::string bytes = ReadAll(entry.path());
        std::string error;
        auto reference = engine::AudioClip::Decode(entry.path().string(), bytes, error);
        ASSERT_TRUE(reference) << entry.path() << ": " << error;
        engine::web::DecodedSound sound;
        ASSERT_TRUE(engine::web::DecodeSound(bytes, sound, error)) << entry.path() << ": " << error;
        EXPECT_EQ(sound.channels, reference->channels()) << entry.path();
        EXPECT_EQ(sound.frequency, reference->frequency()) << entry.path();
        const std::vector<std::int16_t> mine = ToShorts(sound.samples);
        const std::vector<std::int16_t>& theirs = reference->data();
        // WAV samples have to match exactly, with no tolerance.
        if (ext == ".wav") {
            ++wavs;
            EXPECT_EQ(mine, theirs) << entry.path();
            continue;
        }
        // Two Vorbis decoders agree to rounding, not bit for bit.
        ++oggs;
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(mine.size(), theirs.size()) << entry.path();
        // The largest difference is collected first, so a bad clip gives one message instead of
        // one per sample. The limit of 8 is in 16-bit steps.
        int worst = 0;
        for (std::size_t i = 0; i < mine.size(); ++i)
            worst = std::max(worst, std::abs(int(mine[i]) - int(theirs[i])));
        EXPECT_LE(worst, 8) << entry.path();
    }
    // Without these counts the test would pass if the folder held no clips.
    EXPECT_GT(wavs, 0);
    EXPECT_GT(oggs, 0);
}

// A 16-bit mono WAV of `frames` samples whose header promises `declared` of them.
std::string Wav(int frames, int declared, int format = 1, int bits = 16) {
    // Both helpers write the low byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56.
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s += char((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s += char(v & 0xFF);
        s += char(v >> 8);
    };
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so it is 36 bytes of header plus 2 per
    // declared sample. It follows the declared count, not the written one: Wav(10, 100) promises
    // 200 bytes of data and holds 20.
    u32(s, 36 + declared * 2);
    s += "WAVEfmt ";
    u32(s, 16);
    u16(s, (std::uint16_t)format);
    u16(s, 1);
    u32(s, 22050);
    u32(s, 22050 * 2);
    u16(s, 2);
    u16(s, (std::uint16_t)bits);
    s += "data";
    u32(s, (std::uint32_t)declared * 2);
    // The samples rise by 100 each, so any one can be predicted from its index: sample 3 is 300.
    for (int i = 0; i < frames; ++i)
        u16(s, (std::uint16_t)(i * 100));
    return s;
}

TEST(SoundDecode, RefusesDamagedFilesWithAReason) {
    const std::string ogg = ReadAll(fs::path(VELDARO_SOURCE_DIR) / "content/Audio/Music/MenuLoop.ogg");
    // Each reason is a piece of the expected message, not all of it. The WAV without data is cut
    // at byte 36, just before its data chunk begins.
    const struct {
        const char* what;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "not a sound file"},
        {"text", "hello, not a sound", "not a sound file"},
        {"WAV cut short", Wav(10, 100), "cut short"},
        {"WAV without data", Wav(0, 0).substr(0, 36), "damaged"},
        {"WAV of an unplayed kind", Wav(10, 10, 2, 4), "not played"},
        {"WAV with no samples", Wav(0, 0), "no samples"},
        {"Ogg cut short", ogg.substr(0, ogg.size() / 2), "cut short"},
        {"Ogg header only", ogg.substr(0, 64), "damaged"},
    };
    for (const auto& c : cases) {
        engine::web::DecodedSound sound;
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(engine::web::DecodeSound(c.bytes, sound, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    // An intact file from the same builder must still be read, which shows that the refusals above
    // come from the damage and not from the builder.
    engine::web::DecodedSound sound;
    std::string error;
    ASSERT_TRUE(engine::web::DecodeSound(Wav(10, 10), sound, error)) << error;
    EXPECT_EQ(sound.samples.size(), 10u);
    EXPECT_FLOAT_EQ(sound.samples[3], 300 / 32768.0f);
}

} // namespace
