// The stored form of the current challenge and the generation history.
#include "game/challenge/ChallengeController.h"

#include "engine/core/Log.h"
#include "game/utils/SPlayerPrefs.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SmartLogger.h"

#include <cmath>
#include <optional>

namespace {

// Sanity bounds for stored counts: anything beyond them is damage, not data. Reward lists hold a few
// entries, and no player reaches a hundred thousand levels.
constexpr int kMaxStoredRewards = 64;
constexpr int kMaxStoredDifficulty = 100000;
// Matches the six entries MakeMainTasks keeps; a stored history that is longer is cut to its
// newest six.
constexpr std::size_t kHistorySize = 6;

} // namespace

void ChallengeController::AfterInitInstance() {
    challengeData = ChallengeCheckers::EmptyCheckerData;
    // The catalogue has to be loaded before DeSerialize, which clones stored tasks out of it and
    // gives up on the challenge when loaded_ is false.
    LoadTasks();
    if (SavedKeys::Read(SavedKeys::ChallengeSaved) == 1) DeSerialize();
    TestNotify();
}

// Tasks and conditions are stored as catalogue positions plus progress, not as content, so
// DeSerialize needs the catalogue to rebuild them. Without a current challenge nothing is written,
// the history included, and the stored form stays as it was.
void ChallengeController::Serrialize() {
    if (!challenge_) return;
    SmartLogger::Log("ChallengeSerrialize");
    using namespace SavedKeys;
    const Challenge& c = *challenge_;
    Write(ChallengeSaved, 1);
    Write(ChallengeDiff, c.difficulty);
    Write(RiSize, static_cast<int32_t>(c.rewards.size()));
    for (int i = 0; i < 3; ++i)
        Write(IsSkip(i), c.isSkiped[i]);
    for (std::size_t k = 0; k < c.rewards.size(); ++k) {
        const int ki = static_cast<int>(k);
        Write(RiType(ki), static_cast<int32_t>(c.rewards[k].type));
        Write(RiPower(ki), c.rewards[k].power);
        Write(RiValue(ki), c.rewards[k].value);
    }
    for (int i = 0; i < 3; ++i) {
        const MainTask* t = c.tasks[i].get();
        // -1 marks an empty slot. For a predefined slot DeSerialize ignores this position and
        // takes the task from its definition.
        Write(RiListID(i), t ? t->index() : -1);
        Write(RiCounter(i), t ? t->counter : 0.0f);
        Write(RiLimmit(i), t ? t->limmit : 0.0f);
        Write(RiCompleted(i), t && t->isCompleted ? 1 : 0);
        Write(RiIsPerSession(i), t && t->isPerSession ? 1 : 0);
        Write(RiGlobTmp(i), t ? t->globTmpCounter : 0.0f);
        Write(RiSubID(i), t && t->subTask ? t->subTask->index : -1);
        Write(RiSubValue(i), t && t->subTask ? t->subTask->value : -1);
    }
    // Entries are written oldest first, the order in which DeSerialize appends them and
    // MakeMainTasks expects them.
    Write(PrevTasks, static_cast<int32_t>(prevTasks.size()));
    for (std::size_t j = 0; j < prevTasks.size(); ++j) {
        const int ji = static_cast<int>(j);
        Write(PrevTaskPs(ji), prevTasks[j].isPerSession ? 1 : 0);
        Write(PrevTaskTt(ji), static_cast<int32_t>(prevTasks[j].taskType));
        Write(PrevTaskSt(ji), static_cast<int32_t>(prevTasks[j].subType));
    }
}

