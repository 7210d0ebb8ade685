/*
 * Checks that FloatEnc, a float kept in obscured form, behaves like a plain float in conversions,
 * arithmetic, comparison and text. Values go in through constructors and SetValue and come out
 * through GetValue, while CheckAntiValue tells whether the stored fields still agree. The last
 * test changes those fields directly to see that check fail.
 */
#include "game/anticheat/FloatEnc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FloatEnc, ConversionsAndArithmetic) {
    FloatEnc f = 2.9f;
    EXPECT_EQ(static_cast<int32_t>(f), 2);
    EXPECT_EQ(static_cast<int32_t>(FloatEnc(-2.9f)), -2);
    EXPECT_EQ(static_cast<float>(f), 2.9f);
    EXPECT_EQ(FloatEnc(7).GetValue(), 7.0f);
    EXPECT_EQ(FloatEnc::FloatEncZero().GetValue(), 0.0f);

    FloatEnc d = 1.0f;
    // These calls change d in place and return the new value, so they chain: 1 + 0.5 = 1.5, then
    // 6, then 1.5 again. The numbers have exact binary forms, which is why plain equality works.
    EXPECT_EQ(d.AddValue(0.5f), 1.5f);
    EXPECT_EQ(d.MulValue(4.0f), 6.0f);
    EXPECT_EQ(d.DivValue(4.0f), 1.5f);
    EXPECT_TRUE(std::isinf(FloatEnc(1.0f).DivValue(0.0f))); // plain float division
    EXPECT_TRUE(std::isnan((FloatEnc(0.0f) / FloatEnc(0.0f)).GetValue()));

    FloatEnc a = 1.25f, b = 0.5f;
    EXPECT_EQ((a + b).GetValue(), 1.75f);
    EXPECT_EQ((a - b).GetValue(), 0.75f);
    EXPECT_EQ((a * b).GetValue(), 0.625f);
    EXPECT_EQ((a / b).GetValue(), 2.5f);
    // The binary operators build new values, so a still holds what it had before them.
    EXPECT_EQ(a.GetValue(), 1.25f);

    FloatEnc& same = ++a;
    EXPECT_EQ(&same, &a);
    EXPECT_EQ(a.GetValue(), 2.25f);

    a.SetValue(3);
    EXPECT_EQ(a.GetValue(), 3.0f);
    EXPECT_TRUE(a.CheckAntiValue());
}

TEST(FloatEnc, Comparisons) {
    FloatEnc a = 1.5f, b = 2.0f;
    EXPECT_TRUE(a < b && b > a && a <= b && a != b);
    EXPECT_TRUE(a > 1.0f && a < 2.0f && a == 1.5f && a >= 1.5f);
    // NaN is unequal to itself in float arithmetic, and the wrapper has to keep that rule.
    EXPECT_FALSE(FloatEnc(NAN) == FloatEnc(NAN));
}

TEST(FloatEnc, ToStringUsesSevenSignificantDigits) {
    const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},
                                                   {1.0f / 3, "0.3333333"},
                                                   {3.0f, "3"},
                                                   {1234567.0f, "1234567"},
                                                   {12345678.0f, "1.234568E+07"},
                                                   {0.00001f, "1E-05"},
                                                   {-0.0f, "0"},
                                                   {-2.5f, "-2.5"},
                                                   {NAN, "NaN"},
                                                   {INFINITY, "Infinity"},
                                                   {-INFINITY, "-Infinity"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FloatEnc(v).ToString(), text) << v;
}

TEST(FloatEnc, EditedMemoryFailsTheCheck) {
    FloatEnc f = 100.0f;
    ASSERT_TRUE(f.CheckAntiValue());
    FloatEnc edited = f;
    // Writes past SetValue, so the stored number no longer matches the data it is checked against.
    edited.value->value = edited.value->value * 2;
    EXPECT_FALSE(edited.CheckAntiValue());
    FloatEnc edited2 = f;
    // XOR with 1 flips the lowest bit, so the mask is certain to differ from the one the value was
    // stored with.
    edited2.mask ^= 1;
    EXPECT_FALSE(edited2.CheckAntiValue());
}

} // namespace
