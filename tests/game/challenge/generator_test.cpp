/*
 * Checks how challenges are made: which tasks and conditions may be drawn, how limits grow, which
 * rewards follow and how built challenges are kept. The fixture gives each test its own controller
 * with the catalogue loaded and a fixed random state. BuildNextChallenge takes a level, and the
 * difficulty it builds is two lower, while BuildEmptyChallengeWithReward takes the difficulty
 * itself. The tests at the end leave the fixture and look at broken content, the language files
 * and the curve on its own.
 */
#include "game/challenge/ChallengeController.h"
#include "game/challenge/ChallengeText.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/LocalizationFile.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

#include <fstream>
#include <set>

namespace {

std::string L(const std::string& key) {
    return LocalizationController::GetStr(key);
}

class Generator : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Random::InitState(1234);
        ASSERT_TRUE(cc.LoadTasks());
    }
    std::vector<int> AllowedIndices(int task) {
        std::vector<int> out;
        for (SubTask* s : cc.subTasksFormainTask[task])
            out.push_back(s->index);
        return out;
    }
    // Draws generated tasks for difficulty d with fixed chances, forgetting the history each time.
    template <class F> void Draw(int d, float subChance, float globalChance, int count, F&& check) {
        cc.chanceToGetSubTask = subChance;
        cc.chanceToBeGlobalTask = globalChance;
        for (int i = 0; i < count; ++i) {
            cc.prevTasks.clear();
            auto t = cc.MakeMainTasks(d);
            // A failed assertion leaves Draw only, so the calling test goes on with its own
            // checks.
            ASSERT_TRUE(t);
            check(*t);
        }
    }
    ChallengeController cc;
};

} // namespace

