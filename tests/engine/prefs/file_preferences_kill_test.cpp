// A writer killed at random moments while saving must leave a file that is one complete saved state.
#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "tests/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::FilePreferences;
using engine::PreferenceMap;

namespace {

// The smallest number of index values per state; State adds 0 to 300 more, depending on k.
constexpr int kKeys = 800;

// The complete contents of saved state `k`. Its size varies with k so torn writes would show.
PreferenceMap State(int32_t k) {
    // Each index adds an int, a float and a string, plus one "state" entry. State 1 has 800 + 50 =
    // 850 indexes, so 3 * 850 + 1 = 2551 entries.
    PreferenceMap m;
    m["state"] = k;
    for (int j = 0; j < kKeys + (k % 7) * 50; ++j) {
        std::string n = std::to_string(j);
        m["i" + n] = k * 7919 + j;
        m["f" + n] = static_cast<float>(k) + j * 0.25f;
        // Repeats a lone high surrogate 0 to 8 times; the unit pushed next keeps the string from
        // being empty. For k = 1 and j = 3 that is four times 0xD801, then 0x0003.
        std::u16string s(static_cast<std::size_t>((k + j) % 9), static_cast<char16_t>(0xD800 + k % 512));
        s.push_back(static_cast<char16_t>(j));
        m["s" + n] = s;
    }
    return m;
}

[[noreturn]] void WriteForever(const std::filesystem::path& dir) {
    engine::Log::SetEcho(false);
    FilePreferences prefs(dir);
    // Continues from the state on disk, so each new writer carries on where the killed one got to
    // and the numbers keep rising.
    for (int32_t k = prefs.GetInt("state") + 1;; ++k) {
        // States can shrink: k = 6 has 1100 indexes and k = 7 only 800. Without this, leftover
        // keys would make a complete save look wrong.
        prefs.DeleteAll();
        for (const auto& [key, value] : State(k)) {
            if (auto* i = std::get_if<int32_t>(&value))
                prefs.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                prefs.SetFloat(key, *f);
            else
                prefs.SetString(key, std::get<std::u16string>(value));
        }
        // Leaves the forked child at once, without running the exit handlers it inherited from the
        // test process. The parent sees a normal exit instead of a signal and fails the test.
        if (!prefs.Save()) ::_exit(3);
    }
}

TEST(FilePreferencesKill, KilledWriterLeavesOneCompleteState) {
    TempFolder dir;
    {
        FilePreferences first(dir.path());
        // Gives the first kill a complete file to fall back on. This file holds only "state",
        // which is why state 0 is not compared with State(0) below.
        first.SetInt("state", 0);
        ASSERT_TRUE(first.Save());
    }
    // Kill moments spread over about three writer steps (start-up, filling, saving), however fast
    // this build is.
    const auto t0 = std::chrono::steady_clock::now();
    {
        TempFolder probe;
        FilePreferences timing(probe.path());
        for (const auto& [key, value] : State(1))
            timing.SetString(key, u"x");
        ASSERT_TRUE(timing.Save());
    }
    const auto step =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
    std::mt19937 rng(12345);
    // The floor of 2000 microseconds keeps the range at 6 ms or more; a measured step of 5000
    // gives delays from 0 to 15 ms.
    std::uniform_int_distribution<long> delayUs(0, 3 * std::max<long>(step.count(), 2000));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int kills = 0, midFlush = 0, lastState = 0;
    while (kills < 60 && std::chrono::steady_clock::now() < deadline) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteForever(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child to be gone means no writer is at work while the folder is checked.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ++kills;
        if (std::filesystem::exists(dir.path() / "prefs.json.tmp")) ++midFlush;

        FilePreferences after(dir.path());
        ASSERT_FALSE(after.HoldsDamagedFile()) << "after kill " << kills;
        int32_t k = after.GetInt("state", -1);
        // Equal is fine, as the writer may die before finishing a save. The -1 given for a missing
        // state fails here too, because lastState is never below 0.
        ASSERT_GE(k, lastState) << "a completed save was lost";
        if (k > 0) {
            ASSERT_TRUE(after.Values() == State(k)) << "state " << k << " is incomplete";
        }
        lastState = k;
    }
    // However slow this machine, a writer left alone long enough completes saves.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(dir.path());
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int32_t progressed = lastState;
    while (progressed <= lastState && std::chrono::steady_clock::now() < patience) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A store reads its file when it is built, so each poll needs a new one. A missing state
        // gives -1, which keeps the loop waiting.
        progressed = FilePreferences(dir.path()).GetInt("state", -1);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_GT(progressed, lastState) << "the writer never completed a save";
    RecordProperty("kills", kills);
    RecordProperty("killedMidFlush", midFlush);
    std::printf("%d kills, %d of them mid-flush, last complete state %d\n", kills, midFlush, lastState);
}

} // namespace
