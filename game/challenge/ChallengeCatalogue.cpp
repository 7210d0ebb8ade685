// Reading the challenge catalogues, curves and tables from the content files.
#include "game/challenge/ChallengeController.h"
#include "game/challenge/ChallengeText.h"
#include "game/challenge/SubTaskKinds.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

using nlohmann::json;

namespace {

const char* const kCatalogueFile = "Challenge/Catalogue.json";
const char* const kCurvesFile = "Challenge/Curves.json";

// A content problem: the message names the entry so the content can be fixed.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Content files refer to task types by these strings. A type without an entry here cannot be used
// in the catalogue, because Named rejects names it does not find.
const std::map<std::string, MainTask::Type> kTaskTypes = {
    {"TASK_SCORE", MainTask::TASK_SCORE},
    {"TASK_DISTANCE", MainTask::TASK_DISTANCE},
    {"TASK_SOUL", MainTask::TASK_SOUL},
    {"TASK_PICK_UP", MainTask::TASK_PICK_UP},
    {"TASK_SPEND_SOUL", MainTask::TASK_SPEND_SOUL},
    {"TASK_SHARDS", MainTask::TASK_SHARDS},
    {"TASK_TUTOR1", MainTask::TASK_TUTOR1},
    {"TASK_TUTOR2", MainTask::TASK_TUTOR2},
    {"TASK_TUTOR3", MainTask::TASK_TUTOR3},
    {"TASK_WHILE_TIME", MainTask::TASK_WHILE_TIME},
    {"TASK_JUMP", MainTask::TASK_JUMP},
    {"TASK_SLIDE", MainTask::TASK_SLIDE},
    {"TASK_GEMS_USE", MainTask::TASK_GEMS_USE},
    {"TASK_SOUL_WHILE_FALL", MainTask::TASK_SOUL_WHILE_FALL},
};

// TYPE_END resolves like the other names, so the subTasks loop has to reject it separately after
// the lookup.
const std::map<std::string, SubTask::Type> kSubTypes = {
    {"TYPE_SUB_RUN", SubTask::TYPE_SUB_RUN},
    {"TYPE_SUB_JUMP", SubTask::TYPE_SUB_JUMP},
    {"TYPE_SUB_SLIDE", SubTask::TYPE_SUB_SLIDE},
    {"TYPE_SUB_TURN", SubTask::TYPE_SUB_TURN},
    {"TYPE_SUB_WHILE_GEM_MAGNET", SubTask::TYPE_SUB_WHILE_GEM_MAGNET},
    {"TYPE_SUB_WHILE_GEM_SHILD", SubTask::TYPE_SUB_WHILE_GEM_SHILD},
    {"TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT", SubTask::TYPE_SUB_WHILE_GEM_RUN_NO_LIMIT},
    {"TYPE_SUB_WHILE_MONSTER", SubTask::TYPE_SUB_WHILE_MONSTER},
    {"TYPE_SUB_ANY_ANIM_FORM", SubTask::TYPE_SUB_ANY_ANIM_FORM},
    {"TYPE_SUB_WHILE_RUN_BY_SIDE", SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE},
    {"TYPE_SUB_ANIM_FORM", SubTask::TYPE_SUB_ANIM_FORM},
    {"TYPE_SUB_WHYLE_LOCATION", SubTask::TYPE_SUB_WHYLE_LOCATION},
    {"TYPE_SUB_WHILE_CHARACTER", SubTask::TYPE_SUB_WHILE_CHARACTER},
    {"TYPE_END", SubTask::TYPE_END},
};

const std::map<std::string, RewardInfo::Type> kRewardTypes = {
    {"REWARD_BoostLevel", RewardInfo::REWARD_BoostLevel},
    {"REWARD_PickUp", RewardInfo::REWARD_PickUp},
    {"REWARD_Multiplier", RewardInfo::REWARD_Multiplier},
    {"REWARD_CollectedSoulValue", RewardInfo::REWARD_CollectedSoulValue},
    {"REWARD_Gems", RewardInfo::REWARD_Gems},
};

// Turns a content name into its enum value through one of the tables above. A value that is not a
// string or has no entry throws ContentError, which LoadTasks catches, so a misspelt name fails
// the whole load and does not fall back to a default.
template <class E> E Named(const std::map<std::string, E>& table, const json& v, const std::string& where) {
    if (!v.is_string()) throw ContentError(where + ": expected a name");
    auto it = table.find(v.get<std::string>());
    if (it == table.end()) throw ContentError(where + ": unknown name \"" + v.get<std::string>() + "\"");
    return it->second;
}

// Returns a reference into the parsed document, so the result must not outlive it. The presence
// test is required: indexing a const json object with an absent key is undefined behaviour in this
// library, not an exception.
const json& Field(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object() || !obj.contains(key)) throw ContentError(where + ": missing \"" + key + "\"");
    return obj[key];
}