// Reads the history first, then checks each part of the challenge before installing it. Returns
// true only when a challenge was restored; the history that was read stays in either case.
bool ChallengeController::DeSerialize() {
    using namespace SavedKeys;
    // The history is plain data of its own; it is kept even when the challenge cannot be restored.
    prevTasks.clear();
    const int historyCount = Read(PrevTasks);
    // With 8 stored entries reading starts at 2 and takes 2 to 7, the newest six. A negative count
    // starts at 0 and the loop does not run.
    const int firstEntry = historyCount > static_cast<int>(kHistorySize) ? historyCount - kHistorySize : 0;
    for (int j = firstEntry; j < historyCount; ++j) {
        int tt = Read(PrevTaskTt(j)), st = Read(PrevTaskSt(j));
        // An entry with an unknown kind or condition is left out on its own. The range tests rely
        // on the first and last enum values named here, so a type added outside them would be
        // dropped on loading.
        if (tt < MainTask::TASK_SCORE || tt > MainTask::TASK_SOUL_WHILE_FALL) continue;
        if (st < SubTask::TYPE_SUB_RUN || st > SubTask::TYPE_END) continue;
        prevTasks.push_back(
            {static_cast<MainTask::Type>(tt), static_cast<SubTask::Type>(st), Read(PrevTaskPs(j)) == 1});
    }

    if (!loaded_) return false; // without a catalogue nothing can be rebuilt; the stored form stays as it is

    // A stored challenge that cannot be rebuilt exactly is dropped: the challenge of the player's level
    // (kept in its own record) is then built afresh on first use and stored over the damaged one.
    auto discard = [&](const std::string& why) {
        // Only the challenge in memory is cleared; the stored values remain until the next
        // Serrialize.
        engine::Log::Warning("ChallengeController: stored challenge discarded (" + why + ")");
        challenge_.reset();
        return false;
    };

    const int d = Read(ChallengeDiff);
    if (d < 0 || d > kMaxStoredDifficulty) return discard("difficulty out of range");
    // Predefined tasks come back from their definitions with their limits and zero progress; the
    // loop below lays the stored progress over them.
    auto predefined = GetPreDefTasks(d);

    const int rewardCount = Read(RiSize);
    if (rewardCount < 0 || rewardCount > kMaxStoredRewards) return discard("reward count out of range");
    std::vector<RewardInfo> rewards;
    for (int k = 0; k < rewardCount; ++k) {
        // An unknown type becomes REWARD_END rather than being skipped, so the list keeps its
        // stored length.
        int type = Read(RiType(k));
        if (type < RewardInfo::REWARD_BoostLevel || type > RewardInfo::REWARD_END)
            type = RewardInfo::REWARD_END;
        rewards.emplace_back(static_cast<RewardInfo::Type>(type), Read(RiValue(k)), Read(RiPower(k)));
    }

    std::array<std::shared_ptr<MainTask>, 3> restored{};
    for (int i = 0; i < 3; ++i) {
        std::shared_ptr<MainTask> task = predefined[i];
        if (!task) {
            int listId = Read(RiListID(i));
            if (listId < 0 || listId >= static_cast<int>(tasks.size()))
                return discard("task " + std::to_string(i) + " is not in the catalogue");
            task = tasks[listId]->Clone();
        }
        // The optionals keep a missing value apart from a stored 0, which is ordinary progress.
        std::optional<float> counter = Read(RiCounter(i)), limit = Read(RiLimmit(i)),
                             glob = Read(RiGlobTmp(i));
        if (!counter || !limit || !glob) return discard("task " + std::to_string(i) + " progress is missing");
        // The finite test on the limit is needed beside the lower bound, since NaN < 1 is false
        // and would pass. A limit of at least 1 also keeps the division in GetTaskProgress sound.
        if (!std::isfinite(*counter) || !std::isfinite(*glob) || !std::isfinite(*limit) || *limit < 1)
            return discard("task " + std::to_string(i) + " progress is damaged");
        task->counter = *counter;
        task->limmit = *limit;
        task->globTmpCounter = *glob;
        task->isPerSession = Read(RiIsPerSession(i)) == 1;
        task->isCompleted = Read(RiCompleted(i)) == 1;
        task->cell = i;
        // A predefined task keeps the condition of its definition, so the stored condition is read
        // only for catalogue tasks.
        if (!predefined[i]) {
            int subId = Read(RiSubID(i));
            // Only the upper bound is an error; a negative position means the task has no
            // condition.
            if (subId >= static_cast<int>(subTasks.size()))
                return discard("task " + std::to_string(i) + " condition is not in the catalogue");
            task->subTask = subId < 0 ? nullptr : subTasks[subId].get();
            if (task->subTask) task->subTask->value = Read(RiSubValue(i));
        }
        restored[i] = task;
    }

    auto current = std::make_shared<Challenge>(d, std::move(rewards));
    current->tasks = restored;
    for (int i = 0; i < 3; ++i)
        current->isSkiped[i] = Read(IsSkip(i));
    // Assigned after the last check, so a discarded record never leaves a half-restored challenge
    // behind.
    challenge_ = current;
    // Earlier levels get challenges that carry rewards only, so BuildNextChallenge finds them in
    // the cache and does not generate tasks for them. For d = 4 these are 1, 2 and 3.
    for (int diff = 1; diff < d; ++diff)
        BuildEmptyChallengeWithReward(diff);
    // Caching the restored object makes BuildNextChallenge return it, progress included, instead
    // of building a second one for the same difficulty.
    savedChallenges[d] = current;
    return true;
}
