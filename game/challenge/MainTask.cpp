/*
 * Measures, judges and describes a single challenge task. The constructor picks a reader function
 * for the task type; CheckTask calls it on the run's totals, or on the accumulator of the task's
 * condition, adds progress from earlier runs where that applies, and compares the sum with the
 * limit. GetTaskProgress judges the stored counter again and is what records completion, so it
 * shows the state of the last CheckTask. The text methods put the limit, the condition and the
 * per-run suffix into words.
 */
#include "game/challenge/MainTask.h"

#include "game/challenge/ChallengeText.h"

#include <cmath>

using Data = ChallengeCheckers::CheckerData;
using Helper = ChallengeCheckers::SubHelper;

namespace {

// The member pointer lets one function serve every counter, whole or fractional. With a condition
// the run totals are ignored: a multiple condition reads the accumulator of the task's cell, any
// other reads position 0, matching where FillCheckerData adds. A missing accumulator counts as 0.
template <class M>
float Read(const MainTask& task, const Data& run, const SubTask* sub, const Helper& helper, M Data::*field) {
    if (!sub) return static_cast<float>(run.*field);
    const Data* acc = helper.At(sub->type, sub->isMultiple ? task.cell : 0);
    return acc ? static_cast<float>(acc->*field) : 0.0f;
}

// The limit as shown: truncated toward zero (saturated, NaN as 0).
std::string WholeText(float value) {
    if (std::isnan(value)) return "0";
    // Clamping happens in double before the cast, because casting a value beyond the range of long
    // long is undefined. 12.9 becomes "12".
    double v = std::trunc(static_cast<double>(value));
    if (v > 2147483647.0) v = 2147483647.0;
    if (v < -2147483648.0) v = -2147483648.0;
    return std::to_string(static_cast<long long>(v));
}

} // namespace

MainTask::MainTask(std::string tname_, std::string message_, float limitFactor, ChallengeCurve growCurve_,
                   float chance_, ChallengeCheckers::CompareType compareType_, Type type_,
                   std::vector<SubTask::Type> ignoredSubTask_)
    : tname(std::move(tname_)), message(std::move(message_)), growCurve(std::move(growCurve_)),
      chance(chance_), limmitFactor(limitFactor), ignoredSubTask(std::move(ignoredSubTask_)),
      compareType(compareType_), type(type_), checkDelegate(&ChallengeCheckers::SimpleCheck),
      getDelegate(ReaderFor(type_)) {}

// A copy starts with no counter and not completed, but keeps the limit, the per-run flag and
// globTmpCounter. The condition is copied as a pointer, so the copies share one SubTask. The
// members are listed by hand, so a new field must be added here or clones lose it.
MainTask::MainTask(const MainTask& o)
    : tname(o.tname), message(o.message), shortMessage(o.shortMessage), growCurve(o.growCurve),
      chance(o.chance), limmitFactor(o.limmitFactor), ignoredSubTask(o.ignoredSubTask),
      compareType(o.compareType), type(o.type), checkDelegate(o.checkDelegate), getDelegate(o.getDelegate),
      isAlwaysTotal(o.isAlwaysTotal), subTaskFactor(o.subTaskFactor),
      isGrowByMultiplier(o.isGrowByMultiplier), counter(0), limmit(o.limmit), subTask(o.subTask),
      isPerSession(o.isPerSession), cell(o.cell), globTmpCounter(o.globTmpCounter), isCompleted(false),
      isLimmitBuilded(o.isLimmitBuilded), index_(o.index_) {}

std::shared_ptr<MainTask> MainTask::Clone() const {
    return std::make_shared<MainTask>(*this);
}

// Copies as the derived type; the base version would build a plain MainTask out of this object.
std::shared_ptr<MainTask> MainTaskGemsUsed::Clone() const {
    return std::make_shared<MainTaskGemsUsed>(*this);
}

bool MainTask::IsGemsTask() const {
    return type == TASK_GEMS_USE;
}

bool MainTask::CheckTask(const Data& runData, const Helper& subHelper) {
    // A task over all runs starts from the progress of earlier runs: 300 carried over and 150 in
    // this run give 450, while a per-run task counts 150.
    float base = isPerSession ? 0.0f : globTmpCounter;
    // A completed task is pinned to its limit, so a new run that starts from zero cannot take the
    // completion back. The verdict is returned but not stored here.
    if (isCompleted)
        counter = limmit;
    else
        counter = base + getDelegate(*this, runData, subTask, subHelper);
    return checkDelegate(counter, limmit, compareType, isPerSession);
}

