/*
 * Lets the bot play whole runs in a built scene and judges them by their reports. The replay tests
 * record a run's input events and the random state it started from, then feed both to a session
 * that has no bot and compare hashes, so a result depends on the start being repeated exactly.
 * Those tests build their own engines instead of using the fixture, which is why they reset the
 * game state and the log echo themselves.
 */
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "game/bot/RunSession.h"
#include "game/bot/RunnerBot.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/death/TriggerType.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "tests/support/RunnerSceneFixture.h"

#include <set>

namespace {

class BotRunTest : public RunnerSceneFixture {};

TEST_F(BotRunTest, PerfectBotRunsThroughCornersAndZonesWithoutLeavingTheTrack) {
    Build(7);
    RunnerBot bot({1.0f, false, 7});
    RunSession session(engine, run, &bot);
    // 3600 frames, a minute at 60 a second. Running into this cap is the good outcome: a death
    // would end the run earlier under another name.
    session.SetMaxFrames(60 * 60);
    const RunReport r = session.PlayRun();
    EXPECT_EQ(r.end, "TimeLimit");
    EXPECT_GT(r.distance, 500.0f);
    EXPECT_GT(r.cornersLeft + r.cornersRight + r.forks, 5);
    EXPECT_GT(r.tiles, 40);
    ASSERT_FALSE(r.zones.empty());
    EXPECT_EQ(r.zones.front(), 1);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(BotRunTest, KeyboardBotTakesCornersToo) {
    Build(3, true);
    RunnerBot bot({1.0f, true, 3});
    RunSession session(engine, run, &bot);
    session.SetMaxFrames(30 * 60);
    const RunReport r = session.PlayRun();
    EXPECT_EQ(r.end, "TimeLimit");
    EXPECT_GT(r.cornersLeft + r.cornersRight + r.forks, 2);
}

// Plays `runs` bot runs from the seed, recording; returns the reports.
std::vector<RunReport> Record(engine::Engine& engine, RunScene& scene, int runs, float skill) {
    RunnerBot bot({skill, false, 11});
    RunSession session(engine, scene, &bot);
    session.SetMaxFrames(40 * 60);
    session.SetRecording(true);
    std::vector<RunReport> out;
    for (int i = 0; i < runs; ++i)
        out.push_back(session.PlayRun());
    return out;
}

TEST(BotReplayTest, ReplayOfRecordedRunsReproducesTheirFinalState) {
    engine::Log::SetEcho(false);
    std::vector<RunReport> recorded;
    {
        // The recording engine lives in a block of its own, so it is gone before the second one is
        // built and only the reports outlast it.
        ResetGameState();
        engine::Engine e;
        e.SetFixedFrameTime(1.0 / 60.0);
        engine::Random::InitState(11);
        RunScene scene = RunScene::Build(e.scene());
        e.RunFrame();
        recorded = Record(e, scene, 3, 0.9f);
    }
    ResetGameState();
    engine::Engine e;
    e.SetFixedFrameTime(1.0 / 60.0);
    // Same order as in the recording: seed, scene, one frame. A different order could leave the
    // first run with another scene or clock.
    engine::Random::InitState(11);
    RunScene scene = RunScene::Build(e.scene());
    e.RunFrame();
    // With no bot, the input comes from the recorded events alone.
    RunSession session(e, scene, nullptr);
    session.SetMaxFrames(40 * 60);
    std::set<uint64_t> hashes;
    // Runs replay in their order (the clock and the pool carry over from run to run); the random
    // state each began with is part of the recording.
    for (const RunReport& want : recorded) {
        const RunReport got = session.PlayRun(&want.events, &want.randomStart);
        EXPECT_EQ(got.hash, want.hash) << "run " << want.run;
        EXPECT_EQ(got.frames, want.frames);
        EXPECT_EQ(got.end, want.end);
        EXPECT_EQ(got.tiles, want.tiles);
        hashes.insert(got.hash);
    }
    EXPECT_EQ(hashes.size(), recorded.size()); // different runs end differently
    ResetGameState();
    engine::Log::SetEcho(true);
}

TEST(BotReplayTest, ReplayWithoutTheTurnsEndsDifferently) {
    engine::Log::SetEcho(false);
    ResetGameState();
    engine::Engine e;
    e.SetFixedFrameTime(1.0 / 60.0);
    engine::Random::InitState(5);
    RunScene scene = RunScene::Build(e.scene());
    e.RunFrame();
    RunnerBot bot({1.0f, false, 5});
    RunSession session(e, scene, &bot);
    session.SetMaxFrames(20 * 60);
    session.SetRecording(true);
    RunReport full = session.PlayRun();
    // The shorter run below means something only if the full one lasted to the cap.
    ASSERT_EQ(full.end, "TimeLimit") << full.ToJson().dump();
    // Without its swipes the same start runs into the first corner's dead end.
    std::vector<InputEvent> tiltOnly;
    for (const InputEvent& ev : full.events)
        if (ev.kind == InputEvent::Accel) tiltOnly.push_back(ev);
    RunSession replay(e, scene, nullptr);
    replay.SetMaxFrames(20 * 60);
    // Same engine and same random state as the full run, so the missing swipes are the difference
    // under test.
    const RunReport cut = replay.PlayRun(&tiltOnly, &full.randomStart);
    EXPECT_NE(cut.end, "TimeLimit");
    EXPECT_LT(cut.frames, full.frames);
    EXPECT_NE(cut.hash, full.hash);
    ResetGameState();
    engine::Log::SetEcho(true);
}

} // namespace

namespace {

class BotSoakTest : public RunnerSceneFixture {};

TEST_F(BotSoakTest, TwentyRunsEndCleanlyAndFallOnlyAtGaps) {
    // One scene serves all twenty runs, so faults that build up from run to run have a chance to
    // show.
    Build(21);
    RunnerBot bot({0.95f, false, 21});
    RunSession session(engine, run, &bot);
    session.SetMaxFrames(60 * 60);
    std::set<int> zones;
    int obstacleEnds = 0;
    for (int i = 0; i < 20; ++i) {
        const RunReport r = session.PlayRun();
        SCOPED_TRACE(r.ToJson().dump());
        // A run ends at the time limit or by a death of a known type (obstacles kill too).
        EXPECT_TRUE(r.end == "TimeLimit" || TriggerTypeFromName(r.end).has_value()) << r.end;
        EXPECT_FALSE(r.fellOffTrack) << "the body left the track away from a gap";
        EXPECT_GT(r.frames, 60);
        zones.insert(r.zones.begin(), r.zones.end());
        // r.end holds a single name, so a run adds at most one here.
        for (const char* type : {"Crush", "HardCrush", "Slide", "SlideThrow"})
            if (r.end == type) ++obstacleEnds;
    }
    EXPECT_GT(obstacleEnds, 0) << "the obstacles on the tiles never killed a runner that missed them";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
    EXPECT_TRUE(zones.count(1));
}

} // namespace
