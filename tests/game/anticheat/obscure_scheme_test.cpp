// Editing any one stored field of a protected value must fail its integrity test.
#include "game/anticheat/ObscureScheme.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

namespace {

// Decoding must give back the number, and the check word, computed from the encoded number and
// both parameters, must change when one of the three does.
TEST(ObscureScheme, IntRoundTripsAndEverySingleFieldEditIsCaught) {
    // The fixed seed repeats the same numbers and deltas on each run. The parameters are drawn
    // separately.
    std::mt19937 rng(99);
    for (int n = 0; n < 2000; ++n) {
        int32_t plain = static_cast<int32_t>(rng());
        obscure::Params p = obscure::DrawIntParams();
        int32_t e = obscure::EncodeInt(plain, p);
        int32_t a = obscure::IntCheck(e, p);
        ASSERT_EQ(obscure::DecodeInt(e, p), plain);
        int32_t delta = static_cast<int32_t>(rng() | 1); // never 0
        // Adds in unsigned arithmetic, where overflow wraps. The same sum on signed ints could
        // overflow, which is undefined.
        auto edit = [&](int32_t v) {
            return static_cast<int32_t>(static_cast<uint32_t>(v) + static_cast<uint32_t>(delta));
        };
        EXPECT_NE(obscure::IntCheck(edit(e), p), a);
        EXPECT_NE(obscure::IntCheck(e, {edit(p.shifter), p.mask}), a);
        EXPECT_NE(obscure::IntCheck(e, {p.shifter, edit(p.mask)}), a);
        // (editing the check word itself obviously mismatches)
    }
}

TEST(ObscureScheme, FloatRoundTripsStaysFiniteAndEverySingleFieldEditIsCaught) {
    std::mt19937 rng(7);
    // Floats are compared by their bits, since == would treat 0 and -0 as equal and miss a lost
    // sign.
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    for (int n = 0; n < 2000; ++n) {
        // Random bit patterns reach tiny, huge and negative floats alike. Infinities and NaN are
        // skipped, as only finite input is covered.
        float plain = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        if (!std::isfinite(plain)) continue;
        obscure::Params p = obscure::DrawFloatParams();
        ASSERT_TRUE(obscure::FloatParamsValid(p));
        float e = obscure::EncodeFloat(plain, p);
        float a = obscure::FloatCheck(e, p);
        ASSERT_TRUE(std::isfinite(e) && std::isfinite(a));
        ASSERT_EQ(bits(obscure::DecodeFloat(e, p)), bits(plain));

        uint32_t delta = rng() | 1;
        // XOR with an odd delta changes at least the lowest bit. The result may be infinite or
        // NaN, and the check is then not compared.
        float editedE = std::bit_cast<float>(bits(e) ^ delta);
        if (std::isfinite(editedE)) {
            EXPECT_NE(bits(obscure::FloatCheck(editedE, p)), bits(a));
        }
        // Masking off the top bit keeps the edited parameter non-negative, as FloatParamsValid
        // requires. The delta is odd, so the lowest bit still flips and the value is sure to
        // differ.
        obscure::Params s = {static_cast<int32_t>((static_cast<uint32_t>(p.shifter) + delta) & 0x7FFFFFFF),
                             p.mask};
        obscure::Params m = {p.shifter,
                             static_cast<int32_t>((static_cast<uint32_t>(p.mask) + delta) & 0x7FFFFFFF)};
        EXPECT_NE(bits(obscure::FloatCheck(e, s)), bits(a));
        EXPECT_NE(bits(obscure::FloatCheck(e, m)), bits(a));
    }
    EXPECT_FALSE(obscure::FloatParamsValid({-1, 5}));
    EXPECT_FALSE(obscure::FloatParamsValid({5, -1}));
}

TEST(ObscureScheme, SpecialFloatsRoundTrip) {
    // These are the edges of the finite range: both zeros, the smallest denormal and the largest
    // magnitudes, where an encoding that did arithmetic on the value could round or overflow.
    const float cases[] = {0.0f,
                           -0.0f,
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::max(),
                           -std::numeric_limits<float>::max(),
                           1.0f};
    for (float f : cases) {
        obscure::Params p = obscure::DrawFloatParams();
        float e = obscure::EncodeFloat(f, p);
        EXPECT_TRUE(std::isfinite(e));
        EXPECT_EQ(std::bit_cast<uint32_t>(obscure::DecodeFloat(e, p)), std::bit_cast<uint32_t>(f));
    }
}

} // namespace