std::string Text(const json& obj, const char* key, const std::string& where) {
    const json& v = Field(obj, key, where);
    if (!v.is_string()) throw ContentError(where + ": \"" + key + "\" must be text");
    return v.get<std::string>();
}

float Number(const json& obj, const char* key, const std::string& where) {
    const json& v = Field(obj, key, where);
    if (!v.is_number()) throw ContentError(where + ": \"" + key + "\" must be a number");
    return v.get<float>();
}

// The default applies only when the key is absent. A key that is present with the wrong type still
// throws, so a typing mistake in the content is not hidden by the default.
float NumberOr(const json& obj, const char* key, float def, const std::string& where) {
    return obj.contains(key) ? Number(obj, key, where) : def;
}

bool FlagOr(const json& obj, const char* key, bool def, const std::string& where) {
    if (!obj.contains(key)) return def;
    if (!obj[key].is_boolean()) throw ContentError(where + ": \"" + key + "\" must be true or false");
    return obj[key].get<bool>();
}

// Looks up a named entry and parses its "keys" member. FromJson reports failure through an empty
// result plus the error text, which is turned into a ContentError here so that callers can use the
// returned curve without checking it.
ChallengeCurve Curve(const json& curves, const std::string& name) {
    const json& entry = Field(curves, name.c_str(), kCurvesFile);
    std::string error;
    auto curve = ChallengeCurve::FromJson(Field(entry, "keys", name), error);
    if (!curve) throw ContentError(std::string(kCurvesFile) + ": " + name + ": " + error);
    return *curve;
}

std::optional<json> ReadJson(const char* path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(std::string("ChallengeController: missing content file ") + path);
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so bad syntax gives a discarded value, which
    // is tested next. This lets the caller treat a missing file and a malformed one alike, as an
    // empty optional.
    json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
        engine::Log::Error(std::string("ChallengeController: ") + path + " is not valid JSON");
        return std::nullopt;
    }
    return parsed;
}

} // namespace

// Both files are read before either result is tested, so if both are bad, both get logged in one
// attempt. A failure also empties what an earlier load had built, and no old catalogue stays in
// use.
bool ChallengeController::LoadTasks() {
    auto catalogue = ReadJson(kCatalogueFile);
    auto curves = ReadJson(kCurvesFile);
    if (!catalogue || !curves) {
        ClearCatalogue();
        return false;
    }
    return LoadTasks(*catalogue, *curves);
}

// Brings the controller back to the unloaded state, both before a load and after a failed one. The
// two chance curves and tutorCurve are left alone because LoadTasks assigns them again. The raw
// pointers in subTasksFormainTask refer to objects owned by subTasks, so the two must be emptied
// together.
void ChallengeController::ClearCatalogue() {
    loaded_ = false;
    tasks.clear();
    subTasks.clear();
    subTasksFormainTask.clear();
    tutors = {};
    predefChallenge.clear();
    rewardInfo.clear();
    challengeGrovFactors.clear();
    landShorts = {};
    // Built challenges point into the catalogue; they go with it.
    savedChallenges.clear();
    challenge_.reset();
}

