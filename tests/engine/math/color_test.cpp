/*
 * Pins down colour and four-component vector arithmetic, and the conversion between float channels
 * and bytes.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Color32;
using engine::Vector3;
using engine::Vector4;

TEST(Color, NamedColoursAndArithmetic) {
    EXPECT_TRUE(Color::white() == Color(1, 1, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    // Scaling includes alpha, so half of an opaque red is also half transparent.
    EXPECT_TRUE(Color::red() * 0.5f == Color(0.5f, 0, 0, 0.5f));
    EXPECT_TRUE(Color::white() * Color::red() == Color::red());
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 2) == Color::white());
    EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.25f) == Color(0.25f, 0.25f, 0.25f, 1));
    EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color(0.5f, 0, 0, 0), 2) == Color(1, 0, 0, 0));
    EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6);
    EXPECT_FALSE(Color::red() == Color(1, 0, 0.001f));
}

TEST(Color, ByteConversionClampsAndRounds) {
    // Channels are clamped first, then 0.5 * 255 = 127.5 becomes 128. The next check gives 2 for
    // 2.5, so ties go to the even number and not upwards.
    EXPECT_EQ(Color32::FromColor(Color(1.5f, -1, 0.5f, 1)), Color32(255, 0, 128, 255));
    EXPECT_EQ(Color32::FromColor(Color(2.5f / 255, 0, 0, 0)).r, 2);
    Color back = Color32(255, 0, 51, 255).ToColor();
    EXPECT_TRUE(back == Color(1, 0, 0.2f, 1));
    // Blending bytes cuts off instead of rounding: 127.5 becomes 127.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 10, 0), 0.5f), Color32(127, 127, 5, 0));
    // A falling channel must not wrap around in unsigned arithmetic.
    EXPECT_EQ(Color32::Lerp(Color32(10, 0, 0, 0), Color32(0, 0, 0, 0), 0.5f).r, 5);
}

TEST(Vector4, BasicsAndConversions) {
    Vector4 v{Vector3(1, 2, 3)};
    EXPECT_EQ(v.w, 0.0f);
    EXPECT_TRUE(static_cast<Vector3>(v).Equals({1, 2, 3}));
    EXPECT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10.0f);
    // Too short to have a usable direction, so the result is zero.
    EXPECT_TRUE(Vector4(0, 0, 0, 1e-6f).normalized().Equals(Vector4::zero()));
    EXPECT_TRUE(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 0.5f) == Vector4(2, 2, 2, 2));
    Color c{Vector4(0.1f, 0.2f, 0.3f, 0.4f)};
    EXPECT_EQ(c.a, 0.4f);
}
