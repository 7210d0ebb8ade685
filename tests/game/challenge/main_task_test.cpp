/*
 * Builds tasks and conditions by hand, feeds them measured run data and compares counters,
 * progress and texts, with no controller involved. Data goes in through CheckTask, which fills a
 * task's counter from the run record or from a condition's accumulator in the SubHelper.
 * GetTaskProgress then turns the counter into a fraction and latches completion, so it has to
 * follow CheckTask. Later tests cover the values of conditions: how they are worded, and which
 * ones MakeRandomValue may pick at a given level.
 */
#include "game/challenge/MainTask.h"
#include "game/challenge/SubTaskKinds.h"
#include "game/localization/LocalizationController.h"

#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <set>

using CC = ChallengeCheckers;

namespace {

// The null list keeps the task out of a catalogue, so its index stays -1, and the limit is
// overwritten so that a test states its own threshold.
std::shared_ptr<MainTask> MakeTask(MainTask::Type type, const std::string& message, float limit) {
    auto t = MainTask::Create(nullptr, "T", message, 1.0f, ChallengeCurve({{0, 1}, {1, 1}}), 1.0f,
                              CC::COMPARE_GREATER, type, std::vector<SubTask::Type>{});
    t->limmit = limit;
    return t;
}

std::string L(const std::string& key) {
    return LocalizationController::GetStr(key);
}

} // namespace

TEST(MainTask, CatalogueCreationNumbersTasksAndCopiesKeepKindAndDefinition) {
    MainTask::List list;
    auto a = MainTask::Create(&list, "A", "a {0}", 1.0f, ChallengeCurve(), 1.0f, CC::COMPARE_GREATER,
                              MainTask::TASK_SCORE, std::vector<SubTask::Type>{});
    auto g = MainTask::Create<MainTaskGemsUsed>(&list, "G", "g {0}", 1.0f, ChallengeCurve(), 1.0f,
                                                CC::COMPARE_GREATER, MainTask::TASK_SOUL,
                                                std::vector<SubTask::Type>{});
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(g->index(), 1);
    EXPECT_EQ(MakeTask(MainTask::TASK_SCORE, "x", 1)->index(), -1);
    EXPECT_FALSE(a->IsGemsTask());
    EXPECT_TRUE(g->IsGemsTask());

    // Values apart from the fresh state tell a copied field from a reset one: Clone drops counter
    // 5 and the completed flag but keeps limit 7, stored counter 3 and cell 2.
    g->counter = 5;
    g->limmit = 7;
    g->isCompleted = true;
    g->isLimmitBuilded = true;
    g->globTmpCounter = 3;
    g->cell = 2;
    auto copy = g->Clone();
    EXPECT_TRUE(copy->IsGemsTask());
    EXPECT_EQ(copy->index(), 1);
    EXPECT_EQ(copy->counter, 0);
    EXPECT_FALSE(copy->isCompleted);
    EXPECT_EQ(copy->limmit, 7);
    EXPECT_TRUE(copy->isLimmitBuilded);
    EXPECT_EQ(copy->globTmpCounter, 3);
    EXPECT_EQ(copy->cell, 2);
}

TEST(MainTask, PerRunTaskStartsEachRunFromZeroAndTotalTaskFromStoredCounter) {
    CC::SubHelper helper;
    CC::CheckerData run;
    run.collectSouls = 800;
    for (bool perRun : {true, false}) {
        auto t = MakeTask(MainTask::TASK_SOUL, "Collect {0} Souls", 1000);
        t->isPerSession = perRun;
        EXPECT_FALSE(t->CheckTask(run, helper));
        t->UpdateTmpData(); // end of the first run at 80%
        CC::CheckerData second;
        second.collectSouls = 300;
        // The second run measures 300. The total task adds the 800 stored by UpdateTmpData,
        // reaching 1100 and passing 1000; the per-run task has only its 300.
        bool done = t->CheckTask(second, helper);
        EXPECT_EQ(t->counter, perRun ? 300 : 1100) << perRun;
        EXPECT_EQ(done, !perRun);
        EXPECT_FALSE(t->isCompleted) << "CheckTask never latches";
    }
}

TEST(MainTask, ProgressIsFractionAndLatchesCompletionAtTheLimit) {
    CC::SubHelper helper;
    auto t = MakeTask(MainTask::TASK_DISTANCE, "Run {0} Meters", 1000);
    CC::CheckerData run;
    run.distance = 250;
    t->CheckTask(run, helper);
    // 250 of 1000 gives 0.25. The flag is read after this call because GetTaskProgress, not
    // CheckTask, is what sets it.
    EXPECT_FLOAT_EQ(t->GetTaskProgress(), 0.25f);
    EXPECT_FALSE(t->isCompleted);

    run.distance = 1000; // exactly the limit completes a COMPARE_GREATER task
    t->CheckTask(run, helper);
    EXPECT_FLOAT_EQ(t->GetTaskProgress(), 1.0f);
    EXPECT_TRUE(t->isCompleted);
    // Once latched the counter stays at the limit whatever is measured.
    CC::CheckerData nothing;
    EXPECT_TRUE(t->CheckTask(nothing, helper));
    EXPECT_EQ(t->counter, 1000);
    EXPECT_FLOAT_EQ(t->GetTaskProgress(), 1.0f);
}