// Not a plain getter: it overwrites isCompleted, which CheckTask reads on its next call. A counter
// of 50 against a limit of 200 gives 0.25.
float MainTask::GetTaskProgress() {
    isCompleted = checkDelegate(counter, limmit, compareType, isPerSession);
    if (isCompleted) return 1;
    // A limit is never below 1 once built; a task that has none yet shows no progress.
    return limmit > 0 ? counter / limmit : 0.0f;
}

namespace {
std::string InARunSuffix(const MainTask& t) {
    return !t.isAlwaysTotal && t.isPerSession ? ChallengeText::Localize("IN_A_RUN") : std::string();
}
} // namespace

std::string MainTask::GetMessage() const {
    std::string text = ChallengeText::Format(message, WholeText(limmit));
    // A condition without words of its own (the zone of a "reach" task, the beast form of a
    // "stay" task) adds no second space.
    if (subTask)
        if (const std::string sub = subTask->GetMessage(); !sub.empty()) text += " " + sub;
    // The space is added even when the suffix is empty, so such a text ends in a space.
    text += " ";
    text += InARunSuffix(*this);
    return text;
}

// Leaves out the words of the condition, and prefers shortMessage, which MakeRitchLandForm sets
// for lands that have one.
std::string MainTask::GetMainMessageOnly() const {
    const std::string& format = shortMessage.empty() ? message : shortMessage;
    return ChallengeText::Format(format, WholeText(limmit)) + " " + InARunSuffix(*this);
}

void MainTask::ClearTmpData() {
    counter = 0;
    globTmpCounter = 0;
    isCompleted = false;
    // Marks the limit as not built; limmit itself keeps its old number.
    isLimmitBuilded = false;
}

// -1 stands for a task that is not tied to a location.
int MainTask::GetLocation() const {
    return subTask && subTask->type == SubTask::TYPE_SUB_WHYLE_LOCATION ? subTask->value : -1;
}

// The readers share one signature so that getDelegate can hold any of them; each only names its
// field, and Read decides where the number comes from.
float MainTask::GetScore(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::score);
}
float MainTask::GetDistance(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::distance);
}
float MainTask::GetCollectSouls(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::collectSouls);
}
float MainTask::GetCollectPickUps(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::collectPickUps);
}
float MainTask::GetSpendSouls(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::spendSouls);
}
float MainTask::GetGatherShards(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::gatherShards);
}
// The tutorial counters never count under a condition.
float MainTask::GetTutorTask1(const MainTask&, const Data& d, const SubTask*, const Helper&) {
    return static_cast<float>(d.tutorTask1);
}
float MainTask::GetTutorTask2(const MainTask&, const Data& d, const SubTask*, const Helper&) {
    return static_cast<float>(d.tutorTask2);
}
float MainTask::GetTutorTask3(const MainTask&, const Data& d, const SubTask*, const Helper&) {
    return static_cast<float>(d.tutorTask3);
}
// FillCheckerData adds to spendTime during a session at a location above 0, so time elsewhere does
// not count.
float MainTask::GetTimeSpend(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::spendTime);
}
float MainTask::GetJumps(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::jumps);
}
float MainTask::GetSlides(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::slides);
}
float MainTask::GetGemsUsed(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::gems);
}
// The field is filled on frames with isDead set, so the task stays at 0 until then.
float MainTask::GetSoulWhileDead(const MainTask& t, const Data& d, const SubTask* s, const Helper& h) {
    return Read(t, d, s, h, &Data::soulWhileDead);
}

// Maps a type to its reader once, at construction; clones copy the pointer. A new type needs a
// case here, or it would silently count score.
MainTask::GetFn MainTask::ReaderFor(Type type) {
    switch (type) {
    case TASK_SCORE:
        return &GetScore;
    case TASK_DISTANCE:
        return &GetDistance;
    case TASK_SOUL:
        return &GetCollectSouls;
    case TASK_PICK_UP:
        return &GetCollectPickUps;
    case TASK_SPEND_SOUL:
        return &GetSpendSouls;
    case TASK_SHARDS:
        return &GetGatherShards;
    case TASK_TUTOR1:
        return &GetTutorTask1;
    case TASK_TUTOR2:
        return &GetTutorTask2;
    case TASK_TUTOR3:
        return &GetTutorTask3;
    case TASK_WHILE_TIME:
        return &GetTimeSpend;
    case TASK_JUMP:
        return &GetJumps;
    case TASK_SLIDE:
        return &GetSlides;
    case TASK_GEMS_USE:
        return &GetGemsUsed;
    case TASK_SOUL_WHILE_FALL:
        return &GetSoulWhileDead;
    }
    // Reached only by a type value without a case above.
    return &GetScore;
}
