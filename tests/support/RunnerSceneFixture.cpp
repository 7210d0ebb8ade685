/*
 * Builds a whole run scene for a test and starts a run in it. SetUp clears game state, log and
 * input and fixes the frame time; the test then calls Build and, if it needs a moving runner,
 * StartRun, which works on the objects Build left in `run`. TearDown clears the shared state again
 * for the next test.
 */
#include "tests/support/RunnerSceneFixture.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Input.h"
#include "engine/time/Time.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_GeneratorSc.h"

void RunnerSceneFixture::SetUp() {
    ResetGameState();
    engine::Log::Clear();
    engine::Log::SetEcho(false);
    engine.SetFixedFrameTime(1.0 / 60.0);
    ResetGameState();
    engine::Input::state() = engine::InputState();
}

void RunnerSceneFixture::TearDown() {
    ResetGameState();
    engine::Input::state() = engine::InputState();
    engine::Log::SetEcho(true);
}

void RunnerSceneFixture::Build(uint32_t seed, bool keyboard, bool inputUpdate) {
    // Seeded before the scene is built, so random draws during the build repeat too.
    engine::Random::InitState((int)seed);
    run = RunScene::Build(engine.scene(), keyboard);
    // A failed assertion returns from Build only; the calling test goes on unless it checks for
    // the failure.
    ASSERT_TRUE(run.ok);
    // What the program's input layer does each frame.
    if (inputUpdate)
        engine.scene().AddFrameHook(engine::FrameHook::Input,
                                    [] { engine::Input::state().Update(engine::Time::deltaTime()); });
    Frames(1);
}

void RunnerSceneFixture::StartRun() {
    run.stats->ClearSessionStats();
    run.gen->ActivateGen();
    GameInfo::SessionInProgress = true;
    run.runner->StartRoutine(run.runner->ActivateSession());
    run.camera->PivotSwitch_Run();
    Frames(2);
}
