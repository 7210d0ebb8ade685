#pragma once
// The challenge controller: the catalogue of task kinds and conditions, the challenge of every
// difficulty (predefined or generated), the per-frame measurement of the current challenge, and its
// store. The challenge of difficulty d holds the objectives for reaching player level d + 2.
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeCheckers.h"
#include "game/challenge/ChallengeCurve.h"
#include "game/challenge/MainTask.h"
#include "game/challenge/SubTask.h"
#include "game/utils/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ChallengeController : public Singleton<ChallengeController> {
  public:
    struct PrevTaskInfo {
        MainTask::Type taskType;
        SubTask::Type subType; // TYPE_END when the task had no condition
        bool isPerSession;
    };

    struct PredefChallange {
        std::shared_ptr<Challenge> challange;
        int task1Limit = 0, task2Limit = 0, task3Limit = 0;
        bool isperSession1 = false, isperSession2 = false, isperSession3 = false;
    };

    ChallengeController();

    // The task position (0 to 2) the player chose to skip, set by the objective row that opened the
    // skip window.
    static inline int currentChallengeSkipID = 0;

    // Scene start: clears the run record, builds the catalogues, restores the stored challenge and
    // schedules the reminders.
    void AfterInitInstance() override;

    // Builds the catalogues and tables from "Challenge/Catalogue.json" and "Challenge/Curves.json".
    // Returns false, after logging what is wrong, when the content is missing or malformed; the
    // controller then builds no challenges.
    bool LoadTasks();
    bool LoadTasks(const nlohmann::json& catalogue, const nlohmann::json& curves);
    bool IsLoaded() const { return loaded_; }

    // The challenge for target level `diff` (difficulty diff - 2); the same object every time.
    std::shared_ptr<Challenge> BuildNextChallenge(int diff);
    std::shared_ptr<MainTask> MakeMainTasks(int diff);
    std::vector<RewardInfo> MakeReward(int diff) const;
    std::shared_ptr<Challenge> BuildEmptyChallengeWithReward(int diff);
    std::array<std::shared_ptr<MainTask>, 3> GetPreDefTasks(int diff);

    std::shared_ptr<MainTask> MakeRitchLandForm(const std::string& landStr, int land);
    std::shared_ptr<MainTask> MakeKeepAnimForm(float time, bool isPerSession);
    std::shared_ptr<MainTask> MakeSoulWhileDead(SubTask::Type subTaskType);
    std::shared_ptr<MainTask> MakeGemsUsed();

    const std::shared_ptr<Challenge>& challenge() const { return challenge_; }
    // Makes `current` the measured and stored challenge, whatever its difficulty (the level system
    // uses it when the stored challenge does not belong to the player's level).
    void SetCurrentChallenge(std::shared_ptr<Challenge> current);

    // Per frame, from the statistics controller: sums the frame into the run record and the condition
    // accumulators, advances the current tasks, then empties `currentData`. Nothing happens without a
    // current challenge. `deltaTime` is the frame time in game seconds.
    void UpdateChallange(ChallengeCheckers::CheckerData& currentData, bool sessionInProgress,
                         float deltaTime);
    // The same with this frame's game time.
    void UpdateChallange(ChallengeCheckers::CheckerData& currentData, bool sessionInProgress);
    void FillCheckerData(ChallengeCheckers::CheckerData& currentData, bool sessionInProgress,
                         float deltaTime);
    void _setToSubData(const ChallengeCheckers::CheckerData& currentData, int value, const MainTask* task,
                       SubTask::Type type);
    // End of a run: folds the run into the tasks' stored counters, then RestartData.
    void UpdateAndClearData(int diff);
    // Empties the run record and the accumulators, builds the challenge of target level `difficulty`
    // and stores the current one.
    void RestartData(int difficulty);
    // A new level: the current tasks' progress back to nothing, and the pre-run gem offer may show again.
    void ClearTmpData();

    // Generator content
    ChallengeCurve subTaskChanceFactor;
    ChallengeCurve globalTaskChanceFactor;
    std::vector<ChallengeCurve> challengeGrovFactors;
    ChallengeCurve tutorCurve;
    std::vector<std::vector<RewardInfo>> rewardInfo;
    MainTask::List tasks;
    std::vector<std::unique_ptr<SubTask>> subTasks;
    std::map<int, std::vector<SubTask*>> subTasksFormainTask;
    std::array<std::shared_ptr<MainTask>, 3> tutors;
    std::map<int, PredefChallange> predefChallenge;
    std::array<std::string, 5> landShorts;

    // Generator state
    float chanceToGetSubTask = 0;
    float chanceToBeGlobalTask = 0;
    std::map<int, std::shared_ptr<Challenge>> savedChallenges;
    std::deque<PrevTaskInfo> prevTasks; // oldest first, at most 6
    int currentBiome = 1;

    // Run tracking
    ChallengeCheckers::CheckerData challengeData;
    ChallengeCheckers::SubHelper subHelper;
    bool isJumping = false;
    bool isSliding = false;
    float slideTime = 0;

    // Replaces the scheduled reminders: four, after 1, 3, 5 and 10 days, each with a random text.
    void TestNotify();

    // Writes the current challenge and the generation history to the preferences store (no flush).
    void Serrialize();
    // Restores them (after LoadTasks). A stored challenge that is damaged or does not fit the catalogue
    // is dropped with a warning and false; the player's level is untouched, and the challenge of that
    // level is then built afresh on first use.
    bool DeSerialize();

  protected:
    std::shared_ptr<Challenge> challenge_;

  private:
    void ClearCatalogue();
    bool BreaksDifficulty(const SubTask* sub, int d) const;

    bool loaded_ = false;
};
