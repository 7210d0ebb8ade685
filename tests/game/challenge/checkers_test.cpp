/*
 * Checks the small building blocks of challenge progress on plain data: comparing a count with its
 * limit, adding one set of counters to another, and handing out accumulators by condition type and
 * cell. No scene or catalogue is loaded.
 */
#include "game/challenge/ChallengeCheckers.h"

#include <gtest/gtest.h>

using CC = ChallengeCheckers;

TEST(ChallengeCheckers, CompareRulesIncludeEqualityForLessAndGreater) {
    struct Case {
        float count, limit;
        CC::CompareType type;
        bool expected;
    } cases[] = {
        {1000, 1000, CC::COMPARE_GREATER, true}, {999.9f, 1000, CC::COMPARE_GREATER, false},
        {1001, 1000, CC::COMPARE_GREATER, true}, {1000, 1000, CC::COMPARE_LESS, true},
        {1001, 1000, CC::COMPARE_LESS, false},   {5, 5, CC::COMPARE_EQUALS, true},
        {4, 5, CC::COMPARE_EQUALS, false},       {5, 5, CC::COMPARE_NOT, false},
        {4, 5, CC::COMPARE_NOT, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CC::LimmitChecker(c.count, c.limit, c.type), c.expected) << c.count << " vs " << c.limit;
        // The last argument must not change the answer, so both values are tried against the same
        // expectation.
        EXPECT_EQ(CC::SimpleCheck(c.count, c.limit, c.type, true), c.expected);
        EXPECT_EQ(CC::SimpleCheck(c.count, c.limit, c.type, false), c.expected);
    }
}

TEST(ChallengeCheckers, AddSumsCountersAndLeavesFlagsAndIndices) {
    CC::CheckerData a;
    a.animalForm = 2;
    a.location = 3;
    a.tutorTask1 = 1;
    CC::CheckerData b;
    b.score = 1.5f;
    b.distance = 2;
    b.collectSouls = 3;
    b.collectPickUps = 4;
    b.spendSouls = 5;
    b.gatherShards = 6;
    b.spendTime = 0.5f;
    b.jumps = 7;
    b.slides = 8;
    b.gems = 9;
    b.soulWhileDead = 10;
    b.tutorTask1 = 5;
    b.isJump = true;
    b.animalForm = 7;
    b.location = 1;
    // Added twice to tell summing from copying: 1.5 must become 3. Flags, indices and tutorTask1
    // keep what a had, here 1 despite the 5 in b.
    a.Add(b);
    a.Add(b);
    EXPECT_FLOAT_EQ(a.score, 3);
    EXPECT_FLOAT_EQ(a.distance, 4);
    EXPECT_EQ(a.collectSouls, 6);
    EXPECT_EQ(a.collectPickUps, 8);
    EXPECT_EQ(a.spendSouls, 10);
    EXPECT_EQ(a.gatherShards, 12);
    EXPECT_FLOAT_EQ(a.spendTime, 1);
    EXPECT_EQ(a.jumps, 14);
    EXPECT_EQ(a.slides, 16);
    EXPECT_EQ(a.gems, 18);
    EXPECT_EQ(a.soulWhileDead, 20);
    EXPECT_EQ(a.tutorTask1, 1);
    EXPECT_FALSE(a.isJump);
    EXPECT_EQ(a.animalForm, 2);
    EXPECT_EQ(a.location, 3);
}

TEST(ChallengeCheckers, SubHelperHasOneAccumulatorPerCellOnlyForValueConditions) {
    CC::SubHelper h;
    // Types 0 to 7 have one accumulator, 8 to 12 have three, one per cell.
    for (int t = 0; t < 13; ++t)
        EXPECT_EQ(h.subData[t].size(), t >= 8 ? 3u : 1u) << t;
    // One-record conditions share element 0 whatever the cell.
    EXPECT_EQ(h.At(SubTask::TYPE_SUB_JUMP, 2), &h.subData[SubTask::TYPE_SUB_JUMP][0]);
    EXPECT_EQ(h.At(SubTask::TYPE_SUB_WHYLE_LOCATION, 2), &h.subData[SubTask::TYPE_SUB_WHYLE_LOCATION][2]);
    // There are three cells, 0 to 2, so 3 is out of range and gives null rather than a neighbour's
    // data.
    EXPECT_EQ(h.At(SubTask::TYPE_SUB_WHYLE_LOCATION, 3), nullptr);
    EXPECT_EQ(h.At(SubTask::TYPE_END, 0), nullptr);
    h.At(SubTask::TYPE_SUB_ANIM_FORM, 1)->jumps = 4;
    h.Clear();
    // Clear zeroes the counters but keeps the lists' sizes, so index 1 still exists.
    EXPECT_EQ(h.subData[SubTask::TYPE_SUB_ANIM_FORM][1].jumps, 0);
}
