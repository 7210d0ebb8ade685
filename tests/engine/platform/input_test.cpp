// Input state: touch phases across frames, quick taps, keys, the pointer, tilt emulation, focus loss.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

TEST(InputState, TouchGoesThroughBeganMovedStationaryEnded) {
    InputState in;
    // Events only queue here; the touch becomes visible once Update has run. Finger ids are
    // separate from indexes, so finger 3 is found at index 0.
    in.TouchDown(3, {100, 200});
    in.Update(0.016f);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
    // Began lasts a single frame: a second Update without events turns the touch Stationary.
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.TouchMove(3, {130, 200});
    in.TouchMove(3, {150, 190});
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(150, 190));
    // The delta runs from the position of the previous frame, not from the move before: 150 - 100
    // = 50 and 190 - 200 = -10.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(50, -10)); // both moves of the frame
    // The raw position stays where the finger went down while the touch moves on.
    EXPECT_EQ(in.GetTouch(0).rawPosition, Vector2(100, 200));
    // The release brings its own position, so Ended reports (160, 190) although no move led there.
    in.TouchUp(3, {160, 190});
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(160, 190));
    // An ended touch stays listed for one frame so that game code can see it, and the next Update
    // drops it.
    in.Update(0.016f);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began); // out of range: a default touch, no crash
}

TEST(InputState, EventsBetweenTwoFramesAreSpreadSoNoPhaseIsLost) {
    // A bot (or a fast finger) sends a whole swipe before the next frame.
    InputState in;
    in.TouchDown(0, {10, 10});
    in.TouchMove(0, {60, 10});
    in.TouchMove(0, {120, 10});
    in.TouchUp(0, {120, 10});
    // Four events are waiting, but each Update shows one phase: Began at (10, 10), then both moves
    // merged at (120, 10), then Ended, and an empty list on the fourth.
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(10, 10));
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).position, Vector2(120, 10));
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.Update(0.016f);
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputState, TwoFingersAndCancel) {
    InputState in;
    in.TouchDown(0, {1, 1});
    in.TouchDown(1, {2, 2});
    in.Update(0.016f);
    EXPECT_EQ(in.touchCount(), 2);
    // A cancelled finger keeps its index for one frame with phase Canceled, then leaves the list,
    // so the count goes from 2 to 1 an Update later.
    in.TouchCancel(1);
    in.TouchMove(0, {5, 5});
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Canceled);
    in.Update(0.016f);
    EXPECT_EQ(in.touchCount(), 1);
    // Unknown fingers are ignored.
    in.TouchUp(9, {0, 0});
    in.TouchMove(9, {0, 0});
    in.Update(0.016f);
    EXPECT_EQ(in.touchCount(), 1);
}

TEST(InputState, KeysDownHeldUpAndAQuickPressStillShowsDown) {
    InputState in;
    in.Key(KeyCode::Space, true);
    in.Update(0.016f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    // GetKeyDown answers for the first frame of a press, while GetKey stays true until the release
    // is processed.
    in.Update(0.016f);
    EXPECT_FALSE(in.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(in.GetKey(KeyCode::Space));
    in.Key(KeyCode::Space, false);
    in.Update(0.016f);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(in.GetKey(KeyCode::Space));

    // Down and up within one frame: down now, up next frame.
    in.Key(KeyCode::Escape, true);
    in.Key(KeyCode::Escape, false);
    in.Key(KeyCode::Escape, true);
    // Three events of one key take three Updates: down, up, down again.
    in.Update(0.016f);
    // The back key is read from Escape.
    EXPECT_TRUE(in.backKeyDown());
    in.Update(0.016f);
    EXPECT_TRUE(in.GetKeyUp(KeyCode::Escape));
    in.Update(0.016f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape)); // the second press is kept too
}

TEST(InputState, PointerDrivesTouchAndMouseTogether) {
    InputState in;
    in.PointerDown({40, 50});
    in.Update(0.016f);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_EQ(in.mousePosition(), Vector2(40, 50));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.PointerMove({45, 80});
    in.PointerUp({45, 80});
    // The mouse and the touch share the events but not the timing: the button is already up in
    // this frame, while the touch spends it on Moved and reaches Ended in the next.
    in.Update(0.016f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    in.Update(0.016f);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(in.GetMouseButton(0));
    // A button index that was not pressed, here 7, reads as not held.
    EXPECT_FALSE(in.GetMouseButton(7));
}

TEST(InputState, TiltEmulationRampsAndSyntheticAccelerationWins) {
    InputState in;
    in.SetTiltEmulation(true, 0.9f, 6.0f);
    in.Key(KeyCode::RightArrow, true);
    // The tilt moves by rate times frame time: 6.0 * 0.1 = 0.6. The next frame would reach 1.2 and
    // stops at the strength, 0.9.
    in.Update(0.1f);
    EXPECT_NEAR(in.acceleration().x, 0.6f, 1e-5f);
    in.Update(0.1f);
    EXPECT_NEAR(in.acceleration().x, 0.9f, 1e-5f); // capped at the strength
    in.Key(KeyCode::RightArrow, false);
    in.Key(KeyCode::A, true);
    // A pulls to the left from where the tilt stood: 0.9 - 0.6 = 0.3. The one-second step after it
    // would move by 6 and stops at -0.9.
    in.Update(0.1f);
    EXPECT_NEAR(in.acceleration().x, 0.3f, 1e-5f);
    in.Update(1.0f);
    EXPECT_NEAR(in.acceleration().x, -0.9f, 1e-5f);
    // A value set by hand replaces the emulated tilt at once, without a ramp, although A is still
    // held.
    in.SetAcceleration({0.25f, -1, 0});
    in.Update(0.1f);
    EXPECT_EQ(in.acceleration(), Vector3(0.25f, -1, 0));
}

TEST(InputState, FocusLossReleasesEverything) {
    InputState in;
    in.Key(KeyCode::LeftArrow, true);
    in.PointerDown({1, 1});
    in.Update(0.016f);
    // A second frame carries the key and the pointer past their first frame, so the release meets
    // inputs that are already held.
    in.Update(0.016f);
    in.ReleaseAll();
    // The release shows with the next Update: the key reports a normal up, but the touch ends as
    // Canceled, not Ended.
    in.Update(0.016f);
    EXPECT_FALSE(in.GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(in.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(Screen, DpiFallsBackWhenThePlatformReportsNone) {
    // The screen info is shared by the whole process, so it is copied here and put back at the
    // end. The checks use EXPECT, which does not leave the test, so a failed one still reaches the
    // restore.
    const ScreenInfo saved = Screen::info();
    Screen::info().dpi = 0;
    EXPECT_EQ(Screen::dpi(), Screen::kFallbackDpi);
    Screen::info().dpi = 401;
    EXPECT_EQ(Screen::dpi(), 401);
    Screen::info().width = 540;
    Screen::info().height = 960;
    EXPECT_EQ(Screen::safeArea().width, 540);
    EXPECT_EQ(Screen::safeArea().height, 960);
    Screen::info() = saved;
}

TEST(Input, ClassWideAccessFollowsTheInstalledState) {
    InputState mine;
    // The class keeps using this local object until another state is set, so it has to be taken
    // out again before the test returns. With no state installed, queries answer false.
    Input::SetState(&mine);
    mine.Key(KeyCode::Return, true);
    mine.Update(0.016f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    Input::SetState(nullptr);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
}

} // namespace
