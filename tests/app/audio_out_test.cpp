// veldaro --headless ... --audio-out FILE.wav: what the bot's runs sound like, measured on the
// written mix at the moments the summary reports (read from the game's state, not from the sound
// calls): music under everything, and the jumps, souls, pick-ups and deaths above it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/ProgramRun.h"

namespace fs = std::filesystem;

namespace {

struct Mix {
    int rate = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples; // interleaved
    double seconds() const { return rate && channels ? (double)samples.size() / channels / rate : 0; }
    // RMS of [from, from + length) seconds, both channels.
    double Rms(double from, double length) const {
        const std::size_t a = (std::size_t)std::max(0.0, from * rate) * (std::size_t)channels;
        const std::size_t b =
            std::min(samples.size(), (std::size_t)((from + length) * rate) * (std::size_t)channels);
        if (b <= a) return 0;
        double s = 0;
        for (std::size_t i = a; i < b; ++i)
            s += (double)samples[i] * samples[i];
        return std::sqrt(s / (double)(b - a)) / 32768.0;
    }
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Mix ReadWav(const fs::path& p) {
    const std::string b = ReadAll(p);
    Mix m;
    auto u16 = [&](std::size_t at) { return (int)(unsigned char)b[at] | (int)(unsigned char)b[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return (std::uint32_t)u16(at) | (std::uint32_t)u16(at + 2) << 16; };
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") || b.compare(36, 4, "data"))
        return m;
    m.channels = u16(22);
    m.rate = (int)u32(24);
    m.bits = u16(34);
    const std::size_t bytes = std::min<std::size_t>(u32(40), b.size() - 44);
    m.samples.resize(bytes / 2);
    std::memcpy(m.samples.data(), b.data() + 44, m.samples.size() * 2);
    return m;
}

fs::path Dir(const char* name) {
    const fs::path d = fs::path(VELDARO_BINARY_DIR) / "test-data" / name;
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

} // namespace

TEST(AudioOut, BotRunsHaveMusicThroughoutAndEffectsAboveItWhereThingsHappen) {
    const fs::path dir = Dir("audio-out");
    const fs::path wav = dir / "run.wav";
    // After the tutorial: its messages pause the game, and a paused game holds every sound. Without
    // ads: their screens would only shift the runs this test listens to.
    const ProgramRun r = RunHeadlessProgram(
        "--autorun --bot --runs 3 --seed 7 --ads-fill 0,0 --save-preset tutorial-done --data-dir " +
        (dir / "save").string() + " --audio-out " + wav.string());
    ASSERT_EQ(r.code, 0);
    ASSERT_TRUE(r.summary.is_object());
    EXPECT_EQ(r.summary["runs"], 3);
    EXPECT_EQ(r.summary["errors"], 0) << "every clip loads";
    const Mix mix = ReadWav(wav);
    ASSERT_EQ(mix.channels, 2);
    ASSERT_EQ(mix.rate, 44100);
    ASSERT_EQ(mix.bits, 16);
    EXPECT_NEAR(mix.seconds(), r.summary["frames"].get<double>() / 60, 0.05)
        << "the whole game, frame by frame";
    EXPECT_NEAR(r.summary["audioOut"]["seconds"].get<double>(), mix.seconds(), 1e-6);
    EXPECT_LT(r.summary["audioOut"]["peak"].get<double>(), 1.0) << "nothing clips";

    // Music under everything: no half second of the game (menu, run starts, runs, run ends) is
    // silent, except while the game stands still (a pause holds every sound).
    const nlohmann::json& held = r.summary["audioMoments"]["held"];
    auto standsStill = [&](double from, double to) {
        for (const auto& h : held)
            if (h[0].get<double>() < to && h[1].get<double>() + 0.1 > from) return true;
        return false;
    };
    for (double t = 0; t + 0.5 <= mix.seconds(); t += 0.5) {
        if (standsStill(t, t + 0.5)) continue;
        ASSERT_GT(mix.Rms(t, 0.5), 0.003) << "silence at " << t << " s; held " << held.dump();
    }

    // The bed: the median tenth of a second.
    std::vector<double> windows;
    for (double t = 0; t + 0.1 <= mix.seconds(); t += 0.1)
        windows.push_back(mix.Rms(t, 0.1));
    std::nth_element(windows.begin(), windows.begin() + (long)windows.size() / 2, windows.end());
    const double bed = windows[windows.size() / 2];
    EXPECT_GT(bed, 0.005);

    const nlohmann::json& moments = r.summary["audioMoments"];
    EXPECT_EQ(moments["deaths"].size(), 3u) << "each run ends in a death";
    EXPECT_GE(moments["jumps"].size(), 10u);
    EXPECT_GE(moments["souls"].size(), 10u);
    for (const char* kind : {"jumps", "souls", "pickUps", "deaths"})
        for (double at : moments[kind]) {
            double loudest = 0;
            for (double t = at; t < at + 0.4; t += 0.05)
                loudest = std::max(loudest, mix.Rms(t, 0.1));
            EXPECT_GT(loudest, 1.6 * bed) << kind << " at " << at << " s does not stand out";
        }
}

TEST(AudioOut, TheSameRunWritesTheSameFileAndAnUnwritableFileStopsTheProgram) {
    const fs::path dir = Dir("audio-out-twice");
    std::string files[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path wav = dir / ("run" + std::to_string(i) + ".wav");
        const ProgramRun r = RunHeadlessProgram("--autorun --bot --runs 1 --seed 9 --data-dir " +
                                                (dir / ("save" + std::to_string(i))).string() +
                                                " --audio-out " + wav.string());
        ASSERT_EQ(r.code, 0);
        files[i] = ReadAll(wav);
    }
    ASSERT_GT(files[0].size(), 44u * 1000);
    EXPECT_TRUE(files[0] == files[1]) << "deterministic mix";

    const ProgramRun bad =
        RunHeadlessProgram("--frames 10 --audio-out " + (dir / "no/such/folder/x.wav").string());
    EXPECT_EQ(bad.code, 2);
}
