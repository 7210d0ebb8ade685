/*
 * Checks how touches, tilt and keys become turn, jump and slide flags and a sideways target for
 * the runner. Input is queued in an InputState, which Frame first applies and then lets the
 * controls read, so the engine loop itself is not run. Swipe distances are given in inches and
 * converted with the screen density, as the thresholds are physical lengths. The flags hold for
 * one update, so they must be read right after the frame that sets them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "game/core/Core_ControlsSc.h"
#include "game/utils/SceneNames.h"

using namespace engine;

namespace {

// Owns the input state and lends its address to the global Input. TearDown takes it back before
// the members are destroyed, so Input never points to a dead object, and it resets the screen
// density that other tests share.
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Input::SetState(&input);
        Screen::info().dpi = 100; // one inch = 100 px, so hundredths of an inch = pixels
        controls = engine.scene().CreateGameObject(SceneNames::GameControls)->AddComponent<Core_ControlsSc>();
        controls->ActiveInput = ControlInput::Tablet;
    }
    void TearDown() override {
        Input::SetState(nullptr);
        Screen::info().dpi = 0;
    }
    // One frame: queued input takes effect, then the controls read it.
    void Frame() {
        // The order matters: if the controls were updated first, they would see the input of the
        // frame before.
        input.Update(1.0f / 60);
        controls->Update();
    }
    // A swipe from (300, 300) by (dxInches, dyInches); y grows upwards. Returns after the move frame.
    void Swipe(float dxInches, float dyInches) {
        // The touch needs a frame of its own, so that the controls know where the finger started
        // before it moves.
        input.TouchDown(0, {300, 300});
        Frame();
        input.TouchMove(0, {300 + dxInches * Screen::dpi(), 300 + dyInches * Screen::dpi()});
        Frame();
    }
    // A copy of the five outputs, so a case can list its expected result in the same order: left,
    // right, strong turn, jump, slide.
    struct Flags {
        bool l, r, power, jump, slide;
    };
    Flags Read() const {
        return {controls->TurnLInput, controls->TurnRInput, controls->PowerTurn, controls->JumpInput,
                controls->SlideInput};
    }

    Engine engine;
    InputState input;
    Core_ControlsSc* controls = nullptr;
};

TEST_F(ControlsTest, SwipeThresholdsInInches) {
    struct Case {
        const char* what;
        float dx, dy; // inches, finger movement (left is negative x, up is positive y)
        Flags expect;
    };
    // Most cases sit just on either side of a limit: 0.25 in sideways and 0.16 in up or down. A
    // turn is weak at 0.3 in and strong at 0.4 in.
    const Case cases[] = {
        {"0.2 in left: below the 0.25 in horizontal threshold",
         -0.2f,
         0,
         {false, false, false, false, false}},
        {"0.3 in left: weak left turn", -0.3f, 0, {true, false, false, false, false}},
        {"0.4 in left: strong left turn", -0.4f, 0, {true, false, true, false, false}},
        {"0.3 in right: weak right turn", 0.3f, 0, {false, true, false, false, false}},
        {"0.4 in right: strong right turn", 0.4f, 0, {false, true, true, false, false}},
        {"0.17 in up: jump (vertical threshold 0.16 in)", 0, 0.17f, {false, false, false, true, false}},
        {"0.17 in down: slide", 0, -0.17f, {false, false, false, false, true}},
        {"0.15 in up: below the vertical threshold", 0, 0.15f, {false, false, false, false, false}},
        {"0.17 in left: horizontal needs 0.25 in", -0.17f, 0, {false, false, false, false, false}},
        {"equal dx and dy: a turn and a jump at once", -0.3f, 0.3f, {true, false, false, true, false}},
        {"steep diagonal: vertical only", -0.2f, 0.3f, {false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ends the touch of the previous case and lets its flags expire; otherwise the next swipe
        // would belong to a finger that has already given its command.
        input.ReleaseAll();
        Frame();
        Frame();
        Swipe(c.dx, c.dy);
        Flags f = Read();
        EXPECT_EQ(f.l, c.expect.l);
        EXPECT_EQ(f.r, c.expect.r);
        EXPECT_EQ(f.power, c.expect.power);
        EXPECT_EQ(f.jump, c.expect.jump);
        EXPECT_EQ(f.slide, c.expect.slide);
    }
}

TEST_F(ControlsTest, PixelDistanceRuleAppliesOnCoarseScreens) {
    // At 40 dpi a 0.17 in swipe is only 6.8 px: 46 squared pixels, not above 120.
    Screen::info().dpi = 40;
    Swipe(0, 0.17f);
    EXPECT_FALSE(controls->JumpInput);
    // The finger has to be lifted before the second try, as a new swipe needs a new touch.
    input.TouchUp(0, {300, 400});
    Frame();
    Swipe(0, 0.3f); // 12 px: 144 squared pixels
    EXPECT_TRUE(controls->JumpInput);
}

TEST_F(ControlsTest, ZeroDpiFallsBackToATypicalPhoneDensity) {
    Screen::info().dpi = 0;
    // The raw density is 0, but Screen::dpi() replaces it with a positive value. Swipe uses the
    // same function, so 0.3 in still becomes a real distance.
    EXPECT_GT(Screen::dpi(), 0);
    Swipe(0, 0.3f);
    EXPECT_TRUE(controls->JumpInput);
}

TEST_F(ControlsTest, OneCommandPerTouchAndFlagsLastOneUpdate) {
    Swipe(0, 0.3f);
    EXPECT_TRUE(controls->JumpInput);
    // The finger goes from y = 330 to 500, or 1.7 in at 100 dpi. That would be plenty for another
    // jump if it were a new touch.
    input.TouchMove(0, {300, 500}); // the same finger keeps going
    Frame();
    EXPECT_FALSE(controls->JumpInput);
    input.TouchUp(0, {300, 500});
    Frame();
    Frame();
    EXPECT_FALSE(controls->JumpInput);
    Swipe(0, 0.3f); // a new touch makes a new swipe
    EXPECT_TRUE(controls->JumpInput);
}

TEST_F(ControlsTest, TiltSteersWithinTheLateralRange) {
    input.SetAcceleration({0, -1, 0});
    Frame();
    EXPECT_FLOAT_EQ(controls->TrgZPos, 0);
    input.SetAcceleration({0.5f, -0.8f, 0}); // tilted right: offset to the right is negative
    Frame();
    // A tilt of 0.5 gives a tenth of its size with the sign turned round. That is within the limit
    // of 0.08, while the tilts of 3 and -3 below go past it and are clamped.
    EXPECT_FLOAT_EQ(controls->TrgZPos, -0.05f);
    input.SetAcceleration({3, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(controls->TrgZPos, -controls->ZWidth);
    input.SetAcceleration({-3, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(controls->TrgZPos, controls->ZWidth);
}

TEST_F(ControlsTest, KeyboardMode) {
    controls->ActiveInput = ControlInput::Keyboard;
    input.Key(KeyCode::W, true);
    input.Key(KeyCode::RightArrow, true);
    Frame();
    EXPECT_TRUE(controls->JumpInput);
    // An arrow key has no in-between values: it asks for the full width at once, and letting go
    // sets the target back to the middle.
    EXPECT_FLOAT_EQ(controls->TrgZPos, -controls->ZWidth);
    // The old key is released before the new one is pressed, so each check sees one command at a
    // time.
    input.Key(KeyCode::W, false);
    input.Key(KeyCode::Q, true);
    Frame();
    EXPECT_FALSE(controls->JumpInput);
    EXPECT_TRUE(controls->TurnLInput);
    EXPECT_TRUE(controls->PowerTurn) << "a keyboard left turn is always strong";
    input.Key(KeyCode::Q, false);
    input.Key(KeyCode::E, true);
    Frame();
    EXPECT_TRUE(controls->TurnRInput);
    EXPECT_FALSE(controls->PowerTurn) << "a keyboard right turn is always weak";
    input.Key(KeyCode::RightArrow, false);
    input.Key(KeyCode::S, true);
    Frame();
    EXPECT_TRUE(controls->SlideInput);
    EXPECT_FLOAT_EQ(controls->TrgZPos, 0);
}

TEST_F(ControlsTest, TuningComesFromContent) {
    // The fixture sets nothing but ActiveInput on the controls, so these values are the ones the
    // component brings along itself.
    EXPECT_GT(controls->TurnDistance, 0);
    EXPECT_GT(controls->ZSmooth.length(), 1);
    EXPECT_FLOAT_EQ(controls->ZWidth, 0.08f);
}

} // namespace
