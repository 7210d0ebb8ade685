/*
 * Checks that IntEnc, an obscured 32-bit integer, keeps fixed rules for arithmetic, conversion,
 * copying and change detection. The number sits obscured in a heap holder reached through value,
 * and writes such as SetValue and AddValue redraw its parameters while keeping that holder.
 * Several tests compare holder pointers or raw stored numbers, so they depend on this layout as
 * well as on results.
 */
#include "game/anticheat/IntEnc.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Division by zero gives 0, and INT_MIN / -1 gives INT_MIN, because the true quotient 2147483648
// does not fit. Both are undefined for plain ints in C++, so they need handling of their own.
// Other quotients drop the fraction: -7 / 2 is -3.
TEST(IntEnc, DivisionRules) {
    struct Case {
        int32_t a, b, expected;
    };
    const Case cases[] = {{7, 0, 0},
                          {7, -1, -7},
                          {-7, 2, -3},
                          {7, 2, 3},
                          {-7, -2, 3},
                          {0, 5, 0},
                          {INT_MIN, -1, INT_MIN},
                          {INT_MIN, 2, INT_MIN / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        IntEnc a = c.a, b = c.b;
        EXPECT_EQ((a / b).GetValue(), c.expected);
        EXPECT_EQ(a.GetValue(), c.a); // operands unchanged
        // Unlike the operator above, DivValue stores the quotient in a, so this has to come after
        // the check that a is unchanged.
        EXPECT_EQ(a.DivValue(c.b), c.expected);
        EXPECT_EQ(a.GetValue(), c.expected);
        EXPECT_TRUE(a.CheckAntiValue());
    }
}

// Results are taken modulo 2^32: 65536 * 65536 is exactly 2^32 and leaves 0, and INT_MAX + 2 comes
// out as INT_MIN + 1.
TEST(IntEnc, ArithmeticWrapsAt32Bits) {
    IntEnc big = INT_MAX;
    EXPECT_EQ((big + IntEnc(1)).GetValue(), INT_MIN);
    EXPECT_EQ((IntEnc(INT_MIN) - IntEnc(1)).GetValue(), INT_MAX);
    EXPECT_EQ((IntEnc(65536) * IntEnc(65536)).GetValue(), 0);
    EXPECT_EQ(big.AddValue(2), INT_MIN + 1);
    IntEnc m = 0x40000000;
    EXPECT_EQ(m.MulValue(4), 0);
    IntEnc top = INT_MAX;
    ++top;
    EXPECT_EQ(top.GetValue(), INT_MIN);
}

TEST(IntEnc, ConversionsTruncateTowardZero) {
    EXPECT_EQ(IntEnc(12.7f).GetValue(), 12);
    EXPECT_EQ(IntEnc(-12.7f).GetValue(), -12);
    EXPECT_EQ(IntEnc(3e10f).GetValue(), INT_MAX); // saturates instead of undefined behaviour
    // NaN has no integer value, so it is mapped to 0.
    EXPECT_EQ(IntEnc(std::numeric_limits<float>::quiet_NaN()).GetValue(), 0);
    IntEnc x = 42;
    EXPECT_EQ(static_cast<int32_t>(x), 42);
    EXPECT_EQ(static_cast<float>(x), 42.0f);
    EXPECT_EQ(IntEnc().GetValue(), 0);
    EXPECT_EQ(IntEnc::IntEncZero().GetValue(), 0);
    EXPECT_EQ(IntEnc(-5).ToString(), "-5");
}

TEST(IntEnc, OperatorsMakeNewValuesAndIncrementsChangeInPlace) {
    IntEnc x = 6;
    x.AddValue(6);
    IntEnc y = x + IntEnc(6);
    IntEnc z = y + 7;
    EXPECT_EQ(z.GetValue(), 25);
    EXPECT_TRUE(z == IntEnc(25));
    EXPECT_EQ(x.GetValue(), 12);
    EXPECT_EQ(y.GetValue(), 18);

    IntEnc& same = ++x;
    EXPECT_EQ(&same, &x);
    EXPECT_EQ(x.GetValue(), 13);
    // The postfix form also changes x and returns a reference to it, not a copy of the old value
    // as built-in integers do.
    IntEnc& again = x--;
    EXPECT_EQ(&again, &x);
    EXPECT_EQ(x.GetValue(), 12);

    IntEnc copy = x; // a copy is independent
    ++copy;
    EXPECT_EQ(x.GetValue(), 12);
    EXPECT_EQ(copy.GetValue(), 13);
}

TEST(IntEnc, Comparisons) {
    IntEnc a = 3, b = 5;
    EXPECT_TRUE(a < b && b > a && a <= b && b >= a && a != b);
    EXPECT_TRUE(a <= 3 && a >= 3 && a < 4 && a > 2);
    EXPECT_FALSE(a > 3);
    EXPECT_TRUE(IntEnc(5) == b);
}

TEST(IntEnc, EveryWriteUsesFreshParametersAndAnEditedFieldIsCaught) {
    IntEnc x = 1000;
    // Reads the raw stored number, not the plain 1000, to compare after the same number is written
    // again.
    int32_t obscured = x.value->value;
    const Pvalue<int32_t>* holder = x.value.get();
    x.SetValue(1000);
    EXPECT_EQ(x.GetValue(), 1000);
    EXPECT_TRUE(x.CheckAntiValue());
    // Equal numbers are obscured differently (fresh parameters), in the holder the value has.
    EXPECT_NE(x.value->value, obscured);
    EXPECT_EQ(x.value.get(), holder);
    EXPECT_NE(x.value->value, 1000);

    IntEnc edited = x;
    edited.value->value += 1; // a memory editor bumps the number
    EXPECT_FALSE(edited.CheckAntiValue());
}

TEST(IntEnc, CopiesAndAssignedValuesOwnTheirHolders) {
    IntEnc a = 40;
    IntEnc b = a;
    IntEnc c = 7;
    const Pvalue<int32_t>* cHolder = c.value.get();
    c = a; // assignment reuses c's own holder
    EXPECT_EQ(c.value.get(), cHolder);
    // If a copy shared its holder, a write to one value would change the other. The separate
    // results 42, 80 and 40 below confirm that they stay apart.
    EXPECT_NE(b.value.get(), a.value.get());
    a.AddValue(2);
    b.MulValue(2);
    EXPECT_EQ(a.GetValue(), 42);
    EXPECT_EQ(b.GetValue(), 80);
    EXPECT_EQ(c.GetValue(), 40);
    EXPECT_TRUE(a.CheckAntiValue() && b.CheckAntiValue() && c.CheckAntiValue());

    IntEnc moved = std::move(a); // a moved-from value reads 0 and takes a holder again on write
    EXPECT_EQ(moved.GetValue(), 42);
    a.SetValue(5);
    EXPECT_EQ(a.GetValue(), 5);
    EXPECT_TRUE(a.CheckAntiValue());
}

// A step above the limit of 100 is dropped whole, not cut down to it: adding 101 leaves 60.
// Without a second constructor argument the limit is -1, which means none.
TEST(IntEnc, GrowthLimitDropsImplausibleSteps) {
    IntEnc guarded(10, 100);
    EXPECT_EQ(guarded.AddValue(50), 60);
    EXPECT_EQ(guarded.AddValue(101), 60);
    EXPECT_EQ(guarded.AddValue(-100), -40);
    EXPECT_EQ(IntEnc(10).growTreshold, -1);
}

} // namespace
