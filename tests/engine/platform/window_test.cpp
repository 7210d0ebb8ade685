// The SDL layer: events pushed into SDL's queue reach the input state like real ones would.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "tests/support/GlTestContext.h"

#if VELDARO_HAVE_SDL
#include <SDL.h>

using namespace engine;

namespace {

// Fills in only the type, scancode and state; the key symbol and repeat flag stay zero, so a
// handler can recognise these keys by scancode alone.
void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

TEST(Window, SdlEventsFeedTheInputState) {
    auto* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no window on this machine";
    Window& w = gl->window;
    InputState in;
    bool lastFocus = true;
    int focusCalls = 0;
    w.onFocusChanged = [&](bool f) {
        lastFocus = f;
        ++focusCalls;
    };

    PushKey(SDL_SCANCODE_LEFT, true);
    PushKey(SDL_SCANCODE_F12, true);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL marks touches it makes out of mouse input with this id, so the event stands for a click
    // rather than a real finger.
    f.tfinger.touchId = SDL_MOUSE_TOUCHID;
    f.tfinger.fingerId = 0;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f; // SDL: from the top
    SDL_PushEvent(&f);
    ASSERT_TRUE(w.PumpEvents(in));
    in.Update(0.016f);
    EXPECT_TRUE(in.GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(w.TakeScreenshotRequest());
    // Reading the request also clears it, so one F12 press yields a single screenshot.
    EXPECT_FALSE(w.TakeScreenshotRequest());
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // Pixels from the bottom-left.
    EXPECT_NEAR(in.GetTouch(0).position.x, 0.25f * w.width(), 1e-3f);
    // SDL's y of 0.25 from the top becomes 1 - 0.25 = 0.75 of the height from the bottom.
    EXPECT_NEAR(in.GetTouch(0).position.y, 0.75f * w.height(), 1e-3f);
    EXPECT_EQ(Screen::width(), w.width());
    // Held left arrow tilts the emulated device to the left.
    in.Update(0.1f);
    EXPECT_LT(in.acceleration().x, 0);

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    ASSERT_TRUE(w.PumpEvents(in));
    in.Update(0.016f);
    EXPECT_EQ(focusCalls, 1);
    EXPECT_FALSE(lastFocus);
    EXPECT_FALSE(w.focused());
    // No key-up event was pushed, so the release can only come from the focus loss.
    EXPECT_FALSE(in.GetKey(KeyCode::LeftArrow)); // released on focus loss
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);

    SDL_Event back{};
    back.type = SDL_WINDOWEVENT;
    back.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&back);
    ASSERT_TRUE(w.PumpEvents(in));
    EXPECT_TRUE(lastFocus);
    // The callback refers to locals of this test, so it must be detached before they go out of
    // scope.
    w.onFocusChanged = nullptr;
}

TEST(Window, F11TogglesFullscreen) {
    auto* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no window on this machine";
    InputState in;
    const bool before = Screen::fullScreen();
    PushKey(SDL_SCANCODE_F11, true);
    // The release must not toggle again: the pair has to flip the mode exactly once.
    PushKey(SDL_SCANCODE_F11, false);
    ASSERT_TRUE(gl->window.PumpEvents(in));
    EXPECT_NE(Screen::fullScreen(), before);
    // Puts the shared window back in its starting mode for the tests that follow.
    gl->window.ToggleFullscreen();
    EXPECT_EQ(Screen::fullScreen(), before);
}

} // namespace
#endif
