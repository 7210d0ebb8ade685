#pragma once
// A challenge: the three tasks that are the objectives of one player level, and that level's rewards.
#include "game/challenge/MainTask.h"
#include "game/challenge/RewardInfo.h"

#include <array>
#include <memory>
#include <vector>

class Challenge {
  public:
    static constexpr float GLOBAL_TASK_FACTOR = 3.0f;
    static constexpr float LVL_TO_GROWFACTOR = 100.0f;

    // A challenge without tasks (a level known only for its rewards, or one being restored).
    Challenge(int difficulty, std::vector<RewardInfo> rewards);
    // Takes the tasks, places them in their cells and computes each limit that was not set by hand.
    Challenge(int difficulty, std::shared_ptr<MainTask> task1, std::shared_ptr<MainTask> task2,
              std::shared_ptr<MainTask> task3, std::vector<RewardInfo> rewards);

    const std::shared_ptr<MainTask>& task1() const { return tasks[0]; }
    const std::shared_ptr<MainTask>& task2() const { return tasks[1]; }
    const std::shared_ptr<MainTask>& task3() const { return tasks[2]; }

    void MakeTaskLimmit(MainTask& task) const;
    // Each task's stored progress = its counter (end of a run).
    void UpdateTmpData();
    // Progress and completion of every task back to nothing (a new level).
    void ClearTmpData();
    bool HasTasks() const { return tasks[0] || tasks[1] || tasks[2]; }

    // The limit after the display rounding: whole steps that grow with the size, ties to the even step.
    static float RoundLimmit(float b);

    std::array<std::shared_ptr<MainTask>, 3> tasks;
    std::vector<RewardInfo> rewards;
    int difficulty;
    std::array<int, 3> isSkiped{0, 0, 0};
};
