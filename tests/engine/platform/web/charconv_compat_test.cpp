// The web build's stand-ins for floating-point to_chars/from_chars must write and read exactly what
// the desktop's standard library does: saves, curves and texts go through them.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/platform/web/CharConvCompat.h"

namespace {

// The expected text, from the standard library. A negative form selects the overload without a
// format, a negative precision the one without a precision; a precision given with a negative form
// is ignored.
template <typename T> std::string Std(T v, int form, int precision = -1) {
    // Large enough for the longest text asked for: the biggest double in fixed form has 309
    // digits, and a sign, a point and 30 decimals bring it to 341 characters.
    char buf[512];
    std::to_chars_result r;
    if (form < 0)
        r = std::to_chars(buf, buf + sizeof buf, v);
    else if (precision < 0)
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format(form));
    else
        r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format(form), precision);
    // The converters write no terminating zero, so the string is cut at the returned end pointer.
    return std::string(buf, r.ptr);
}

// Makes the same choice of overload as Std, so that a difference between the two strings can come
// from the converter alone.
template <typename T> std::string Compat(T v, int form, int precision = -1) {
    char buf[512];
    std::to_chars_result r;
    if (form < 0)
        r = engine::compat::ToChars(buf, buf + sizeof buf, v);
    else if (precision < 0)
        r = engine::compat::ToChars(buf, buf + sizeof buf, v, std::chars_format(form));
    else
        r = engine::compat::ToChars(buf, buf + sizeof buf, v, std::chars_format(form), precision);
    return std::string(buf, r.ptr);
}

template <typename T> std::vector<T> Values() {
    // Holds both zeros, the limits, the smallest subnormal and the infinities. NaN is left out
    // because it does not equal itself and the read-back test compares values. The literals are
    // floats, so as a double 0.1f is 0.10000000149011612 and exercises long digit strings as well.
    std::vector<T> v = {0,
                        -0.0f,
                        1,
                        -1,
                        0.1f,
                        0.5f,
                        1.0f / 3,
                        2.5f,
                        100,
                        1e7f,
                        1e-7f,
                        123456.7f,
                        0.0001f,
                        1e-5f,
                        65536.0f,
                        1e20f,
                        -3e-12f,
                        std::numeric_limits<T>::max(),
                        std::numeric_limits<T>::min(),
                        std::numeric_limits<T>::denorm_min(),
                        std::numeric_limits<T>::infinity(),
                        -std::numeric_limits<T>::infinity()};
    // The fixed seed repeats the same values on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> mant(-10, 10);
    // The low exponents reach below 1.18e-38, where floats become subnormal and lose digits.
    std::uniform_int_distribution<int> exp(-40, 40);
    for (int i = 0; i < 3000; ++i)
        v.push_back(static_cast<T>(mant(rng) * std::pow(10.0, exp(rng))));
    return v;
}

template <typename T> void CheckWriting() {
    // The formats are held as int so that -1 can stand for a call without a format.
    const int forms[] = {-1, int(std::chars_format::scientific), int(std::chars_format::fixed),
                         int(std::chars_format::general)};
    for (T v : Values<T>()) {
        for (int form : forms) {
            // General is skipped just for the call without a precision; the loop below still
            // checks it with one.
            if (form == int(std::chars_format::general)) continue; // shortest general is unused
            ASSERT_EQ(Compat(v, form), Std(v, form)) << "value " << double(v) << " form " << form;
        }
        // Precision 0 leaves no decimals and forces rounding, while 30 asks for more digits than
        // the 17 that identify a double, so the exact decimal expansion has to match too.
        for (int precision : {0, 3, 8, 30})
            for (int form : forms)
                if (form >= 0) {
                    // A failed ASSERT leaves this function but not the test that called it, so a
                    // fault with float does not keep double from being checked.
                    ASSERT_EQ(Compat(v, form, precision), Std(v, form, precision))
                        << "value " << double(v) << " form " << form << " precision " << precision;
                }
    }
}

// Both types are needed because the shortest text depends on the type: 0.1f is 0.1 as a float but
// needs 17 digits once widened to double.
TEST(CharConvCompat, WritesWhatTheStandardLibraryWrites) {
    CheckWriting<float>();
    CheckWriting<double>();
}

