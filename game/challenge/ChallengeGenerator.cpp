// Building the challenge of a difficulty: predefined entries, generated tasks and rewards.
#include "game/challenge/ChallengeController.h"
#include "game/challenge/ChallengeText.h"

#include "engine/math/Random.h"

#include <algorithm>

using engine::Random;

REGISTER_COMPONENT(ChallengeController);

ChallengeController::ChallengeController() : subTaskChanceFactor(), globalTaskChanceFactor() {}

// Both bounds are exclusive and a negative bound is switched off: a window of 3 to 10 admits
// difficulties 4 to 9. No condition at all never breaks the difficulty.
bool ChallengeController::BreaksDifficulty(const SubTask* sub, int d) const {
    if (!sub) return false;
    return (sub->minDifficulty >= 0 && sub->minDifficulty >= d) ||
           (sub->maxDifficulty >= 0 && sub->maxDifficulty <= d);
}

std::shared_ptr<MainTask> ChallengeController::MakeRitchLandForm(const std::string& landStr, int land) {
    auto task = MainTask::Create(nullptr, "RichMore", ChallengeText::Localize(landStr), 1.0f, tutorCurve,
                                 1.0f, ChallengeCheckers::COMPARE_GREATER, MainTask::TASK_DISTANCE,
                                 std::vector<SubTask::Type>{});
    task->subTask = SubTask::Create<SubTask>(subTasks, "TMP_LocationSubTask", "",
                                             SubTask::TYPE_SUB_WHYLE_LOCATION, 1.0f, true, land);
    // MakeMainTasks never makes an always-total task per run, and its texts get no "in a run"
    // suffix.
    task->isAlwaysTotal = true;
    // A land outside landShorts, or one with an empty entry, gets no short message;
    // GetMainMessageOnly then falls back to the full one.
    if (land >= 0 && land < static_cast<int>(landShorts.size()) && !landShorts[land].empty())
        task->shortMessage = ChallengeText::Localize(landShorts[land]);
    return task;
}

// The task reads spendTime from the accumulators of the any-form condition, which FillCheckerData
// feeds only on frames with animalForm >= 0. The limit is therefore counted in seconds spent in a
// beast form.
std::shared_ptr<MainTask> ChallengeController::MakeKeepAnimForm(float time, bool isPerSession) {
    auto task = MainTask::Create(nullptr, "DistanceMore", ChallengeText::Localize("Keep animal form {0}s"),
                                 time, tutorCurve, 1.0f, ChallengeCheckers::COMPARE_GREATER,
                                 MainTask::TASK_WHILE_TIME, std::vector<SubTask::Type>{});
    task->subTask = SubTask::Create<SubTask>(subTasks, "TMP_LocationSubTask", "",
                                             SubTask::TYPE_SUB_ANY_ANIM_FORM, 1.0f, true, 0);
    task->isPerSession = isPerSession;
    return task;
}

namespace {
std::vector<SubTask::Type> AllCatalogueTypes() {
    return {SubTask::TYPE_SUB_RUN,
            SubTask::TYPE_SUB_JUMP,
            SubTask::TYPE_SUB_SLIDE,
            SubTask::TYPE_SUB_TURN,
            SubTask::TYPE_SUB_WHILE_GEM_MAGNET,
            SubTask::TYPE_SUB_WHILE_GEM_SHILD,
            SubTask::TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT,
            SubTask::TYPE_SUB_WHILE_MONSTER,
            SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE,
            SubTask::TYPE_SUB_ANIM_FORM,
            SubTask::TYPE_SUB_WHYLE_LOCATION,
            SubTask::TYPE_SUB_WHILE_CHARACTER};
}
} // namespace

std::shared_ptr<MainTask> ChallengeController::MakeSoulWhileDead(SubTask::Type subTaskType) {
    auto task = MainTask::Create(nullptr, "SoulWhileDeadMore",
                                 ChallengeText::Localize("Collect {0} souls at the time of death"), 1.0f,
                                 tutorCurve, 1.0f, ChallengeCheckers::COMPARE_GREATER,
                                 MainTask::TASK_SOUL_WHILE_FALL, AllCatalogueTypes());
    // TYPE_END asks for a task without a condition. Otherwise the first condition of that type in
    // subTasks is taken; the task only points to it, and subTasks remains the owner.
    if (subTaskType != SubTask::TYPE_END) {
        for (auto& sub : subTasks)
            if (sub->type == subTaskType) {
                task->subTask = sub.get();
                break;
            }
    }
    return task;
}

std::shared_ptr<MainTask> ChallengeController::MakeGemsUsed() {
    return MainTask::Create<MainTaskGemsUsed>(
        nullptr, "GemsUseMore", ChallengeText::Localize("Boost your beast with {0} gems"), 1.0f, tutorCurve,
        1.0f, ChallengeCheckers::COMPARE_GREATER, MainTask::TASK_GEMS_USE, AllCatalogueTypes());
}