// Loads all or nothing: a content error at any step empties the catalogue again and returns false.
// The order of the sections matters. Tasks need the growth curves, tutorials need tutorCurve, the
// allowed-condition lists need both tasks and subTasks, and the predefined challenges look up
// tasks, tutorials and rewards that must already be there.
bool ChallengeController::LoadTasks(const json& catalogue, const json& curves) {
    ClearCatalogue();
    try {
        // Both keys have the value 1, so the curve is flat and adds no growth with difficulty to
        // the tutorial tasks.
        tutorCurve = ChallengeCurve({{0, 1}, {1, 1}});
        subTaskChanceFactor = Curve(curves, "subTaskChanceFactor");
        globalTaskChanceFactor = Curve(curves, "globalTaskChanceFactor");
        const json& grow = Field(curves, "challengeGrovFactors", kCurvesFile);
        if (!grow.is_array() || grow.size() < 6)
            throw ContentError(std::string(kCurvesFile) + ": challengeGrovFactors needs at least 6 curves");
        for (std::size_t i = 0; i < grow.size(); ++i) {
            std::string error;
            // The index is put into the error text below because these curves have no names. Tasks
            // refer to them by the same position, so reordering the list in the content changes
            // which curve a task gets.
            auto curve = ChallengeCurve::FromJson(Field(grow[i], "keys", "challengeGrovFactors"), error);
            if (!curve)
                throw ContentError(std::string(kCurvesFile) + ": challengeGrovFactors " + std::to_string(i) +
                                   ": " + error);
            challengeGrovFactors.push_back(*curve);
        }

        // The task catalogue; a task's position is its stored index, so entries are never skipped.
        const json& taskList = Field(catalogue, "tasks", kCatalogueFile);
        if (!taskList.is_array() || taskList.empty()) throw ContentError("tasks: expected a non-empty list");
        for (std::size_t i = 0; i < taskList.size(); ++i) {
            const json& e = taskList[i];
            std::string where = "tasks " + std::to_string(i);
            // The conversion drops any fraction, so 2.7 selects curve 2. The range test that
            // follows must stay ahead of the indexing in the Create call.
            int curve = static_cast<int>(Number(e, "curve", where));
            if (curve < 0 || curve >= static_cast<int>(challengeGrovFactors.size()))
                throw ContentError(where + ": no grow curve " + std::to_string(curve));
            std::vector<SubTask::Type> ignored;
            for (const json& v : Field(e, "ignored", where))
                ignored.push_back(Named(kSubTypes, v, where));
            // The list is handed to Create, and nothing else in this function fills it. The loops
            // further down rely on the task with catalogue position i being tasks[i].
            auto t = MainTask::Create(&tasks, Text(e, "tname", where),
                                      ChallengeText::Localize(Text(e, "message", where)),
                                      Number(e, "limmitFactor", where), challengeGrovFactors[curve],
                                      Number(e, "chance", where), ChallengeCheckers::COMPARE_GREATER,
                                      Named(kTaskTypes, Field(e, "type", where), where), ignored);
            // The Challenge constructor turns isPerSession off for a task with this flag, so its
            // limit takes the larger factor for tasks that span runs.
            t->isAlwaysTotal = FlagOr(e, "isAlwaysTotal", false, where);
            t->isGrowByMultiplier = FlagOr(e, "isGrowByMultiplier", false, where);
            // Multiplies the condition's difficulty when the limit is computed. With the default
            // of 1, a condition of difficulty 0.5 halves the limit, and a factor of 2 would cancel
            // that.
            t->subTaskFactor = NumberOr(e, "subTaskFactor", 1, where);
        }

        const json& tutorList = Field(catalogue, "tutors", kCatalogueFile);
        if (!tutorList.is_array() || tutorList.size() != 3) throw ContentError("tutors: expected 3 entries");
        for (int i = 0; i < 3; ++i) {
            const json& e = tutorList[i];
            std::string where = "tutors " + std::to_string(i);
            // A null list keeps the tutorials apart from the catalogue tasks, so they take no
            // stored index and get no list of allowed conditions. They are reached through the
            // tutors array instead.
            tutors[i] = MainTask::Create(
                nullptr, Text(e, "tname", where), ChallengeText::Localize(Text(e, "message", where)), 1.0f,
                tutorCurve, 1.0f, ChallengeCheckers::COMPARE_GREATER,
                Named(kTaskTypes, Field(e, "type", where), where), std::vector<SubTask::Type>{});
            tutors[i]->isAlwaysTotal = true;
        }

        const json& subList = Field(catalogue, "subTasks", kCatalogueFile);
        if (!subList.is_array()) throw ContentError("subTasks: expected a list");
        for (std::size_t i = 0; i < subList.size(); ++i) {
            const json& e = subList[i];
            std::string where = "subTasks " + std::to_string(i);
            std::string kind = Text(e, "kind", where);
            std::string name = Text(e, "tname", where);
            std::string message = ChallengeText::Localize(Text(e, "message", where));
            SubTask::Type type = Named(kSubTypes, Field(e, "type", where), where);
            // TYPE_END marks the absence of a condition and is also the size of the accumulator
            // array, so a condition of this type would have no accumulator to count in.
            if (type == SubTask::TYPE_END) throw ContentError(where + ": TYPE_END is not a condition");
            float difficulty = Number(e, "difficulty", where);
            bool multiple = FlagOr(e, "isMultiple", false, where);
            // The kind picks the class to build, while the type picks the condition it stands for,
            // and the two are read independently. Each branch below either sets this pointer or
            // throws, so it can be used after the chain without a null check. The object belongs
            // to subTasks.
            SubTask* made = nullptr;
            if (kind == "SubTask")
                made = SubTask::Create<SubTask>(subTasks, name, message, type, difficulty, multiple, 0);
            else if (kind == "SubTaskWhileSide")
                made =
                    SubTask::Create<SubTaskWhileSide>(subTasks, name, message, type, difficulty, multiple, 0);
            else if (kind == "SubTaskLand")
                made = SubTask::Create<SubTaskLand>(subTasks, name, message, type, difficulty, multiple, 0);
            else if (kind == "SubTaskCharacter")
                made =
                    SubTask::Create<SubTaskCharacter>(subTasks, name, message, type, difficulty, multiple, 0);
            else if (kind == "SubTaskAnimal")
                made = SubTask::Create<SubTaskAnimal>(subTasks, name, message, type, difficulty, multiple, 0);
            else
                throw ContentError(where + ": unknown kind \"" + kind + "\"");
            // A bound that is absent from the content is stored as -1.
            made->minDifficulty = static_cast<int>(NumberOr(e, "minDifficulty", -1, where));
            made->maxDifficulty = static_cast<int>(NumberOr(e, "maxDifficulty", -1, where));
        }

        const json& rewards = Field(catalogue, "rewards", kCatalogueFile);
        if (!rewards.is_array()) throw ContentError("rewards: expected a list of reward lists");
        // The position in the outer list is the difficulty, as the lookup for predefined
        // challenges shows. An empty inner list is still stored, because leaving it out would
        // shift the rewards of each later difficulty down by one.
        for (std::size_t d = 0; d < rewards.size(); ++d) {
            std::string where = "rewards " + std::to_string(d);
            std::vector<RewardInfo> list;
            for (const json& r : rewards[d]) {
                // The shape and both integers are checked before anything is read, so 2.5 as a
                // value is an error here and is not cut down to 2.
                if (!r.is_array() || r.size() != 3 || !r[1].is_number_integer() || !r[2].is_number_integer())
                    throw ContentError(where + ": a reward is [type, value, power]");
                list.emplace_back(Named(kRewardTypes, r[0], where), r[1].get<int>(), r[2].get<int>());
            }
            rewardInfo.push_back(std::move(list));
        }

        const json& shorts = Field(catalogue, "landShorts", kCatalogueFile);
        if (!shorts.is_array() || shorts.size() != landShorts.size())
            throw ContentError("landShorts: expected 5 texts, one per biome number");
        for (std::size_t i = 0; i < landShorts.size(); ++i) {
            if (!shorts[i].is_string()) throw ContentError("landShorts: expected texts");
            landShorts[i] = shorts[i].get<std::string>();
        }

        // Allowed conditions, from the catalogue as it is before the special makers add to it.
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            // Indexing the map creates the entry even if the task ignores each condition, so every
            // catalogue task ends up with a list, possibly an empty one. The stored pointers stay
            // valid when subTasks grows later, since growth moves the unique_ptr holders and not
            // the objects they own.
            auto& allowed = subTasksFormainTask[static_cast<int>(i)];
            for (auto& sub : subTasks) {
                const auto& ign = tasks[i]->ignoredSubTask;
                if (std::find(ign.begin(), ign.end(), sub->type) == ign.end()) allowed.push_back(sub.get());
            }
        }

        const json& predefs = Field(catalogue, "predefined", kCatalogueFile);
        if (!predefs.is_array()) throw ContentError("predefined: expected a list");
        for (std::size_t p = 0; p < predefs.size(); ++p) {
            const json& e = predefs[p];
            std::string where = "predefined " + std::to_string(p);
            int d = static_cast<int>(Number(e, "difficulty", where));
            const json& list = Field(e, "tasks", where);
            if (!list.is_array() || list.empty() || list.size() > 3)
                throw ContentError(where + ": expected 1 to 3 tasks");
            // Slots past the end of the content list stay null, and their limits in pre stay 0.
            std::array<std::shared_ptr<MainTask>, 3> made{};
            PredefChallange pre;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const json& te = list[i];
                std::string tw = where + " task " + std::to_string(i);
                std::shared_ptr<MainTask> task;
                // The first key found decides how the task is obtained, so an entry with both
                // "tutor" and "task" uses the tutorial. The first two keys share an existing
                // object, while the others call a maker.
                if (te.contains("tutor")) {
                    int k = static_cast<int>(Number(te, "tutor", tw));
                    if (k < 0 || k > 2) throw ContentError(tw + ": no tutorial task " + std::to_string(k));
                    task = tutors[k];
                } else if (te.contains("task")) {
                    // The search runs on after a match, so if two catalogue tasks share a name,
                    // the later one is used.
                    std::string name = Text(te, "task", tw);
                    for (auto& t : tasks)
                        if (t->tname == name) task = t;
                    if (!task) throw ContentError(tw + ": no catalogue task \"" + name + "\"");
                } else if (te.contains("reachLand")) {
                    task =
                        MakeRitchLandForm(Text(te, "key", tw), static_cast<int>(Number(te, "reachLand", tw)));
                } else if (te.contains("keepAnimForm")) {
                    task = MakeKeepAnimForm(Number(te, "keepAnimForm", tw), FlagOr(te, "perRun", false, tw));
                } else if (te.contains("soulWhileDead")) {
                    task = MakeSoulWhileDead(Named(kSubTypes, te["soulWhileDead"], tw));
                } else if (te.contains("gemsUsed")) {
                    task = MakeGemsUsed();
                } else {
                    throw ContentError(tw + ": unknown task maker");
                }
                made[i] = task;
                // The limit is required for each kind of task, tutorials included. It is kept in
                // pre beside the per-run flag and is not written to the task, which other
                // predefined challenges may share.
                int limit = static_cast<int>(Number(te, "limit", tw));
                bool perRun = FlagOr(te, "perRun", false, tw);
                (i == 0 ? pre.task1Limit : i == 1 ? pre.task2Limit : pre.task3Limit) = limit;
                (i == 0 ? pre.isperSession1 : i == 1 ? pre.isperSession2 : pre.isperSession3) = perRun;
            }
            // Fully predefined challenges carry their own rewards; the others get the generator's.
            std::vector<RewardInfo> rewardsOfD;
            // With 3 tasks at difficulty 4, this copies rewardInfo[4]. With 2 tasks, or a
            // difficulty outside the table, the list stays empty.
            if (list.size() == 3 && d >= 0 && d < static_cast<int>(rewardInfo.size()))
                rewardsOfD = rewardInfo[d];
            // The constructor without tasks is used and the array is assigned afterwards, which
            // bypasses MakeTaskLimmit. No cells are set, progress is not reset and no limits are
            // computed at this point.
            pre.challange = std::make_shared<Challenge>(d, rewardsOfD);
            pre.challange->tasks = made;
            // If the content lists the same difficulty twice, the later entry replaces the earlier
            // one.
            predefChallenge[d] = pre;
        }
    } catch (const ContentError& e) {
        engine::Log::Error(std::string("ChallengeController: ") + e.what());
        ClearCatalogue();
        return false;
    } catch (const json::exception& e) {
        // Catches errors raised by the JSON library itself, which the checks above have not turned
        // into a ContentError. The cleanup is the same, so a half-filled catalogue is not left
        // behind.
        engine::Log::Error(std::string("ChallengeController: malformed challenge content: ") + e.what());
        ClearCatalogue();
        return false;
    }
    // Set only once each section has been read, so IsLoaded stays false after a failure at any
    // point.
    loaded_ = true;
    return true;
}
