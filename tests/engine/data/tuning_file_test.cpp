/*
 * Checks how JSON text becomes typed tuning values. The text enters through FromText together with
 * a name that appears in the messages, and Read then looks up one entry, fills the variable passed
 * in and returns whether it could. A failed Read leaves that variable alone, so its starting value
 * serves as the default. Messages are looked up in the engine log, which the fixture clears before
 * each test.
 */
#include "engine/data/TuningFile.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::TuningFile;

namespace {

class TuningFileTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
    }
    // The echo switch belongs to the whole process, so it is turned back on for the tests that
    // follow.
    void TearDown() override { engine::Log::SetEcho(true); }
};

} // namespace

// An entry is a bare value, like Rate, or an object with "value" and an optional "comment". Curves
// carry "keys" instead of "value".
TEST_F(TuningFileTest, ValuesWithTheirCommentsOrBareAndCommentsInTheFile) {
    const auto t = TuningFile::FromText(R"({
        // a file-level note
        "Speed": {"value": 2.5, "comment": "a brisk walk"},
        "Rate": 4,
        "On": {"value": true, "comment": ""},
        "Sky": {"value": "Sky_Ice"},
        "Lanes": {"value": [1, 2, 3]},
        "Skies": {"value": ["Sky_Heat", "Sky_Ice"]},
        "Gravity": {"value": [0, -9.81, 0]},
        "Fog": {"value": [0.1, 0.2, 0.3]},
        "Curve": {"keys": [[0, 1, 0, 0], [1, 3, 0, 0]], "comment": "rises"}
    })",
                                        "Test/Tuning");
    ASSERT_TRUE(t.loaded());
    float speed = 0;
    int rate = 0;
    bool on = false;
    std::string sky;
    std::vector<int> lanes;
    std::vector<std::string> skies;
    engine::Vector3 gravity;
    engine::Color fog;
    engine::AnimationCurve curve;
    EXPECT_TRUE(t.Read("Speed", speed));
    EXPECT_TRUE(t.Read("Rate", rate));
    EXPECT_TRUE(t.Read("On", on));
    EXPECT_TRUE(t.Read("Sky", sky));
    EXPECT_TRUE(t.Read("Lanes", lanes));
    EXPECT_TRUE(t.Read("Skies", skies));
    EXPECT_TRUE(t.Read("Gravity", gravity));
    EXPECT_TRUE(t.Read("Fog", fog));
    EXPECT_TRUE(t.Read("Curve", curve));
    EXPECT_FLOAT_EQ(speed, 2.5f);
    EXPECT_EQ(rate, 4);
    EXPECT_TRUE(on);
    EXPECT_EQ(sky, "Sky_Ice");
    EXPECT_EQ(lanes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(skies, (std::vector<std::string>{"Sky_Heat", "Sky_Ice"}));
    EXPECT_FLOAT_EQ(gravity.y, -9.81f);
    EXPECT_FLOAT_EQ(fog.b, 0.3f);
    EXPECT_FLOAT_EQ(fog.a, 1) << "three numbers are an opaque colour";
    // Time 1 falls on the last key, whose value is 3.
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 3);
    EXPECT_TRUE(t.ok());
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
}

TEST_F(TuningFileTest, MissingEntriesKeepTheValueAndMalformedOnesAreNamed) {
    const auto t = TuningFile::FromText(R"({"Rate": {"value": 2.5}, "Speed": {"comment": "no value"},
                                           "Gravity": {"value": [0, "down", 0]}, "Curve": {"value": 3}})",
                                        "Test/Tuning");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"Rate", "Tuning: Test/Tuning Rate: not a whole number"},
        {"Speed", "Tuning: Test/Tuning Speed: has no \"value\""},
        {"Gravity", "Tuning: Test/Tuning Gravity: not a list of 3 numbers"},
        {"Curve", "Tuning: Test/Tuning Curve:"},
    };
    int rate = 7;
    float speed = 1;
    // The first number in the file's list is valid and only the second is not. That x stays 1
    // shows that nothing is written until the whole list has been accepted.
    engine::Vector3 gravity{1, 2, 3};
    // This line has the value 1 at time 1, which is how the check below recognises that the old
    // curve survived.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // 2.5 is refused for an int, not cut down to 2.
    EXPECT_FALSE(t.Read("Rate", rate));
    EXPECT_FALSE(t.Read("Speed", speed));
    EXPECT_FALSE(t.Read("Gravity", gravity));
    EXPECT_FALSE(t.Read("Curve", curve));
    EXPECT_FALSE(t.Read("Absent", speed));
    EXPECT_EQ(rate, 7);
    EXPECT_EQ(speed, 1);
    EXPECT_EQ(gravity.x, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    for (const Case& c : cases)
        EXPECT_TRUE(engine::Log::Contains(c.message)) << c.name;
    EXPECT_FALSE(t.ok());
}

TEST_F(TuningFileTest, AFileThatIsNotAnObjectOrIsMissingKeepsEverything) {
    // The list is valid JSON of the wrong kind, while the second text breaks off in the middle.
    // Both have to end as not loaded, with reads that fail quietly.
    for (const char* text : {"[1, 2]", "{\"Rate\": ", ""}) {
        const auto t = TuningFile::FromText(text, "Test/Broken");
        int rate = 7;
        EXPECT_FALSE(t.loaded()) << text;
        EXPECT_FALSE(t.Read("Rate", rate));
        EXPECT_EQ(rate, 7);
    }
    EXPECT_TRUE(engine::Log::Contains("Tuning: Test/Broken is not a JSON object"));
    // The constructor looks the file up by name, and its message for a missing file differs from
    // the one for bad content.
    const TuningFile missing("Test/NoSuchTuning");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(engine::Log::Contains("Tuning: missing Test/NoSuchTuning"));
}