// Difficulties inside the rewardInfo table use their entry. Beyond it an odd difficulty gets gems
// and a multiplier, an even one the multiplier alone: with a table of 10 entries, 10 gives one
// reward and 11 gives two.
std::vector<RewardInfo> ChallengeController::MakeReward(int diff) const {
    if (diff >= 0 && diff < static_cast<int>(rewardInfo.size())) return rewardInfo[diff];
    std::vector<RewardInfo> list;
    if (diff % 2 != 0) list.emplace_back(RewardInfo::REWARD_Gems, 1, 1);
    list.emplace_back(RewardInfo::REWARD_Multiplier, 1, 1);
    return list;
}

std::shared_ptr<Challenge> ChallengeController::BuildEmptyChallengeWithReward(int diff) {
    std::vector<RewardInfo> rewards;
    if (diff >= 0 && diff < static_cast<int>(rewardInfo.size()))
        rewards = rewardInfo[diff];
    else
        rewards.emplace_back(RewardInfo::REWARD_Multiplier, 1, 1);
    auto made = std::make_shared<Challenge>(diff, std::move(rewards));
    // emplace leaves an entry that already exists for this difficulty in place, so filling in
    // levels cannot overwrite a real challenge.
    savedChallenges.emplace(diff, made);
    return made;
}

// Returns fresh copies of the predefined tasks, with null in each slot that has no definition.
// BuildNextChallenge fills such gaps with generated tasks, and DeSerialize fills them from the
// catalogue.
std::array<std::shared_ptr<MainTask>, 3> ChallengeController::GetPreDefTasks(int diff) {
    std::array<std::shared_ptr<MainTask>, 3> out{};
    auto it = predefChallenge.find(diff);
    if (it == predefChallenge.end()) return out;
    const PredefChallange& pre = it->second;
    const int limits[3] = {pre.task1Limit, pre.task2Limit, pre.task3Limit};
    const bool perRun[3] = {pre.isperSession1, pre.isperSession2, pre.isperSession3};
    for (int i = 0; i < 3; ++i) {
        const auto& def = pre.challange->tasks[i];
        if (!def) continue;
        auto copy = def->Clone();
        copy->counter = 0;
        copy->isCompleted = false;
        copy->cell = i;
        // Clone carries globTmpCounter and limmit over from the definition, so both have to be set
        // anew here or old progress would leak into the copy.
        copy->globTmpCounter = 0;
        copy->limmit = static_cast<float>(limits[i]);
        copy->isLimmitBuilded = true;
        copy->isPerSession = perRun[i];
        out[i] = copy;
    }
    return out;
}

// Returns the challenge for a target level, building it at most once while the catalogue is
// loaded: later calls find it in savedChallenges, so they draw no random numbers and add nothing
// to the history. Level 5 maps to difficulty 3.
std::shared_ptr<Challenge> ChallengeController::BuildNextChallenge(int diff) {
    // Levels start at 1, so the first target level is 2; anything below asks for the first challenge.
    const int d = std::max(diff - 2, 0);
    if (auto it = savedChallenges.find(d); it != savedChallenges.end()) return it->second;
    if (!loaded_) {
        // Without a catalogue only the rewards are known; nothing is kept or stored.
        return std::make_shared<Challenge>(d, MakeReward(d));
    }

    std::shared_ptr<Challenge> result;
    std::array<std::shared_ptr<MainTask>, 3> made = GetPreDefTasks(d);
    if (auto it = predefChallenge.find(d); it != predefChallenge.end()) {
        it->second.challange->difficulty = d;
        // The predefined challenge object is used only when all three slots are filled. With a
        // gap, the predefined tasks are kept but go into a new Challenge next to generated ones.
        if (made[0] && made[1] && made[2]) {
            it->second.challange->tasks = made;
            result = it->second.challange;
        }
    }
    if (!result) {
        // Both chances must be set before MakeMainTasks runs, because it reads them for this
        // difficulty.
        chanceToGetSubTask = subTaskChanceFactor.Evaluate(d / Challenge::LVL_TO_GROWFACTOR);
        chanceToBeGlobalTask = globalTaskChanceFactor.Evaluate(d / Challenge::LVL_TO_GROWFACTOR);
        for (auto& task : made)
            if (!task) task = MakeMainTasks(d);
        result = std::make_shared<Challenge>(d, made[0], made[1], made[2], MakeReward(d));
    }

    if (!challenge_ || challenge_->difficulty < d) {
        // The current challenge only moves forward here; a lower difficulty is built and cached
        // without replacing it. The assignment comes before Serrialize, which writes whatever
        // challenge_ points to, together with the history the new tasks have just extended.
        challenge_ = result;
        Serrialize();
    }
    savedChallenges[d] = result;
    return result;
}

