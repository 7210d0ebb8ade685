// What an objective row writes: its progress line, the five-segment bar and the task from its name.
#include <gtest/gtest.h>

#include "game/levels/Menu_ObjectiveDisplaySc.h"

// With a limit of 1 the label comes back unchanged. From 2 on, a second line carries value and
// limit, and the value's colour tells whether the limit has been reached.
TEST(ObjectiveRow, TheProgressLineShowsValueAndLimitOnlyFromALimitOfTwo) {
    EXPECT_EQ(Menu_ObjectiveDisplaySc::ObjectiveText("Jump once", 0, 1), "Jump once");
    EXPECT_EQ(Menu_ObjectiveDisplaySc::ObjectiveText("Run far", 620, 1000),
              "Run far\n <b><color=#ff7427>620</color><color=#ffa500ff> / 1000</color> </b>");
    // At or past the limit the value is capped and shown in the second colour.
    EXPECT_EQ(Menu_ObjectiveDisplaySc::ObjectiveText("Run far", 1000, 1000),
              "Run far\n <b><color=#ffa500ff>1000</color><color=#ffa500ff> / 1000</color> </b>");
    // 1e10 does not fit a 32-bit integer, so the value has to be capped to the limit before any
    // conversion to one.
    EXPECT_EQ(Menu_ObjectiveDisplaySc::ObjectiveText("Run far", 1e10, 1000),
              "Run far\n <b><color=#ffa500ff>1000</color><color=#ffa500ff> / 1000</color> </b>");
}

TEST(ObjectiveRow, LongTextsWrapAtThirtyCharacters) {
    const std::string text =
        Menu_ObjectiveDisplaySc::ObjectiveText("Collect many souls while you are in the beast form", 0, 1);
    EXPECT_NE(text.find('\n'), std::string::npos) << text;
    // Walks the text line by line: each piece ends at the next newline or at the end of the text,
    // and the newline itself is not counted towards the 30.
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        EXPECT_LE(end - start, 30u) << text;
    }
}

TEST(ObjectiveRow, SegmentsLightByFifthsAndTheFirstForAnyProgress) {
    struct Case {
        float p;
        int lit;
    };
    // Segment i needs a progress of (i + 1) / 5, so 0.59 lights two and 0.6 lights three. The
    // first is the exception: 0.01 already lights it, while exactly 0 lights none.
    for (Case c : {Case{0, 0}, {0.01f, 1}, {0.2f, 1}, {0.4f, 2}, {0.59f, 2}, {0.6f, 3}, {0.99f, 4}, {1, 5}}) {
        int lit = 0;
        for (int i = 0; i < 5; ++i)
            lit += Menu_ObjectiveDisplaySc::SegmentOn(i, c.p);
        EXPECT_EQ(lit, c.lit) << c.p;
    }
}

// Digits 1 to 3 become the zero-based tasks 0 to 2. Another digit or an empty name gives -1, which
// must not be used as an index.
TEST(ObjectiveRow, ARowTakesItsTaskFromTheLastDigitOfItsName) {
    EXPECT_EQ(Menu_ObjectiveDisplaySc::TaskIdFromName("Objective_1"), 0);
    EXPECT_EQ(Menu_ObjectiveDisplaySc::TaskIdFromName("Objective_3"), 2);
    EXPECT_EQ(Menu_ObjectiveDisplaySc::TaskIdFromName("Objective_4"), -1);
    EXPECT_EQ(Menu_ObjectiveDisplaySc::TaskIdFromName(""), -1);
}
