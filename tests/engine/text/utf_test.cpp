/*
 * Checks conversion between UTF-8 and UTF-16, including malformed bytes and unpaired surrogates.
 */
#include "engine/text/Utf.h"

#include <gtest/gtest.h>

using engine::ToUtf16;
using engine::ToUtf8;

TEST(Utf, ConvertsBothWaysAndCountsCodeUnits) {
    const std::string text = "Gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\x98\x80"; // "Grüß € 😀"
    const std::u16string wide = ToUtf16(text);
    EXPECT_EQ(wide, u"Gr\u00fc\u00df \u20ac \U0001F600");
    EXPECT_EQ(wide.size(), 9u); // the emoji is a surrogate pair
    EXPECT_EQ(ToUtf8(wide), text);
}

TEST(Utf, BadBytesBecomeReplacementCharacters) {
    // The first row splits its literal because "\xffb" would be read as one hex escape. In the bad
    // continuation row '(' survives, since only the bytes around it are invalid.
    struct Case {
        const char* bytes;
        std::u16string want;
    } cases[] = {
        {"a\xff"
         "b",
         u"a\ufffdb"},
        {"\xc3", u"\ufffd"},                               // truncated sequence
        {"\xc0\xaf", u"\ufffd\ufffd"},                     // overlong
        {"\xe2\x28\xa1", u"\ufffd(\ufffd"},                // bad continuation
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"}, // beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToUtf16(c.bytes), c.want) << c.bytes;
}

TEST(Utf, LoneSurrogatesSurviveARoundTrip) {
    // Neither surrogate has a partner beside it. Replacing them with U+FFFD on the way would break
    // the equality.
    const std::u16string lone = {u'x', static_cast<char16_t>(0xD800), u'y', static_cast<char16_t>(0xDC00)};
    EXPECT_EQ(ToUtf16(ToUtf8(lone)), lone);
}
