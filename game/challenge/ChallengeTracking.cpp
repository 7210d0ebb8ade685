// Per-frame measurement of the current challenge and the end-of-run fold.
#include "game/challenge/ChallengeController.h"

#include "engine/time/Time.h"
#include "game/utils/SavedKeys.h"

using Data = ChallengeCheckers::CheckerData;

namespace {
// A held slide counts again after this many seconds.
constexpr float kSlideRepeatSeconds = 0.6f;
} // namespace

void ChallengeController::UpdateChallange(Data& currentData, bool sessionInProgress) {
    UpdateChallange(currentData, sessionInProgress, engine::Time::deltaTime());
}

// The accumulators have to be filled before the tasks are checked, because CheckTask reads its
// numbers from them. currentData is emptied at the end so that a frame counts once; without a
// challenge it is left untouched.
void ChallengeController::UpdateChallange(Data& currentData, bool sessionInProgress, float deltaTime) {
    if (!challenge_) return;
    FillCheckerData(currentData, sessionInProgress, deltaTime);
    for (auto& task : challenge_->tasks)
        if (task) task->CheckTask(challengeData, subHelper);
    currentData = ChallengeCheckers::EmptyCheckerData;
}

void ChallengeController::_setToSubData(const Data& currentData, int value, const MainTask* task,
                                        SubTask::Type type) {
    // Conditions with a value count only when the frame's value equals theirs. A location
    // condition of value 2 in cell 1 receives the frame in accumulator 1 while d.location is 2, so
    // tasks with different locations stay apart.
    if (!task || !task->subTask || task->subTask->type != type || task->subTask->value != value) return;
    if (Data* acc = subHelper.At(type, task->cell)) acc->Add(currentData);
}

// Needs a current challenge, which UpdateChallange has checked. The cells are set first because
// _setToSubData uses them to pick the accumulator, and the counts are written into d before any
// Add so that totals and conditions see the same numbers.
void ChallengeController::FillCheckerData(Data& d, bool sessionInProgress, float deltaTime) {
    auto& tasks3 = challenge_->tasks;
    for (int i = 0; i < 3; ++i)
        if (tasks3[i]) tasks3[i]->cell = i;

    challengeData.tutorTask1 += d.tutorTask1;
    challengeData.tutorTask2 += d.tutorTask2;
    challengeData.tutorTask3 += d.tutorTask3;
    challengeData.animalForm = d.animalForm;

    if (sessionInProgress) {
        // Jumps count on the rising edge; a long jump is one jump.
        if (!isJumping && d.isJump) {
            // Holding isJump for many frames adds one jump; it must drop to false before the next
            // one counts.
            isJumping = true;
            d.jumps += 1;
        } else if (isJumping && !d.isJump) {
            isJumping = false;
        }
        // Slides count on the rising edge, and again every 0.6 s while held.
        if (isSliding) slideTime += deltaTime;
        // With short frames, a slide held for 1.5 s counts three times: at the start, just after
        // 0.6 s, and again about 0.6 s later. Letting go ends the wait, so a new slide counts at
        // once.
        bool mayCount = !isSliding || slideTime > kSlideRepeatSeconds;
        if (mayCount && d.isSlide) {
            slideTime = 0;
            isSliding = true;
            d.slides += 1;
        } else if (!d.isSlide) {
            isSliding = false;
        }
        // Time runs only during a session and at a location above 0.
        if (d.location > 0) d.spendTime += deltaTime;
    }

    // Has to come before the Add calls below, or the value would miss both the totals and the
    // conditions.
    if (d.isDead) d.soulWhileDead = d.collectSouls;

    challengeData.Add(d);

    // These conditions have no value to compare, so all tasks share the accumulator at position 0.
    auto add = [&](SubTask::Type type) {
        if (Data* acc = subHelper.At(type, 0)) acc->Add(d);
    };
    if (d.isRun) add(SubTask::TYPE_SUB_RUN);
    if (d.isJump) add(SubTask::TYPE_SUB_JUMP);
    if (d.isSlide) add(SubTask::TYPE_SUB_SLIDE);
    if (d.isTurn) add(SubTask::TYPE_SUB_TURN);
    if (d.animalForm >= 0) {
        // Any beast form has no value to tell the positions apart, so every position counts it: the
        // keep-the-beast-form task then counts wherever it sits in its challenge.
        for (auto& acc : subHelper.subData[SubTask::TYPE_SUB_ANY_ANIM_FORM])
            acc.Add(d);
        for (auto& t : tasks3)
            _setToSubData(d, d.animalForm, t.get(), SubTask::TYPE_SUB_ANIM_FORM);
    }
    if (d.characterType >= 0)
        for (auto& t : tasks3)
            _setToSubData(d, d.characterType, t.get(), SubTask::TYPE_SUB_WHILE_CHARACTER);
    if (d.location >= 0)
        for (auto& t : tasks3)
            _setToSubData(d, d.location, t.get(), SubTask::TYPE_SUB_WHYLE_LOCATION);
    // An active shield also feeds the run-without-limit condition, but not the other way round.
    if (d.isRunNoLimit || d.isShild) add(SubTask::TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT);
    if (d.isMagnet) add(SubTask::TYPE_SUB_WHILE_GEM_MAGNET);
    if (d.isShild) add(SubTask::TYPE_SUB_WHILE_GEM_SHILD);
    if (d.isMonsterBehinde) add(SubTask::TYPE_SUB_WHILE_MONSTER);
    if (d.runningSide != 0)
        for (auto& t : tasks3)
            _setToSubData(d, d.runningSide, t.get(), SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE);
}

void ChallengeController::UpdateAndClearData(int diff) {
    // Runs first, while challenge_ is still that of the finished run; RestartData clears the run
    // data and may put a new challenge in its place.
    if (challenge_) challenge_->UpdateTmpData();
    RestartData(diff);
}

void ChallengeController::RestartData(int difficulty) {
    challengeData = ChallengeCheckers::EmptyCheckerData;
    subHelper.Clear();
    BuildNextChallenge(difficulty);
    // BuildNextChallenge stores only when it replaces the challenge, so this write is what keeps
    // the progress of one that goes on.
    Serrialize();
}

void ChallengeController::ClearTmpData() {
    if (challenge_) challenge_->ClearTmpData();
    SavedKeys::Write(SavedKeys::GemBoosterPOPAfter, 0);
}