TEST(MainTask, ConditionedTaskReadsItsConditionAccumulator) {
    CC::SubHelper helper;
    CC::CheckerData run;
    run.collectSouls = 50;
    // The different amounts 50, 7 and 11 let the counter show which source was read. The jump
    // amount is found in slot 0 although the task's cell is 2, while the land amount has to sit in
    // the slot of that cell.
    helper.subData[SubTask::TYPE_SUB_JUMP][0].collectSouls = 7;
    helper.subData[SubTask::TYPE_SUB_WHYLE_LOCATION][2].collectSouls = 11;
    SubTask jump("JumpSubTask", "while jumping", SubTask::TYPE_SUB_JUMP, 0.1f, false, 0);
    SubTaskLand land("LocationSubTask", "being on {0} land", SubTask::TYPE_SUB_WHYLE_LOCATION, 0.2f, true, 3);

    auto t = MakeTask(MainTask::TASK_SOUL, "Collect {0} Souls", 100);
    t->cell = 2;
    t->subTask = &jump;
    t->CheckTask(run, helper);
    EXPECT_EQ(t->counter, 7);
    t->subTask = &land;
    t->CheckTask(run, helper);
    EXPECT_EQ(t->counter, 11);
    EXPECT_EQ(t->GetLocation(), 3);
    t->subTask = nullptr;
    t->CheckTask(run, helper);
    EXPECT_EQ(t->counter, 50);
    EXPECT_EQ(t->GetLocation(), -1);

    // Tutorial counters ignore any condition.
    auto tut = MakeTask(MainTask::TASK_TUTOR2, "Learn how to collect souls", 1);
    // The jump accumulator is given no tutorTask2, so reaching the limit of 1 shows that the value
    // came from the run record.
    run.tutorTask2 = 1;
    tut->subTask = &jump;
    EXPECT_TRUE(tut->CheckTask(run, helper));
}

TEST(MainTask, MessagesJoinLimitConditionAndInARun) {
    SubTaskWhileSide side("SideSubTask", "close to {0} side", SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE, 0.2f, true,
                          -1);
    SubTask wordless("AnyForm", "", SubTask::TYPE_SUB_ANY_ANIM_FORM, 1, true, 0);
    // The full text is the main message, the condition, then the in-a-run suffix; the short text
    // leaves out only the condition. alwaysTotal suppresses the suffix even on a per-run task.
    struct Case {
        SubTask* sub;
        bool perRun, alwaysTotal;
        std::string full, shortText;
    } cases[] = {
        {nullptr, false, false, "Score 6000 Points ", "Score 6000 Points "},
        {nullptr, true, false, "Score 6000 Points " + L("IN_A_RUN"), "Score 6000 Points " + L("IN_A_RUN")},
        {nullptr, true, true, "Score 6000 Points ", "Score 6000 Points "},
        {&side, true, false, "Score 6000 Points close to " + L("Left") + " side " + L("IN_A_RUN"),
         "Score 6000 Points " + L("IN_A_RUN")},
        {&side, false, false, "Score 6000 Points close to " + L("Left") + " side ", "Score 6000 Points "},
        // A condition with no text of its own (the beast form, a zone) leaves no double space.
        {&wordless, true, false, "Score 6000 Points " + L("IN_A_RUN"), "Score 6000 Points " + L("IN_A_RUN")},
    };
    for (const auto& c : cases) {
        // The limit is printed with its fraction cut off: 6000.9 shows as 6000, where rounding
        // would give 6001.
        auto t = MakeTask(MainTask::TASK_SCORE, "Score {0} Points", 6000.9f);
        t->subTask = c.sub;
        t->isPerSession = c.perRun;
        t->isAlwaysTotal = c.alwaysTotal;
        EXPECT_EQ(t->GetMessage(), c.full);
        EXPECT_EQ(t->GetMainMessageOnly(), c.shortText);
    }
    auto reach = MakeTask(MainTask::TASK_DISTANCE, "REACH_LAVA", 1);
    reach->shortMessage = "LAVA_SHORT";
    EXPECT_EQ(reach->GetMainMessageOnly(), "LAVA_SHORT ");
    EXPECT_EQ(reach->GetMessage(), "REACH_LAVA ");
}

