/*
 * Builds the three-task objective set of one difficulty and works out how large each task's target
 * is. The constructor with tasks puts each one in its cell and passes it to MakeTaskLimmit, which
 * resets progress, scales the growth curve by the task's factors and sends the result through
 * RoundLimmit. The temporary-data methods then pass each call on to the tasks present, since a
 * cell may be null.
 */
#include "game/challenge/Challenge.h"

#include "engine/math/Random.h"

#include <cmath>

Challenge::Challenge(int difficulty_, std::vector<RewardInfo> rewards_)
    : rewards(std::move(rewards_)), difficulty(difficulty_) {}

Challenge::Challenge(int difficulty_, std::shared_ptr<MainTask> task1, std::shared_ptr<MainTask> task2,
                     std::shared_ptr<MainTask> task3, std::vector<RewardInfo> rewards_)
    : tasks{std::move(task1), std::move(task2), std::move(task3)}, rewards(std::move(rewards_)),
      difficulty(difficulty_) {
    for (int i = 0; i < 3; ++i) {
        MainTask* t = tasks[i].get();
        if (!t) continue;
        // This has to come before MakeTaskLimmit, which reads isPerSession to decide whether the
        // limit is multiplied by GLOBAL_TASK_FACTOR.
        if (t->isAlwaysTotal) t->isPerSession = false;
        t->cell = i;
        MakeTaskLimmit(*t);
    }
}

float Challenge::RoundLimmit(float value) {
    double b = value;
    if (b <= 1) return 1;
    if (b <= 50) return static_cast<float>(b);
    // With step 10, 125 is 12.5 steps and becomes 120, while 135 is 13.5 steps and becomes 140.
    double step = b <= 100      ? 5
                  : b <= 500    ? 10
                  : b <= 2000   ? 50
                  : b <= 5000   ? 100
                  : b <= 15000  ? 500
                  : b <= 150000 ? 1000
                                : 10000;
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(b / step) * step);
}

void Challenge::MakeTaskLimmit(MainTask& task) const {
    // A set flag protects an existing limit for one call: progress is reset, the flag is cleared
    // and the limit stays. The next call computes a new limit.
    bool wasBuilt = task.isLimmitBuilded;
    task.counter = 0;
    task.globTmpCounter = 0;
    task.isCompleted = false;
    task.isLimmitBuilded = false;
    if (wasBuilt) return;

    const int d = difficulty;
    float s = task.subTask ? task.subTask->difficulty * task.subTaskFactor : 1.0f;
    float g = task.isPerSession ? 1.0f : GLOBAL_TASK_FACTOR;
    float b;
    float lastTime = task.growCurve.LastKeyTime();
    if (static_cast<int>(lastTime * 100) < d) {
        // Beyond the curve the limit keeps growing slowly, and past 115 it wanders within a band.
        int dd = d > 115 ? engine::Random::Range(100, 130) : d;
        b = task.growCurve.Evaluate(100) * s * g * task.limmitFactor * ((dd - 100) * 0.005f + 1);
        b *= engine::Random::Range(0.97f, 1.03f);
    } else {
        b = s * g * task.limmitFactor * task.growCurve.Evaluate(d / LVL_TO_GROWFACTOR);
    }
    if (task.isGrowByMultiplier) {
        // The addend rises in bands, so difficulty 9 multiplies by 19, 10 by 25 and 20 by 40.
        int m = d < 10 ? 10 : d < 20 ? 15 : 20;
        b *= static_cast<float>(d + m);
    }
    b = RoundLimmit(b);
    if (!(b > 1)) b = 1; // also catches a NaN from a broken curve
    // Values up to 50 leave RoundLimmit with their fraction, so 37.8 becomes 37 here.
    task.limmit = std::trunc(b);
}

void Challenge::UpdateTmpData() {
    for (auto& t : tasks)
        if (t) t->UpdateTmpData();
}

void Challenge::ClearTmpData() {
    for (auto& t : tasks)
        if (t) t->ClearTmpData();
}