TEST_F(Generator, CatalogueAllowedConditionsFollowTheIgnoredLists) {
    ASSERT_EQ(cc.tasks.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(cc.tasks[i]->index(), i);
    using V = std::vector<int>;
    // The comparison covers order as well as content. Conditions 0 and 3 are in none of the lists,
    // and 1 and 2 only in those of tasks 0 and 2.
    EXPECT_EQ(AllowedIndices(0), (V{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(AllowedIndices(2), (V{1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(AllowedIndices(1), (V{4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(AllowedIndices(3), (V{4, 5, 6, 7, 9, 10, 11}));
    EXPECT_EQ(AllowedIndices(5), (V{4, 5, 6, 7, 9, 10, 11}));
    EXPECT_EQ(AllowedIndices(4), V{});
    EXPECT_EQ(AllowedIndices(6), (V{4, 5, 6, 7, 9, 11}));
    EXPECT_EQ(AllowedIndices(7), (V{4, 5, 6, 7, 9, 10}));
    // The special makers' conditions come after the twelve and are never drawn.
    ASSERT_GT(cc.subTasks.size(), 12u);
    for (std::size_t i = 12; i < cc.subTasks.size(); ++i)
        EXPECT_EQ(cc.subTasks[i]->tname, "TMP_LocationSubTask");
    EXPECT_EQ(cc.rewardInfo.size(), 26u);
}

TEST_F(Generator, FreshInstallStartsWithTheTutorialChallenge) {
    auto c = cc.BuildNextChallenge(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->difficulty, 0);
    EXPECT_EQ(cc.challenge(), c);
    const MainTask::Type types[] = {MainTask::TASK_TUTOR1, MainTask::TASK_TUTOR2, MainTask::TASK_TUTOR3};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(c->tasks[i]);
        EXPECT_EQ(c->tasks[i]->type, types[i]);
        EXPECT_EQ(c->tasks[i]->limmit, 1);
        EXPECT_EQ(c->tasks[i]->cell, i);
        // Tutorial tasks have no place in the catalogue list, where a task's index equals its
        // position, so theirs is -1.
        EXPECT_EQ(c->tasks[i]->index(), -1);
    }
    ASSERT_EQ(c->rewards.size(), 1u);
    EXPECT_EQ(c->rewards[0].type, RewardInfo::REWARD_Gems);
    EXPECT_EQ(c->rewards[0].power, 5);
}

TEST_F(Generator, PredefinedChallengesKeepTheirLimitsAndFlags) {
    // The variables are named after the difficulty: level 3 builds c1, level 16 builds c14.
    auto c1 = cc.BuildNextChallenge(3);
    EXPECT_EQ(c1->tasks[0]->tname, "RichMore");
    EXPECT_EQ(c1->tasks[0]->GetLocation(), 2);
    EXPECT_EQ(c1->tasks[0]->GetMessage(), L("REACH_MOUNT") + " ") << "its zone condition has no words";
    EXPECT_EQ(c1->tasks[1]->tname, "ScoreMore");
    EXPECT_EQ(c1->tasks[1]->limmit, 6000);
    EXPECT_EQ(c1->tasks[1]->GetMessage(), ChallengeText::Format(L("Score {0} Points"), "6000") + " ");
    EXPECT_EQ(c1->tasks[2]->limmit, 100);
    EXPECT_EQ(c1->rewards[0].type, RewardInfo::REWARD_PickUp);

    auto c4 = cc.BuildNextChallenge(6);
    EXPECT_EQ(c4->tasks[0]->type, MainTask::TASK_WHILE_TIME);
    EXPECT_EQ(c4->tasks[0]->subTask->type, SubTask::TYPE_SUB_ANY_ANIM_FORM);
    for (auto& t : c4->tasks)
        EXPECT_TRUE(t->isPerSession);

    auto c7 = cc.BuildNextChallenge(9);
    EXPECT_EQ(c7->tasks[1]->GetMainMessageOnly(), L("LAVA_SHORT") + " ");

    auto c14 = cc.BuildNextChallenge(16);
    EXPECT_EQ(c14->difficulty, 14);
    EXPECT_EQ(c14->tasks[0]->tname, "SoulWhileDeadMore");
    EXPECT_EQ(c14->tasks[0]->limmit, 10);
    EXPECT_EQ(c14->tasks[0]->subTask, nullptr);
    EXPECT_FALSE(c14->tasks[0]->isPerSession);
    // The first task is fixed; the other two come from the catalogue, so the test asks just for a
    // valid index, a limit of at least 1 and the right cell.
    for (int i = 1; i < 3; ++i) {
        ASSERT_TRUE(c14->tasks[i]);
        EXPECT_GE(c14->tasks[i]->index(), 0);
        EXPECT_GE(c14->tasks[i]->limmit, 1);
        EXPECT_EQ(c14->tasks[i]->cell, i);
    }
    EXPECT_EQ(c14->rewards.size(), 2u); // the reward table's entry 14

    auto c69 = cc.BuildNextChallenge(71);
    ASSERT_TRUE(c69->tasks[0]->subTask);
    EXPECT_EQ(c69->tasks[0]->subTask->type, SubTask::TYPE_SUB_WHILE_MONSTER);
    EXPECT_EQ(c69->tasks[0]->subTask->index, 7);
    EXPECT_EQ(c69->tasks[0]->limmit, 50);

    auto c28 = cc.BuildNextChallenge(30);
    EXPECT_TRUE(c28->tasks[0]->IsGemsTask());
    EXPECT_EQ(c28->tasks[0]->limmit, 3);
}

TEST_F(Generator, SameLevelReturnsTheSameChallengeWithItsProgress) {
    auto c = cc.BuildNextChallenge(25);
    c->tasks[1]->counter = 42;
    EXPECT_EQ(cc.BuildNextChallenge(25), c);
    EXPECT_EQ(c->tasks[1]->counter, 42);
    EXPECT_EQ(cc.challenge(), c);
    // An earlier level does not replace the current challenge.
    auto earlier = cc.BuildNextChallenge(12);
    EXPECT_NE(earlier, c);
    EXPECT_EQ(cc.challenge(), c);
}

// The larger the limit, the coarser the rounding: 77 goes to 75, but 5250 goes to 5000. 2750 and
// 2850 both become 2800, so rounding halves up to the next hundred would fail, as it makes 2900 of
// 2850. At the low end 1.7 stays as it is and 0.4 is raised to 1.
TEST(ChallengeLimit, RoundingTable) {
    struct Case {
        float raw, rounded;
    } cases[] = {
        {2750, 2800},   {2850, 2800},   {75, 75},         {77, 75},         {1.7f, 1.7f},
        {0.4f, 1},      {50, 50},       {52.5f, 50},      {57.5f, 60},      {105, 100},
        {115, 120},     {525, 500},     {575, 600},       {5250, 5000},     {5750, 6000},
        {15500, 16000}, {16500, 16000}, {155000, 160000}, {165000, 160000},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Challenge::RoundLimmit(c.raw), c.rounded) << c.raw;
}

TEST_F(Generator, LimitGrowsWithDifficultyAndIsTripledOverAllRuns) {
    for (int d : {9, 30, 60, 100}) {
        // Clones are used because the Challenge constructor writes the limit, the cell and the
        // counter into the tasks it is given, and the catalogue's own must stay as loaded.
        auto perRun = cc.tasks[1]->Clone(); // DistanceMore, no multiplier
        perRun->isPerSession = true;
        auto total = cc.tasks[1]->Clone();
        Challenge c(d, perRun, total, nullptr, {});
        float expected = Challenge::RoundLimmit(4500 * cc.challengeGrovFactors[1].Evaluate(d / 100.0f));
        EXPECT_EQ(perRun->limmit, std::trunc(expected)) << d;
        // The factor 3 goes in before the rounding, so the total need not be three times the
        // rounded limit per run.
        EXPECT_EQ(total->limmit, std::trunc(Challenge::RoundLimmit(
                                     3 * 4500 * cc.challengeGrovFactors[1].Evaluate(d / 100.0f))));
        EXPECT_EQ(total->cell, 1);
    }
    // Score grows with (d + m) as well.
    auto score = cc.tasks[0]->Clone();
    score->isPerSession = true;
    Challenge c(25, score, nullptr, nullptr, {});
    // Difficulty 25 reads the curve at 0.25 and gives the factor 45, so m is 20.
    EXPECT_EQ(score->limmit,
              std::trunc(Challenge::RoundLimmit(16000 * cc.challengeGrovFactors[0].Evaluate(0.25f) * 45)));
    // Beyond the curve (difficulty above 115) the limit stays in a band around the curve's end.
    for (int i = 0; i < 50; ++i) {
        auto far = cc.tasks[2]->Clone();
        far->isPerSession = true;
        Challenge beyond(400, far, nullptr, nullptr, {});
        // Multiplied out, the band reaches from about 0.96 to about 1.19 times the curve's end
        // value. Fifty builds are tried because one might land inside by luck.
        float end = 2800 * cc.challengeGrovFactors[2].Evaluate(1.0f);
        EXPECT_GE(far->limmit, end * 0.97f * 0.99f);
        EXPECT_LE(far->limmit, end * 1.03f * (1 + 29 * 0.005f) * 1.01f);
    }
    // A limit set by hand is kept, and the task's progress starts over.
    auto built = cc.tasks[2]->Clone();
    built->limmit = 123;
    built->isLimmitBuilded = true;
    built->counter = 5;
    // Null tasks are accepted, so a single one can be tested in the third place. The flag is used
    // up here: a second build from the same task would work the limit out again.
    Challenge kept(30, nullptr, nullptr, built, {});
    EXPECT_EQ(built->limmit, 123);
    EXPECT_EQ(built->counter, 0);
    EXPECT_FALSE(built->isLimmitBuilded);
}

TEST_F(Generator, ConditionsOutsideTheirDifficultyWindowAreDropped) {
    std::set<int> seen20, seen70;
    // With a condition chance of 1 and 600 draws, a missing type is a sign that it was dropped
    // rather than bad luck. A task whose condition is dropped stays without one, hence the null
    // check. Jump is closed at 20 and open at 70; running by the side is the reverse.
    Draw(20, 1.0f, 0.5f, 600, [&](const MainTask& t) {
        if (t.subTask) seen20.insert(t.subTask->type);
    });
    EXPECT_EQ(seen20.count(SubTask::TYPE_SUB_JUMP), 0u);
    EXPECT_EQ(seen20.count(SubTask::TYPE_SUB_WHILE_MONSTER), 1u);
    EXPECT_EQ(seen20.count(SubTask::TYPE_SUB_WHILE_CHARACTER), 1u);
    EXPECT_EQ(seen20.count(SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE), 1u);
    Draw(70, 1.0f, 0.5f, 600, [&](const MainTask& t) {
        if (t.subTask) seen70.insert(t.subTask->type);
    });
    EXPECT_EQ(seen70.count(SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE), 0u);
    EXPECT_EQ(seen70.count(SubTask::TYPE_SUB_JUMP), 1u);
    Draw(10, 1.0f, 0.5f, 400, [&](const MainTask& t) {
        if (t.subTask) {
            EXPECT_NE(t.subTask->type, SubTask::TYPE_SUB_WHILE_MONSTER);
            EXPECT_NE(t.subTask->type, SubTask::TYPE_SUB_WHILE_CHARACTER);
        }
    });
}

TEST_F(Generator, TotalOnlyKindsAreNeverPerRunAndSpendingHasNoCondition) {
    int spend = 0, pickups = 0;
    // A global chance of 0 steers the draws towards tasks within one run, so a total here must
    // come from the kind of task.
    Draw(40, 1.0f, 0.0f, 800, [&](const MainTask& t) {
        if (t.type == MainTask::TASK_SPEND_SOUL) {
            ++spend;
            EXPECT_FALSE(t.isPerSession);
            EXPECT_EQ(t.subTask, nullptr);
        }
        if (t.type == MainTask::TASK_PICK_UP) {
            ++pickups;
            EXPECT_FALSE(t.isPerSession);
        }
    });
    // Without these counts the checks inside the lambda might never have run.
    EXPECT_GT(spend, 0);
    EXPECT_GT(pickups, 0);
}

TEST_F(Generator, RecentKindsAreAvoidedAndTheHistoryKeepsSix) {
    for (int i = 0; i < 300; ++i) {
        cc.prevTasks.clear();
        // The jump is the oldest of the four entries, and the test does not expect it to be
        // avoided: only the three latest kinds are.
        cc.prevTasks.push_back({MainTask::TASK_JUMP, SubTask::TYPE_END, false});
        cc.prevTasks.push_back({MainTask::TASK_SCORE, SubTask::TYPE_END, false});
        cc.prevTasks.push_back({MainTask::TASK_DISTANCE, SubTask::TYPE_END, true});
        cc.prevTasks.push_back({MainTask::TASK_SOUL, SubTask::TYPE_END, false});
        auto t = cc.MakeMainTasks(30);
        EXPECT_NE(t->type, MainTask::TASK_SCORE);
        EXPECT_NE(t->type, MainTask::TASK_DISTANCE);
        EXPECT_NE(t->type, MainTask::TASK_SOUL);
        ASSERT_EQ(cc.prevTasks.size(), 5u);
        EXPECT_EQ(cc.prevTasks.back().taskType, t->type);
        EXPECT_EQ(cc.prevTasks.back().isPerSession, t->isPerSession);
        EXPECT_EQ(cc.prevTasks.back().subType, t->subTask ? t->subTask->type : SubTask::TYPE_END);
    }
    // Five more draws would make ten entries, but the list stops at six.
    for (int i = 0; i < 5; ++i)
        cc.MakeMainTasks(30);
    EXPECT_EQ(cc.prevTasks.size(), 6u);
}

TEST_F(Generator, HistoryOfOneKindOnlyGivesUpAfterTenPasses) {
    // With a single-kind catalogue every pass matches; the loop must still end.
    cc.tasks.resize(1);
    for (int i = 0; i < 4; ++i)
        cc.prevTasks.push_back({MainTask::TASK_SCORE, SubTask::TYPE_END, false});
    auto t = cc.MakeMainTasks(30);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->type, MainTask::TASK_SCORE);
}

TEST_F(Generator, RewardsBeyondTheTable) {
    EXPECT_EQ(cc.MakeReward(24)[0].type, RewardInfo::REWARD_Gems);
    // The table has 26 entries, 0 to 25, so 26 and 27 follow the rule beyond it: a multiplier for
    // both, and one gem in front of it for odd 27.
    auto odd = cc.MakeReward(27);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0].type, RewardInfo::REWARD_Gems);
    EXPECT_EQ(odd[0].power, 1);
    EXPECT_EQ(odd[1].type, RewardInfo::REWARD_Multiplier);
    auto even = cc.MakeReward(26);
    ASSERT_EQ(even.size(), 1u);
    EXPECT_EQ(even[0].type, RewardInfo::REWARD_Multiplier);

    // Of the two rewards for 27 the empty challenge keeps the multiplier and leaves out the gem.
    auto empty = cc.BuildEmptyChallengeWithReward(27);
    EXPECT_FALSE(empty->HasTasks());
    ASSERT_EQ(empty->rewards.size(), 1u);
    EXPECT_EQ(empty->rewards[0].type, RewardInfo::REWARD_Multiplier);
    EXPECT_EQ(cc.savedChallenges.at(27), empty);
    // A difficulty already built is kept.
    auto built = cc.BuildNextChallenge(10);
    // This call takes a difficulty and the one above a level, so 8 and 10 mean the same entry.
    cc.BuildEmptyChallengeWithReward(8);
    EXPECT_EQ(cc.savedChallenges.at(8), built);
}

TEST(GeneratorContent, BrokenContentIsReportedAndBuildsNothingStored) {
    engine::Log::Clear();
    ChallengeController cc;
    auto catalogue = nlohmann::json::parse(R"({"tasks": [{"tname": "X"}]})");
    auto curves = nlohmann::json::object();
    EXPECT_FALSE(cc.LoadTasks(catalogue, curves));
    EXPECT_GT(engine::Log::ErrorCount(), 0u);
    EXPECT_FALSE(cc.IsLoaded());
    // Even after a failed load the result is not null: it is a challenge without tasks that is
    // neither stored nor made current. MakeMainTasks does return null.
    auto c = cc.BuildNextChallenge(5);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->HasTasks());
    EXPECT_EQ(cc.challenge(), nullptr);
    EXPECT_TRUE(cc.savedChallenges.empty());
    EXPECT_EQ(cc.MakeMainTasks(5), nullptr);
}

TEST(GeneratorContent, EveryChallengeTextHasAnEntryInEveryLanguageFile) {
    std::ifstream in(engine::Resources::Root() / "Challenge" / "Catalogue.json");
    auto catalogue = nlohmann::json::parse(in);
    std::set<std::string> keys = {"Keep animal form {0}s",
                                  "Collect {0} souls at the time of death",
                                  "Boost your beast with {0} gems",
                                  "IN_A_RUN",
                                  "Left",
                                  "Center",
                                  "Right",
                                  "Wooden",
                                  "Mountain",
                                  "Lava",
                                  "Snow"};
    for (const char* list : {"tasks", "tutors", "subTasks"})
        for (const auto& e : catalogue[list])
            keys.insert(e["message"].get<std::string>());
    for (const auto& s : catalogue["landShorts"])
        if (!s.get<std::string>().empty()) keys.insert(s.get<std::string>());
    for (const auto& p : catalogue["predefined"])
        for (const auto& t : p["tasks"])
            if (t.contains("key")) keys.insert(t["key"].get<std::string>());
    // A further language is checked only once its file is added to this list.
    for (const char* file : {"Localization/Localization.xml", "Localization/Localization_German.xml"}) {
        auto text = engine::Resources::LoadText(file);
        ASSERT_TRUE(text) << file;
        // A new table per file, so a text missing in one language is not covered by the other.
        LocalizedStrings table;
        LocalizationFile::Parse(*text, table);
        for (const auto& k : keys) {
            ASSERT_TRUE(table.count(k)) << file << " lacks \"" << k << "\"";
            // Texts with a limit or a value keep its placeholder.
            if (k.find("{0}") != std::string::npos) {
                EXPECT_NE(table[k].find("{0}"), std::string::npos) << k;
            }
        }
    }
}

TEST(ChallengeCurveContent, StraightSegmentsHeldEnds) {
    std::string error;
    // Keys may be objects or pairs, and further members such as "why" are ignored. Halfway between
    // 1 and 2 gives 1.5, halfway between 2 and 0 gives 1, and outside the keys the nearest end
    // value holds.
    auto curve = ChallengeCurve::FromJson(
        nlohmann::json::parse(R"([{"t": 0, "v": 1, "why": "x"}, [0.5, 2], [1, 0]])"), error);
    ASSERT_TRUE(curve) << error;
    EXPECT_FLOAT_EQ(curve->Evaluate(-1), 1);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(curve->Evaluate(0.75f), 1.0f);
    EXPECT_FLOAT_EQ(curve->Evaluate(100), 0);
    EXPECT_FLOAT_EQ(curve->LastKeyTime(), 1);
    // Two keys at one time would leave a segment of no length to divide by, so they are refused,
    // like a value that is no number.
    EXPECT_FALSE(ChallengeCurve::FromJson(nlohmann::json::parse(R"([[0, 1], [0, 2]])"), error));
    EXPECT_FALSE(ChallengeCurve::FromJson(nlohmann::json::parse(R"([[0, "a"]])"), error));
    EXPECT_FLOAT_EQ(ChallengeCurve().Evaluate(3), 0);
}