TEST(CharConvCompat, ReadsWhatTheStandardLibraryReads) {
    // Accepted and rejected forms, partial reads and out-of-range values, in every format.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "1.5",
                                            ".5",
                                            "5.",
                                            "-.5e3",
                                            "1e10",
                                            "1E-3",
                                            "1e",
                                            "1e+",
                                            "1e+5x",
                                            "+1",
                                            " 1",
                                            "",
                                            "-",
                                            ".",
                                            "0x1p3",
                                            "1.8p1",
                                            "inf",
                                            "-INF",
                                            "infinity",
                                            "nan",
                                            "nan(123)",
                                            "nan(",
                                            "1e400",
                                            "1e-400",
                                            "3.4e39",
                                            "1.17549435e-38",
                                            "123456789012345678901234567890",
                                            "0.1f",
                                            "12abc",
                                            "e5",
                                            "--1",
                                            "7e0007"};
    // The same text reads differently in each format. For 1e10, general takes all four characters
    // and fixed stops after the 1; a plain 1 fails in scientific, which demands an exponent; 1.8p1
    // in hex is 1.5 * 2 = 3.
    const std::chars_format formats[] = {std::chars_format::general, std::chars_format::scientific,
                                         std::chars_format::fixed, std::chars_format::hex};
    for (const std::string& t : texts) {
        for (std::chars_format f : formats) {
            // Both start from the same value, so neither result is uninitialised when a text is
            // rejected.
            double a = 42, b = 42;
            auto ra = std::from_chars(t.data(), t.data() + t.size(), a, f);
            auto rb = engine::compat::FromChars(t.data(), t.data() + t.size(), b, f);
            EXPECT_EQ(rb.ec, ra.ec) << "\"" << t << "\" format " << int(f);
            // The pointers are compared as offsets to check how much was consumed: 12abc in
            // general format succeeds and stops at offset 2.
            EXPECT_EQ(rb.ptr - t.data(), ra.ptr - t.data()) << "\"" << t << "\" format " << int(f);
            // The value counts only after a successful read, and NaN is left out because it would
            // compare unequal to itself.
            if (ra.ec == std::errc() && !std::isnan(a)) {
                EXPECT_EQ(b, a) << "\"" << t << "\"";
            }
            // Float is read on its own because its range is narrower: 3.4e39 is a valid double but
            // out of range here, whereas 1e400 is too large for both.
            float fa = 42, fb = 42;
            auto rfa = std::from_chars(t.data(), t.data() + t.size(), fa, f);
            auto rfb = engine::compat::FromChars(t.data(), t.data() + t.size(), fb, f);
            EXPECT_EQ(rfb.ec, rfa.ec) << "\"" << t << "\" (float) format " << int(f);
            EXPECT_EQ(rfb.ptr - t.data(), rfa.ptr - t.data()) << "\"" << t << "\" (float) format " << int(f);
            if (rfa.ec == std::errc() && !std::isnan(fa)) {
                EXPECT_EQ(fb, fa) << "\"" << t << "\" (float)";
            }
        }
    }
}

TEST(CharConvCompat, ShortTextReadsBackToTheSameValue) {
    for (float v : Values<float>()) {
        char buf[64];
        // Without a format or precision the shortest text is written that still identifies the
        // value, which is what makes an exact comparison fair.
        auto w = engine::compat::ToChars(buf, buf + sizeof buf, v);
        float back = 0;
        // The end of the text is the pointer the writer returned; the rest of the buffer is
        // uninitialised.
        engine::compat::FromChars(buf, w.ptr, back);
        ASSERT_EQ(back, v) << std::string(buf, w.ptr);
    }
}

TEST(CharConvCompat, ReportsABufferTooSmall) {
    char buf[4];
    // The shortest text, 123456, needs six characters and four are there. As with the standard
    // function, the error comes with a pointer to the end of the buffer.
    auto r = engine::compat::ToChars(buf, buf + sizeof buf, 123456.0);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
    EXPECT_EQ(r.ptr, buf + sizeof buf);
}

} // namespace
