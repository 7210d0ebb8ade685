/*
 * Checks that curves load from JSON text in either of two key forms, come back unchanged after
 * being saved, and fail with an exact message on bad input. Loading yields a curve or nothing,
 * with the reason written to an optional string. The short form gives a key as an array of 2, 4 or
 * 6 numbers, the long form as an object with named fields. Saving goes through CurveToJson, whose
 * text is fed back into the loader to compare the curves field by field.
 */
#include "engine/curve/CurveJson.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

TEST(CurveJson, ShortFormLoads) {
    std::string error;
    // Array keys hold time, value, in tangent, out tangent. They are out of order here on purpose,
    // as loading has to sort them, and "comment" is accepted although other unknown fields are
    // errors.
    auto c = CurveFromJsonText(R"({"keys":[[1,10,0,5],[0,0],[2,20,5,0]],"preWrap":"Clamp","postWrap":"Loop",
                                   "comment":"speed ramp"})",
                               &error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->length(), 3);
    EXPECT_EQ((*c)[0].time, 0.0f);
    EXPECT_EQ((*c)[1].outTangent, 5.0f);
    EXPECT_EQ(c->postWrapMode, WrapMode::Loop);
    EXPECT_EQ(c->preWrapMode, WrapMode::Clamp);
    // The outer object can be left out: a bare array is taken as the keys, with both wrap modes
    // left at their defaults. Six numbers in a key add the two weights and turn on weighting for
    // both sides.
    auto bare = CurveFromJsonText("[[0,1],[1,2,0,0,0.5,0.5]]");
    ASSERT_TRUE(bare);
    EXPECT_EQ((*bare)[1].weightedMode, WeightedMode::Both);
    EXPECT_EQ(bare->postWrapMode, WrapMode::Clamp);
}

TEST(CurveJson, LongFormAndInfiniteTangents) {
    // Modes may be names or numbers: 2 reads as Out and a wrap of 4 as PingPong. Infinity is
    // written as a string because JSON has no number for it.
    auto c = CurveFromJsonText(R"({"keys":[
        {"time":0,"value":1,"outTangent":"Infinity"},
        {"time":1,"value":2,"inTangent":0.5,"inWeight":0.7,"weightedMode":"In"},
        {"time":2,"value":3,"weightedMode":2,"outWeight":0.1}],
        "postWrap":4})");
    ASSERT_TRUE(c);
    EXPECT_EQ((*c)[0].outTangent, std::numeric_limits<float>::infinity());
    EXPECT_EQ((*c)[1].weightedMode, WeightedMode::In);
    EXPECT_FLOAT_EQ((*c)[1].inWeight, 0.7f);
    EXPECT_EQ((*c)[2].weightedMode, WeightedMode::Out);
    EXPECT_EQ(c->postWrapMode, WrapMode::PingPong);
    // The first key's infinite out tangent survives loading as a step, so its value 1 still holds
    // halfway.
    EXPECT_EQ(c->Evaluate(0.5f), 1.0f);
}

TEST(CurveJson, RoundTripKeepsTheCurve) {
    // The first curve covers an infinite tangent and the second mixes a weighted key with an
    // unweighted one, so between them they need both ways of writing a key's data.
    AnimationCurve plain(
        {Keyframe(0, 0.3f, 0, 1.1f), Keyframe(1.5f, -2, std::numeric_limits<float>::infinity(), 0)});
    plain.postWrapMode = WrapMode::PingPong;
    plain.preWrapMode = WrapMode::ClampForever;
    Keyframe w(2, 1, 0.25f, 0, 0.6f, 0.2f);
    AnimationCurve weighted({Keyframe(0, 0), w});
    weighted.postWrapMode = WrapMode::Loop;
    for (const AnimationCurve& c : {plain, weighted}) {
        const std::string text = CurveToJson(c).dump();
        std::string error;
        auto back = CurveFromJsonText(text, &error);
        ASSERT_TRUE(back) << error << " in " << text;
        ASSERT_EQ(back->length(), c.length());
        EXPECT_EQ(back->preWrapMode, c.preWrapMode);
        EXPECT_EQ(back->postWrapMode, c.postWrapMode);
        for (int i = 0; i < c.length(); ++i) {
            // Floats are compared exactly, so the text must carry enough digits to restore each
            // one.
            EXPECT_EQ(back->keys()[i].time, c[i].time);
            EXPECT_EQ(back->keys()[i].value, c[i].value);
            EXPECT_EQ(back->keys()[i].inTangent, c[i].inTangent);
            EXPECT_EQ(back->keys()[i].outTangent, c[i].outTangent);
            EXPECT_EQ(back->keys()[i].inWeight, c[i].inWeight);
            EXPECT_EQ(back->keys()[i].outWeight, c[i].outWeight);
            EXPECT_EQ(back->keys()[i].weightedMode, c[i].weightedMode);
        }
    }
    // Unweighted curves use the short form with readable numbers.
    EXPECT_EQ(CurveToJson(plain)["keys"][0].dump(), "[0.0,0.3,0.0,1.1]");
    EXPECT_EQ(CurveToJson(plain)["keys"][1][2], "Infinity");
}

TEST(CurveJson, MalformedInputGivesAClearError) {
    // Messages are compared whole, so a change of wording has to be made here too. Keys are
    // numbered from 0, and field names are case-sensitive. 1e39 is valid JSON and fits a double,
    // but lies beyond the largest float, about 3.4e38.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "curve: invalid JSON"},
        {"", "curve: invalid JSON"},
        {"{}", "curve: missing \"keys\""},
        {"42", "curve: \"keys\" must be an array"},
        {R"({"keys":{}})", "curve: \"keys\" must be an array"},
        {R"({"keys":[[0]]})", "curve: key 0: expected 2, 4 or 6 numbers, got 1"},
        {R"({"keys":[[0,1],[1,2,3]]})", "curve: key 1: expected 2, 4 or 6 numbers, got 3"},
        {R"({"keys":[[0,"a"]]})", "curve: key 0 value must be a number"},
        {R"({"keys":[["Infinity",1]]})", "curve: key 0 time must be a number"},
        {R"({"keys":[[0,1e39]]})", "curve: key 0 value must be a finite float"},
        {R"({"keys":[5]})", "curve: key 0 must be an array or an object"},
        {R"({"keys":[{"value":1}]})", "curve: key 0: missing \"time\""},
        {R"({"keys":[{"time":1}]})", "curve: key 0: missing \"value\""},
        {R"({"keys":[{"time":0,"value":1,"tangent":2}]})", "curve: key 0: unknown field \"tangent\""},
        {R"({"keys":[{"time":0,"value":1,"weightedMode":"Sideways"}]})",
         "curve: key 0 weightedMode must be \"None\", \"In\", \"Out\" or \"Both\""},
        {R"({"keys":[],"postWrap":"Bounce"})", "curve: postWrap: unknown wrap mode \"Bounce\""},
        {R"({"keys":[],"preWrap":3})", "curve: preWrap must be a wrap mode name"},
        {R"({"keys":[],"postwrap":"Loop"})", "curve: unknown field \"postwrap\""},
        {R"({"keys":[[1,0],[1,2]]})", "curve: two keys at time 1.000000"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(CurveFromJsonText(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    EXPECT_FALSE(CurveFromJsonText("[[0,1],[0.5]]")); // no error sink needed
    // No keys is valid, unlike a missing "keys" field, and gives a curve that evaluates to 0.
    auto empty = CurveFromJsonText(R"({"keys":[]})");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Evaluate(1), 0.0f);
}
