/*
 * Checks Format, which fills numbered placeholders with an optional width and number format, and
 * TryFormat, which reports a malformed string as nullopt. Nothing here sets the number generation,
 * so the expected "0.3333333" relies on Legacy being in force.
 */
#include "engine/text/StringFormat.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(StringFormat, PlaceholdersAlignmentAndBraces) {
    EXPECT_EQ(Format("Run {0} metres", 6000), "Run 6000 metres");
    EXPECT_EQ(Format("{1} then {0}", "a", "b"), "b then a");
    EXPECT_EQ(Format("{0} {0}", 1.0f / 3), "0.3333333 0.3333333");
    // A positive width pads on the left and a negative one on the right. It is a minimum: "12,345"
    // already fills 6 places and gets no padding.
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    EXPECT_EQ(Format("[{0,6:N0}]", 12345), "[12,345]");
    EXPECT_EQ(Format("{0:F2} s", 2.5f), "2.50 s");
    EXPECT_EQ(Format("{0:D3}", 7), "007");
    EXPECT_EQ(Format("{{literal}} {0}", true), "{literal} True");
    EXPECT_EQ(Format("null:[{0}]", nullptr), "null:[]");
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    EXPECT_EQ(Format("{0 , 3}", 1), "  1");
    EXPECT_EQ(Format("{0}", int64_t{-5}), "-5");
    EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
    EXPECT_EQ(Format("{0:N0} / {1}", std::size_t{12345}, 7LL), "12,345 / 7");
    EXPECT_EQ(Format("{0}", UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(Format("{0}", static_cast<unsigned short>(9)), "9");
}

TEST(StringFormat, ErrorsAreReportedAndTextKept) {
    // With a single argument, index 1 is the first one out of range.
    const FormatArg one[] = {FormatArg(1)};
    for (const char* bad : {"{1}", "{", "}", "{0", "{a}", "{0,}", "{0,x}", "x}y", "{-1}"})
        EXPECT_EQ(TryFormat(bad, one), std::nullopt) << bad;
    Log::SetEcho(false);
    Log::Clear();
    // Format does not fail on a bad string: it logs the error and hands back the unformatted text.
    EXPECT_EQ(Format("Score {1}", 5), "Score {1}");
    EXPECT_TRUE(Log::Contains("Format error: Score {1}"));
    Log::Clear();
    Log::SetEcho(true);
}
