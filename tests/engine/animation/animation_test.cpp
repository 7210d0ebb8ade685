/*
 * Checks the JSON clip parser and the Animation component that plays its clips. The parser tests
 * work on text or files alone, while the fixture tests build an engine with 0.1 s frames and one
 * animated object, add clips, start states, run frames and read the pose back. The first frame
 * after a start shows time 0, so n frames at speed 1 reach (n - 1) * 0.1 s, and most expected
 * numbers follow from that. The log and the resource root are shared by the whole process, so
 * tests clear or restore them.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "tests/support/AllocationCounter.h"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// A clip that doesn't parse fails the test with the parser's message and comes back as nullptr.
std::shared_ptr<const AnimationClip> Clip(const char* json) {
    std::string error;
    auto c = ClipFromJsonText(json, "Test", &error);
    EXPECT_TRUE(c.has_value()) << error;
    return c ? std::make_shared<const AnimationClip>(std::move(*c)) : nullptr;
}

// x of the animated object goes 0 -> 1 over one second.
std::string Ramp(const char* name, const char* wrap, const char* property = "localPosition.x") {
    // The last two numbers of each key are its slopes. With slope 1 at both ends the curve is a
    // straight line, so x equals the clip time in seconds and a test can read one from the other.
    return std::string(R"({"name": ")") + name + R"(", "length": 1, "wrap": ")" + wrap +
           R"(", "curves": [{"path": "", "property": ")" + property +
           R"(", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}]})";
}

// Notes each animation event in the order it arrives. Describe registers the methods under the
// names that the clips' events use; Step takes the event's string, Plain takes nothing.
class Receiver : public Behaviour {
  public:
    std::vector<std::string> got;
    void Step(std::string s) { got.push_back(s); }
    void Plain() { got.push_back("plain"); }
    static void Describe(TypeBuilder& t) {
        t.Method("Step", &Receiver::Step);
        t.Method("Plain", &Receiver::Plain);
    }
};

// Gives each test a fresh engine with one object, "Model", that carries an Animation without
// clips. The two pointers refer to things in the engine's scene, so they must not be used after
// the engine is gone.
class AnimationTest : public ::testing::Test {
  protected:
    Engine engine;
    GameObject* go = nullptr;
    Animation* anim = nullptr;

    void SetUp() override {
        Log::SetEcho(false);
        // Some tests search the log for a message, so what earlier tests wrote must be gone.
        Log::Clear();
        // Every expected time and weight in the fixture's tests is worked out from this step.
        engine.SetFixedFrameTime(0.1);
        go = engine.scene().CreateGameObject("Model");
        anim = go->AddComponent<Animation>();
        // Nothing moves until a test starts a state itself.
        anim->playAutomatically = false;
    }
    void Add(const std::string& json) { anim->AddClip(Clip(json.c_str())); }
    float X() const { return go->transform()->localPosition().x; }
    void Frames(int n) { engine.RunFrames(n); }
};

// This clip leaves out its name and length and mixes both key forms, arrays and objects, to show
// what the parser fills in. Its events are listed late to early to show the sorting.
TEST(AnimationClipTest, ParsesTheContentForm) {
    auto c = ClipFromJsonText(R"({"curves": [
        {"path": "Hips/Spine", "property": "localEulerAngles.x", "keys": [[0, 0], [0.8, 10]]},
        {"property": "material._Color.a", "keys": [{"time": 0, "value": 1}]}],
      "events": [{"time": 0.6, "function": "B"}, {"time": 0.2, "function": "A", "string": "L", "int": 3}]})",
                              "Run");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "Run");        // the file stem
    EXPECT_FLOAT_EQ(c->length, 0.8f); // up to the last key
    EXPECT_EQ(c->wrapMode, WrapMode::Default);
    EXPECT_EQ(c->curves[0].channel, ClipChannel::EulerX);
    EXPECT_EQ(c->curves[1].channel, ClipChannel::MaterialColorA);
    EXPECT_EQ(c->curves[1].propertyId, Shader::PropertyToID("_Color"));
    ASSERT_EQ(c->events.size(), 2u);
    EXPECT_EQ(c->events[0].functionName, "A"); // sorted by time
    EXPECT_EQ(c->events[0].stringParameter, "L");
    EXPECT_EQ(c->events[0].intParameter, 3);
}

// Each case holds one fault, and the message must contain the given fragment, so that a content
// author can find the place.
TEST(AnimationClipTest, BrokenClipsNameTheKey) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Strictness is part of the rule: two keys at the same time, a missing key list and a misspelt
    // field such as "pth" are refused, not skipped.
    const Case cases[] = {
        {R"({"curves": [{"property": "localRotation.x", "keys": []}]})", "curves[0].property"},
        {R"({"curves": [{"property": "material._Color.q", "keys": []}]})", "curves[0].property"},
        {R"({"curves": [{"property": "localScale.y", "keys": [[0, 1], [0, 2]]}]})", "curves[0]"},
        {R"({"curves": [{"property": "localScale.y", "keys": [[0, "x"]]}]})", "curves[0]"},
        {R"({"curves": [{"property": "localScale.y"}]})", "curves[0].keys"},
        {R"({"curves": [{"property": "localScale.y", "keys": [], "pth": "A"}]})", "pth"},
        {R"({"events": [{"time": 0.1}]})", "events[0].function"},
        {R"({"length": -1})", "length"},
        {R"({"wrap": "Forever"})", "wrap"},
        {R"({"name": "A",)", "JSON"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ClipFromJsonText(c.json, "X", &error)) << c.json;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(AnimationClipTest, MissingOrBrokenFilesAreLoggedOnceAndPlayNothing) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "veldaro_anim_clips";
    fs::remove_all(dir);
    fs::create_directories(dir / "Clips");
    std::ofstream(dir / "Clips/Bad.json") << R"({"curves": [{"property": "localPosition.w", "keys": []}]})";
    // The root is global, so the old one is kept and put back at the end for the tests that
    // follow.
    const fs::path oldRoot = Resources::Root();
    Resources::SetRoot(dir);
    Log::SetEcho(false);
    Log::Clear();
    {
        // The block ends the engine's life before the root is switched back and the folder
        // deleted.
        Engine engine;
        auto as = AnimationScene::Of(&engine.scene());
        EXPECT_EQ(as->LoadClip("Clips/Missing"), nullptr);
        EXPECT_EQ(as->LoadClip("Clips/Bad"), nullptr);
        EXPECT_EQ(as->LoadClip("Clips/Bad"), nullptr);
        // Three failed loads give two errors, because the second try at Clips/Bad is silent.
        EXPECT_EQ(Log::ErrorCount(), 2u);
        EXPECT_TRUE(Log::Contains("Animation clip \"Clips/Missing\" not found"));
        const std::string& bad = Log::Entries().back().message;
        EXPECT_NE(bad.find("Bad.json"), std::string::npos) << bad;
        EXPECT_NE(bad.find("curves[0].property"), std::string::npos) << bad;

        GameObject* go = engine.scene().CreateGameObject("M");
        auto* a = go->AddComponent<Animation>();
        EXPECT_EQ(a->GetClipCount(), 0);
        // Playing a name without a clip is refused with false and leaves the component idle.
        EXPECT_FALSE(a->Play("Bad"));
        EXPECT_FALSE(a->isPlaying());
    }
    Resources::SetRoot(oldRoot);
    fs::remove_all(dir);
}

// 14 frames reach 1.3 s in a clip of 1 s: Loop shows 1.3 - 1 = 0.3, PingPong is on its way back at
// 2 - 1.3 = 0.7. At 11 frames the time is 1.0, where Once and Default stop and keep the end pose.
TEST_F(AnimationTest, WrapModes) {
    struct Case {
        const char* wrap;
        int frames;
        float x;
        bool playing;
    };
    // 0.1 s frames; the first frame shows time 0.
    const Case cases[] = {
        {"Once", 5, 0.4f, true},          {"Once", 11, 1.0f, false},    {"Once", 20, 1.0f, false},
        {"Loop", 5, 0.4f, true},          {"Loop", 14, 0.3f, true},     {"PingPong", 14, 0.7f, true},
        {"ClampForever", 20, 1.0f, true}, {"Default", 11, 1.0f, false},
    };
    for (const Case& c : cases) {
        // Each case needs a clean start: the state is stopped, the object goes back to 0, and the
        // old clip is removed so that the new one can take the same name.
        anim->Stop();
        go->transform()->SetLocalPosition({0, 0, 0});
        anim->RemoveClip("Ramp");
        Add(Ramp("Ramp", c.wrap));
        ASSERT_TRUE(anim->Play("Ramp"));
        Frames(c.frames);
        EXPECT_NEAR(X(), c.x, 1e-4) << c.wrap << " after " << c.frames;
        EXPECT_EQ(anim->IsPlaying("Ramp"), c.playing) << c.wrap << " after " << c.frames;
    }
    // A Once clip that ran out is rewound.
    EXPECT_EQ(anim->State("Ramp")->time, 0);
}

TEST_F(AnimationTest, StateTimeSpeedAndNormalizedTime) {
    Add(Ramp("Ramp", "Loop"));
    anim->Play("Ramp");
    AnimationState* s = anim->State("Ramp");
    // At speed 2 a 0.1 s frame moves the state by 0.2 s.
    s->speed = 2;
    Frames(3); // 0, 0.2, 0.4
    EXPECT_NEAR(s->time, 0.4f, 1e-5);
    EXPECT_NEAR(s->normalizedTime(), 0.4f, 1e-5);
    // The clip is 1 s long, so this is 0.9 s. Speed -1 then takes 0.1 s off in the next frame,
    // which gives 0.8.
    s->SetNormalizedTime(0.9f);
    s->speed = -1;
    Frames(1);
    EXPECT_NEAR(X(), 0.8f, 1e-4);
    // Play of a playing state does not rewind; Stop does.
    anim->Play("Ramp");
    EXPECT_NEAR(s->time, 0.8f, 1e-5);
    anim->Stop("Ramp");
    EXPECT_FALSE(anim->IsPlaying("Ramp"));
    EXPECT_EQ(s->time, 0);
    // A disabled state is paused and has no effect.
    Frames(3);
    // Stop set the time to 0, but the object keeps the last pose that was written.
    EXPECT_NEAR(X(), 0.8f, 1e-4);
}

// A fade of 0.4 s moves the weights by 0.1 / 0.4 = 0.25 a frame, one up and the other down, so
// they add up to 1 on the way.
TEST_F(AnimationTest, CrossFadeIsLinearAndStopsTheOthers) {
    Add(Ramp("A", "Loop"));
    Add(R"({"name": "B", "length": 1, "wrap": "Loop",
            "curves": [{"property": "localPosition.x", "keys": [[0, 10], [1, 10]]}]})");
    anim->Play("A");
    Frames(2);
    anim->CrossFade("B", 0.4f);
    AnimationState* a = anim->State("A");
    AnimationState* b = anim->State("B");
    Frames(1);
    EXPECT_NEAR(a->weight, 0.75f, 1e-5);
    EXPECT_NEAR(b->weight, 0.25f, 1e-5);
    // In numbers, 0.75 * 0.2 + 0.25 * 10 = 2.65.
    EXPECT_NEAR(X(), 0.75f * 0.2f + 0.25f * 10, 1e-3); // A is at 0.2 s
    // With the first, these make four frames: B has full weight and A is stopped, not left running
    // at weight 0.
    Frames(3);
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_TRUE(anim->IsPlaying("B"));
    EXPECT_NEAR(X(), 10, 1e-4);
    // Fading back to a state that is still fading out keeps its time.
    anim->CrossFade("A", 0.4f);
    // Two of the four fade frames leave both states with weight, so each is still playing when the
    // fade is turned round.
    Frames(2);
    const float t = a->time;
    anim->CrossFade("B", 0.4f);
    anim->CrossFade("A", 0.4f);
    // No frame runs between the two calls, so an exact match is right: a rewind would have set the
    // time to 0.
    EXPECT_EQ(a->time, t);
}

TEST_F(AnimationTest, LayersAndBlendWeights) {
    Add(R"({"name": "Base", "wrap": "Loop", "length": 1,
            "curves": [{"property": "localPosition.x", "keys": [[0, 1]]},
                       {"property": "localPosition.y", "keys": [[0, 1]]}]})");
    Add(R"({"name": "Top", "wrap": "Loop", "length": 1,
            "curves": [{"property": "localPosition.x", "keys": [[0, 3]]}]})");
    anim->State("Top")->layer = 1;
    anim->Play("Base");
    // A fade length of 0 puts the weight in place at once.
    anim->Blend("Top", 0.5f, 0);
    Frames(1);
    // The upper layer takes half, the lower one shares the rest; y only the base drives.
    EXPECT_NEAR(X(), 2, 1e-4);
    EXPECT_NEAR(go->transform()->localPosition().y, 1, 1e-4);
    anim->Blend("Top", 1, 0);
    Frames(1);
    // At full weight the upper layer leaves nothing of x to the base.
    EXPECT_NEAR(X(), 3, 1e-4);
    // A lone state at weight 0.5 still drives the pose fully.
    anim->Stop();
    anim->Blend("Base", 0.5f, 0);
    // The object is moved away first, so that x = 1 can't be left over from an earlier frame.
    go->transform()->SetLocalPosition({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(X(), 1, 1e-4);
    // Blending over time is linear and leaves the other states alone.
    anim->Blend("Top", 1, 0.2f);
    Frames(1);
    // One frame of a 0.2 s fade covers half of the way from 0 to 1.
    EXPECT_NEAR(anim->State("Top")->weight, 0.5f, 1e-5);
    EXPECT_TRUE(anim->IsPlaying("Base"));
}

// The clip turns the hand about x alone, so its own 30 degrees about y must survive. A path that
// leads to no object is logged and doesn't keep the other curves from playing.
TEST_F(AnimationTest, EulerAnglesKeepTheBindPoseOfUnsampledAxes) {
    GameObject* arm = engine.scene().CreateGameObject("Arm", go->transform());
    engine.scene().CreateGameObject("Hand", arm->transform());
    Transform* hand = go->transform()->Find("Arm/Hand");
    hand->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    hand->SetLocalScale({2, 2, 2});
    Add(R"({"name": "Wave", "length": 1, "wrap": "Loop",
            "curves": [{"path": "Arm/Hand", "property": "localEulerAngles.x", "keys": [[0, -40]]},
                       {"path": "Arm/Gone", "property": "localEulerAngles.x", "keys": [[0, 5]]}]})");
    anim->Play("Wave");
    Frames(1);
    // Compares the angle between the rotations and not their components, since a quaternion and
    // its negative are the same rotation.
    EXPECT_LT(Quaternion::Angle(hand->localRotation(), Quaternion::Euler(-40, 30, 0)), 1e-3);
    EXPECT_EQ(hand->localScale(), Vector3(2, 2, 2)); // not animated, not touched
    EXPECT_TRUE(Log::Contains("Animation clip Wave on Model: no object at path \"Arm/Gone\""));
}

// Animated values go into the renderer's own material. Writing to the shared one would change
// every other object that uses it.
TEST_F(AnimationTest, MaterialProperties) {
    auto* r = go->AddComponent<MeshRenderer>();
    auto mat = std::make_shared<Material>(nullptr);
    mat->SetColor("_Color", Color{0.2f, 0.4f, 0.6f, 1});
    r->SetSharedMaterial(mat);
    Add(R"({"name": "Fade", "length": 1, "curves": [
            {"property": "material._Blend", "keys": [[0, 0, 1, 1], [1, 1, 1, 1]]},
            {"property": "material._Color.a", "keys": [[0, 1, -1, -1], [1, 0, -1, -1]]}]})");
    anim->Play("Fade");
    // Six frames reach 0.5 s, where _Blend has risen to 0.5 and the alpha has fallen from 1 to
    // 0.5.
    Frames(6);
    EXPECT_NEAR(r->material()->GetFloat("_Blend"), 0.5f, 1e-4);
    const Color c = r->material()->GetColor("_Color");
    EXPECT_NEAR(c.a, 0.5f, 1e-4);
    EXPECT_NEAR(c.g, 0.4f, 1e-6);          // channels the clip does not key stay
    EXPECT_EQ(mat->GetFloat("_Blend"), 0); // the shared material is left alone
}

TEST_F(AnimationTest, EventsReachTheObjectsComponentsEveryPass) {
    auto* rx = go->AddComponent<Receiver>();
    Add(R"({"name": "Run", "length": 0.4, "wrap": "Loop", "curves": [],
            "events": [{"time": 0, "function": "Plain"}, {"time": 0.25, "function": "Step", "string": "L"}]})");
    anim->Play("Run");
    Frames(1); // time 0: the start event
    EXPECT_EQ(rx->got, (std::vector<std::string>{"plain"}));
    // The frame at 0.3 s passes the event at 0.25, and the one at 0.4 s wraps to the start and
    // fires the event at time 0 again.
    Frames(4); // 0.1 .. 0.4 (= next pass at 0)
    EXPECT_EQ(rx->got, (std::vector<std::string>{"plain", "L", "plain"}));
    Frames(4);
    // Another full pass adds one "L" and one "plain": 3 + 2 = 5.
    EXPECT_EQ(rx->got.size(), 5u);
    // A warm frame allocates nothing, events and all.
    rx->got.reserve(64);
    {
        // The list got its room before counting starts, so its growth can't be mistaken for an
        // allocation by the animation. The count is checked just where the counter is available.
        testsupport::AllocationCounter count;
        Frames(8);
        if (testsupport::AllocationCounter::available()) {
            EXPECT_EQ(count.count(), 0u);
        }
    }
    // Eight frames are two passes with two events each: 5 + 4 = 9.
    EXPECT_EQ(rx->got.size(), 9u);
}

// A queued clip plays as a clone, a separate state that removes itself when it ends. The state of
// the clip itself stays in place, which is why two states remain.
TEST_F(AnimationTest, QueuedClipsStartWhenTheOthersEnd) {
    Add(Ramp("First", "Once"));
    Add(R"({"name": "Next", "length": 0.5, "curves": [{"property": "localPosition.x", "keys": [[0, 5]]}]})");
    anim->Play("First");
    AnimationState* clone = anim->PlayQueued("Next");
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isClone());
    EXPECT_FALSE(anim->IsPlaying("Next"));
    Frames(11); // First ends at its 11th frame
    // The clone answers to the clip's name once it has started.
    EXPECT_TRUE(anim->IsPlaying("Next"));
    Frames(1);
    EXPECT_NEAR(X(), 5, 1e-4);
    // Next is 0.5 s long, so six more frames take it past its end.
    Frames(6);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->states().size(), 2u); // the clone removed itself
    // A plain play discards what is queued.
    anim->Play("First");
    anim->PlayQueued("Next");
    anim->CrossFade("First", 0.2f);
    Frames(20);
    // x = 1 is the end of First; had the queued clip still started, x would be 5.
    EXPECT_NEAR(X(), 1, 1e-4);
    EXPECT_EQ(anim->states().size(), 2u);
}

TEST_F(AnimationTest, PlayAutomaticallyAndInactiveObjects) {
    GameObject* other = engine.scene().CreateGameObject("Auto");
    // The object is inactive while the component is added and its clip named, so the automatic
    // start at activation finds the clip ready.
    other->SetActive(false);
    auto* a = other->AddComponent<Animation>();
    a->AddClip(Clip(Ramp("Ramp", "Loop").c_str()));
    a->clip = "Ramp";
    other->SetActive(true);
    Frames(3);
    EXPECT_TRUE(a->IsPlaying("Ramp"));
    other->SetActive(false);
    const float t = a->State("Ramp")->time;
    Frames(3);
    // Exactly equal, because time stands still on an inactive object.
    EXPECT_EQ(a->State("Ramp")->time, t); // inactive objects do not animate
    EXPECT_FALSE(anim->Play());           // no default clip
}

} // namespace

namespace {

// Hidden renderers save the work on the pose but not the clock, so an object that comes back into
// view is where it would have been.
TEST_F(AnimationTest, CulledByRenderersKeepsTimeButSkipsThePose) {
    auto* r = go->AddComponent<MeshRenderer>();
    anim->SetCullingType("BasedOnRenderers");
    Add(Ramp("Ramp", "Loop"));
    anim->Play("Ramp");
    // This is the object's one renderer, so hiding it culls the animation.
    r->SetEnabled(false);
    Frames(4);
    EXPECT_EQ(X(), 0); // hidden: not sampled
    EXPECT_NEAR(anim->State("Ramp")->time, 0.3f, 1e-5);
    r->SetEnabled(true);
    Frames(1);
    // The fifth frame is at 0.4 s, so x jumps there directly from 0.
    EXPECT_NEAR(X(), 0.4f, 1e-4);
}

} // namespace