TEST(SubTaskKinds, ValueNamesAreClampedToTheirTables) {
    SubTaskWhileSide side("S", "close to {0} side", SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE, 0.2f, true, 0);
    SubTaskLand land("L", "being on {0} land", SubTask::TYPE_SUB_WHYLE_LOCATION, 0.2f, true, 0);
    SubTaskCharacter ch("C", "with character {0}", SubTask::TYPE_SUB_WHILE_CHARACTER, 1, true, 0);
    // Values outside a table take its nearest entry: land 9 reads as Snow, character 99 as Panda
    // and -4 as Human. Sides are centred on 0, so -1 is a proper value there.
    struct Case {
        SubTask* sub;
        int value;
        std::string text;
    } cases[] = {
        {&side, -1, "close to " + L("Left") + " side"},  {&side, 1, "close to " + L("Right") + " side"},
        {&side, 0, "close to " + L("Center") + " side"}, {&land, 2, "being on " + L("Mountain") + " land"},
        {&land, 3, "being on " + L("Lava") + " land"},   {&land, 9, "being on " + L("Snow") + " land"},
        {&land, 0, "being on " + L("Wooden") + " land"}, {&ch, 99, "with character " + L("Panda")},
        {&ch, -4, "with character " + L("Human")},
    };
    for (const auto& c : cases) {
        c.sub->value = c.value;
        EXPECT_EQ(c.sub->GetMessage(), c.text);
    }
    SubTask plain("P", "while jumping", SubTask::TYPE_SUB_JUMP, 0.1f, false, 5);
    // Built with value 5, this kind has nothing to draw, so MakeRandomValue puts it to 0.
    plain.MakeRandomValue(50);
    EXPECT_EQ(plain.value, 0);
    EXPECT_EQ(plain.GetMessage(), "while jumping");
}

// The name tables are static and shared by the whole test program, so they are handed back after
// each test, even one stopped by a failed assertion. The fixed seed makes the draws repeat.
class SubTaskValueDraws : public ::testing::Test {
  protected:
    void SetUp() override {
        savedCharacters = SubTaskCharacter::valueToStr;
        savedAnimals = SubTaskAnimal::valueToStr;
        engine::Random::InitState(7);
    }
    void TearDown() override {
        SubTaskCharacter::valueToStr = savedCharacters;
        SubTaskAnimal::valueToStr = savedAnimals;
    }
    std::vector<std::string> savedCharacters, savedAnimals;
};

TEST_F(SubTaskValueDraws, SideAndLandDrawOnlyTheirAllowedValues) {
    SubTaskWhileSide side("S", "", SubTask::TYPE_SUB_WHILE_RUN_BY_SIDE, 0.2f, true, 0);
    SubTaskLand land("L", "", SubTask::TYPE_SUB_WHYLE_LOCATION, 0.2f, true, 0);
    std::set<int> sides, lands;
    for (int i = 0; i < 400; ++i) {
        side.MakeRandomValue(30);
        land.MakeRandomValue(30);
        sides.insert(side.value);
        lands.insert(land.value);
    }
    // Comparing whole sets proves that no other value came up in 400 draws and that each allowed
    // one did. Center (0) can be worded but is not drawn.
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
    EXPECT_EQ(lands, (std::set<int>{2, 3}));
}

TEST_F(SubTaskValueDraws, CharacterUnlocksWithLevelAndStepsBackFromHeavyBeasts) {
    // Heavy names sit at 2 and 5 so that the step back can be seen: level 20 picks index 2 and
    // lands on Fox at 1.
    SubTaskCharacter::valueToStr = {"Human", "Fox", "HeavyPanda", "Cat", "Owl", "ThunderRhino", "Lynx"};
    SubTaskCharacter ch("C", "", SubTask::TYPE_SUB_WHILE_CHARACTER, 1, true, 0);
    struct Case {
        int level, value;
    } cases[] = {
        {10, 1}, // k = 0 (truncated toward zero), j = 1
        {15, 1}, // j = 1
        {20, 1}, // j = 2 is HeavyPanda: one step back
        {25, 3}, // j = 3
        {30, 4}, // j = 4
    };
    for (const auto& c : cases) {
        ch.MakeRandomValue(c.level);
        EXPECT_EQ(ch.value, c.value) << c.level;
    }
    // From j >= n - 1 the value is drawn from [0, n - 1), never a heavy beast.
    for (int i = 0; i < 300; ++i) {
        // With seven names n - 1 is 6, so Lynx at 6 is out of the draw, and without the heavy 2
        // and 5 only 0, 1, 3 and 4 remain.
        ch.MakeRandomValue(60);
        EXPECT_GE(ch.value, 0);
        EXPECT_LT(ch.value, 6);
        EXPECT_NE(ch.value, 2);
        EXPECT_NE(ch.value, 5);
    }
}

TEST_F(SubTaskValueDraws, AnimalFormIsTheFirstBeastBeforeLevel15) {
    SubTaskAnimal::valueToStr = {"wolf", "HeavyPanda", "Cat", "ThunderRhino", "Owl", "Lynx"};
    SubTaskAnimal an("A", "", SubTask::TYPE_SUB_ANIM_FORM, 0.25f, true, 4);
    an.MakeRandomValue(14);
    EXPECT_EQ(an.value, 0);
    an.MakeRandomValue(15); // j = 1 is HeavyPanda
    EXPECT_EQ(an.value, 0);
    // Levels 25 and 24 end on the same animal in different ways: 25 picks index 3 and steps back
    // to 2, 24 picks 2 directly.
    an.MakeRandomValue(25); // j = 3 is ThunderRhino
    EXPECT_EQ(an.value, 2);
    an.MakeRandomValue(24); // k = 1, j = 2
    EXPECT_EQ(an.value, 2);
}
