// The menu's soul and gem counters roll towards the totals and land exactly.
#include <gtest/gtest.h>

#include <vector>

#include "game/menu/RollingCounter.h"

namespace {
std::vector<int> Roll(int (*step)(int, int), int from, int to) {
    std::vector<int> steps;
    for (int guard = 0; from != to && guard < 100000; ++guard) {
        const int next = step(from, to);
        steps.push_back(next - from);
        from = next;
    }
    EXPECT_EQ(from, to);
    return steps;
}
} // namespace

TEST(RollingCounter, SoulsClimbByThousandsThenHundredsThenTensThenOnesAndLandExactly) {
    const auto steps = Roll(RollingCounter::StepSouls, 0, 12345);
    ASSERT_FALSE(steps.empty());
    // Steps only shrink on the way up.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_LE(steps[i], steps[i - 1]) << "step " << i;
    EXPECT_EQ(steps.front(), 1100); // the thousands and the hundreds rules both apply far from the total
    EXPECT_EQ(steps.back(), 1);
    EXPECT_NE(std::find(steps.begin(), steps.end(), 100), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), 10), steps.end());
}

TEST(RollingCounter, SmallGapsAndFallsMoveByTheRightSteps) {
    EXPECT_EQ(RollingCounter::StepSouls(100, 107), 101); // 7 below: ones, not tens
    EXPECT_EQ(RollingCounter::StepSouls(100, 111), 110);
    EXPECT_EQ(RollingCounter::StepSouls(500, 300), 400); // a purchase rolls down by hundreds
    EXPECT_EQ(RollingCounter::StepSouls(305, 300), 304);
    EXPECT_EQ(RollingCounter::StepSouls(-1000, 50), 50); // the unset start jumps to the total
    Roll(RollingCounter::StepSouls, 2000, 0);
    EXPECT_EQ(RollingCounter::StepGems(0, 60), 5);
    EXPECT_EQ(RollingCounter::StepGems(0, 50), 1);
    EXPECT_EQ(RollingCounter::StepGems(9, 3), 8);
    EXPECT_EQ(RollingCounter::StepGems(-1000, 3), 3);
    Roll(RollingCounter::StepGems, 0, 200);
}