// Unlike BuildNextChallenge, this accepts a lower difficulty too. Null and the challenge already
// in place are ignored, which also spares a write.
void ChallengeController::SetCurrentChallenge(std::shared_ptr<Challenge> current) {
    if (!current || current == challenge_) return;
    challenge_ = std::move(current);
    Serrialize();
}

std::shared_ptr<MainTask> ChallengeController::MakeMainTasks(int diff) {
    const int n = static_cast<int>(tasks.size());
    if (n == 0) return nullptr;

    // 1. Draw a kind; a rare kind is redrawn up to three times.
    float r = Random::value();
    int idx = Random::Range(0, n);
    // r is drawn once and held against the chance of each kind drawn. With r = 0.5 a kind of
    // chance 0.2 is redrawn and one of 0.6 stays; after the third redraw the last kind stays,
    // however rare.
    for (int redraw = 0; redraw < 3 && r > tasks[idx]->chance; ++redraw)
        idx = Random::Range(0, n);

    // 2. Move on from the kinds of the last three tasks.
    for (int pass = 0; pass < 10; ++pass) {
        bool matched = false;
        int seen = 0;
        for (auto it = prevTasks.rbegin(); it != prevTasks.rend() && seen < 3; ++it, ++seen) {
            // idx moves inside the loop, so older entries are compared with the new kind, and
            // another pass checks it against the newer ones. With five distinct kinds, history 1,
            // 3, 2 (newest last) and idx 2, the first pass goes to 3 and then 4, and the second
            // finds no match. The cap of ten passes ends the search when few kinds exist.
            if (it->taskType == tasks[idx]->type) {
                idx = (idx + 1) % n;
                matched = true;
            }
        }
        if (!matched) break;
    }

    // 3. The task and the pre-drawn condition slot (|C| stands for none).
    auto task = tasks[idx]->Clone();
    // subTasksFormainTask runs parallel to tasks, so idx must be final before this look-up.
    const std::vector<SubTask*>& allowed = subTasksFormainTask[idx];
    const int count = static_cast<int>(allowed.size());
    // The upper end is exclusive: with three allowed conditions k is 0 to 3, and slot turns 3 into
    // no condition.
    int k = Random::Range(0, count + 1);
    auto slot = [&](int at) -> SubTask* { return at < count ? allowed[at] : nullptr; };

    // 4. Per run or over all runs.
    bool perRun = task->isAlwaysTotal ? false : Random::value() > chanceToBeGlobalTask;

    // 5. The condition, dropped again outside its difficulty window.
    SubTask* sub = nullptr;
    // The draw stands first in the test, so it is used up even when the kind allows no condition.
    if (Random::value() <= chanceToGetSubTask && count > 0) sub = slot(k);
    if (BreaksDifficulty(sub, diff)) sub = nullptr;

    // 6. Avoid repeating a combination of the history (all entries but the newest).
    if (prevTasks.size() > 3) {
        for (int pass = 0; pass < 10; ++pass) {
            bool changed = false;
            for (std::size_t e = 0; e + 1 < prevTasks.size(); ++e) {
                const PrevTaskInfo& entry = prevTasks[e];
                if (entry.taskType != task->type) continue;
                SubTask::Type current = sub ? sub->type : SubTask::TYPE_END;
                // The same kind with the same condition, or a condition outside its window, moves
                // on to the next slot. When count is 0 there is no other slot to try, so equal
                // entries are accepted.
                if ((entry.subType == current && count > 0) || BreaksDifficulty(sub, diff)) {
                    // The step wraps around through the empty slot: with count 3, k goes 2, 3
                    // (none), 0.
                    k = k + 1 > count ? 0 : k + 1;
                    sub = slot(k);
                    changed = true;
                }
                float flipChance = sub ? 1.0f : 0.5f;
                // With a condition a matching per-run flag is always flipped, without one only
                // about half the time. An always-total task can be flipped here too, which is why
                // the flag is cleared again afterwards.
                if (Random::value() <= flipChance && entry.isPerSession == perRun) perRun = !perRun;
            }
            // A moved condition may now equal an entry already passed, so the history is walked
            // again. A flipped flag alone does not call for another pass.
            if (!changed) break;
        }
        // The passes may stop on a condition outside its window; such a condition is never shown.
        if (BreaksDifficulty(sub, diff)) sub = nullptr;
    }

    // 7. and 8.
    if (task->isAlwaysTotal) perRun = false;
    if (sub) sub->MakeRandomValue(diff);
    task->subTask = sub;
    task->isPerSession = perRun;

    // 9. Remember it.
    prevTasks.push_back({task->type, sub ? sub->type : SubTask::TYPE_END, perRun});
    // Six entries are enough for the last three kinds of step 2 and the longer look back of step
    // 6; kHistorySize in the store has to agree with this number.
    while (prevTasks.size() > 6)
        prevTasks.pop_front();
    return task;
}
