#pragma once
// One task of a challenge (an objective on screen): what it counts, under which condition, its target
// and its progress.
#include "game/challenge/ChallengeCheckers.h"
#include "game/challenge/ChallengeCurve.h"
#include "game/challenge/SubTask.h"

#include <memory>
#include <string>
#include <vector>

class MainTask {
  public:
    enum Type {
        TASK_SCORE = 0,
        TASK_DISTANCE = 1,
        TASK_SOUL = 2,
        TASK_PICK_UP = 3,
        TASK_SPEND_SOUL = 4,
        TASK_SHARDS = 5,
        TASK_TUTOR1 = 6,
        TASK_TUTOR2 = 7,
        TASK_TUTOR3 = 8,
        TASK_WHILE_TIME = 9,
        TASK_JUMP = 10,
        TASK_SLIDE = 11,
        TASK_GEMS_USE = 12,
        TASK_SOUL_WHILE_FALL = 13,
    };

    using CheckFn = bool (*)(float count, float limmit, ChallengeCheckers::CompareType compareType,
                             bool isPerSession);
    // Reads the task's measurement from the run record, or from the condition's accumulator when the
    // task has a condition.
    using GetFn = float (*)(const MainTask& mainTask, const ChallengeCheckers::CheckerData& chechingData,
                            const SubTask* subTask, const ChallengeCheckers::SubHelper& subHelper);

    using List = std::vector<std::shared_ptr<MainTask>>;

    // A task outside any catalogue (index -1).
    MainTask(std::string tname, std::string message, float limitFactor, ChallengeCurve growCurve,
             float chance, ChallengeCheckers::CompareType compareType, Type type,
             std::vector<SubTask::Type> ignoredSubTask);
    // The copy of the generator: definition, limit, condition and stored progress; `counter` starts at
    // 0 and completion unlatched.
    MainTask(const MainTask& other);
    MainTask& operator=(const MainTask&) = delete;
    virtual ~MainTask() = default;

    // Builds a task of kind T, appends it to the catalogue and gives it its position as index.
    template <class T = MainTask, class... Args>
    static std::shared_ptr<T> Create(List* listToFill, Args&&... args) {
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        if (listToFill) {
            made->index_ = static_cast<int>(listToFill->size());
            listToFill->push_back(made);
        }
        return made;
    }
    // A copy of the same kind (see the copy constructor).
    virtual std::shared_ptr<MainTask> Clone() const;

    virtual bool IsGemsTask() const;

    // Advances `counter` from the run's measurements and returns whether the target is met. It never
    // latches completion.
    bool CheckTask(const ChallengeCheckers::CheckerData& runData,
                   const ChallengeCheckers::SubHelper& subHelper);
    // Latches completion from `counter`; 1 when complete, else the fraction done.
    float GetTaskProgress();

    virtual std::string GetMessage() const;
    virtual std::string GetMainMessageOnly() const;

    void ClearTmpData();
    void UpdateTmpData() { globTmpCounter = counter; }
    int GetLocation() const;

    int index() const { return index_; }

    static float GetScore(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                          const ChallengeCheckers::SubHelper&);
    static float GetDistance(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                             const ChallengeCheckers::SubHelper&);
    static float GetCollectSouls(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                                 const ChallengeCheckers::SubHelper&);
    static float GetCollectPickUps(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                                   const ChallengeCheckers::SubHelper&);
    static float GetSpendSouls(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                               const ChallengeCheckers::SubHelper&);
    static float GetGatherShards(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                                 const ChallengeCheckers::SubHelper&);
    static float GetTutorTask1(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                               const ChallengeCheckers::SubHelper&);
    static float GetTutorTask2(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                               const ChallengeCheckers::SubHelper&);
    static float GetTutorTask3(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                               const ChallengeCheckers::SubHelper&);
    static float GetTimeSpend(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                              const ChallengeCheckers::SubHelper&);
    static float GetJumps(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                          const ChallengeCheckers::SubHelper&);
    static float GetSlides(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                           const ChallengeCheckers::SubHelper&);
    static float GetGemsUsed(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                             const ChallengeCheckers::SubHelper&);
    static float GetSoulWhileDead(const MainTask&, const ChallengeCheckers::CheckerData&, const SubTask*,
                                  const ChallengeCheckers::SubHelper&);
    // The reader of a task type.
    static GetFn ReaderFor(Type type);

    // Definition
    std::string tname;
    std::string message;
    std::string shortMessage; // empty: the full message serves as the short one
    ChallengeCurve growCurve;
    float chance;
    float limmitFactor;
    std::vector<SubTask::Type> ignoredSubTask;
    ChallengeCheckers::CompareType compareType;
    Type type;
    CheckFn checkDelegate;
    GetFn getDelegate;
    bool isAlwaysTotal = false;
    float subTaskFactor = 1;
    bool isGrowByMultiplier = false;

    // Run state
    float counter = 0;
    float limmit = 0;
    SubTask* subTask = nullptr; // a catalogue condition, not owned
    bool isPerSession = false;
    int cell = 0;
    float globTmpCounter = 0;
    bool isCompleted = false;
    bool isLimmitBuilded = false;

  private:
    int index_ = -1;
};

// The "boost your beast with gems" task.
class MainTaskGemsUsed : public MainTask {
  public:
    using MainTask::MainTask;
    MainTaskGemsUsed(const MainTaskGemsUsed& other) = default;
    std::shared_ptr<MainTask> Clone() const override;
    bool IsGemsTask() const override { return true; }
};
