/*
 * Runs the SDL window with its GL context and paces the frames. Open creates both and fills in
 * Screen; after that PumpEvents turns SDL's events into InputState calls and measures the window
 * again on each call. Three sizes are kept: the one SDL believes in, the fitted one in window
 * units, and the drawable one in pixels. RefreshSize derives them, and the mouse and touch
 * conversions depend on them. Without SDL the same methods are stubs and Open fails.
 */
#include "engine/platform/Window.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/platform/Screen.h"

#if VELDARO_HAVE_SDL
#include <SDL.h>
#endif
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebLoop.h"
#endif

namespace engine {

// Returns the seconds since the previous call, 0 on the first, after sleeping off what is left of
// the frame. With a target of 50 and a last call at 10.000 s, the next frame is due at 10.020 s,
// so a call at 10.015 s sleeps about 5 ms.
float FramePacer::Wait() {
    using clock = std::chrono::steady_clock;
    // Kept in double until the difference is taken: at a clock reading of 100,000 s neighbouring
    // floats lie about 8 ms apart.
    const auto nowSeconds = [] {
        return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
    };
    double now = nowSeconds();
    if (last_ < 0) {
        last_ = now;
        return 0;
    }
    if (target_ > 0) {
        const double next = last_ + 1.0 / target_;
        if (now < next) {
            std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
            // Read again because a sleep may overrun; the result must be the time that really
            // passed.
            now = nowSeconds();
        }
    }
    const float dt = static_cast<float>(now - last_);
    // Counts from the actual time, not the planned one, so a late frame is not made up for by
    // shorter ones after it.
    last_ = now;
    return dt;
}

// Reading clears the request, so several F12 presses between two calls give one screenshot.
bool Window::TakeScreenshotRequest() {
    const bool r = screenshot_;
    screenshot_ = false;
    return r;
}

#if VELDARO_HAVE_SDL

namespace {

// Scancodes name physical positions, so keys keep their place on any keyboard layout. The range
// cases need both enums to run consecutively: D is 3 after A in each.
KeyCode MapKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit keys 1 to 9 and then 0, so 0 cannot use the offset and has its own case
    // below.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_0:
        return KeyCode::Alpha0;
    case SDL_SCANCODE_ESCAPE:
        return KeyCode::Escape;
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape; // Android back key
    case SDL_SCANCODE_RETURN:
        return KeyCode::Return;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_BACKSPACE:
        return KeyCode::Backspace;
    case SDL_SCANCODE_TAB:
        return KeyCode::Tab;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_LSHIFT:
        return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL:
        return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return KeyCode::RightControl;
    case SDL_SCANCODE_LALT:
        return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace

Window::~Window() {
    Close();
}

// Replaces any window already open. Failures after SDL has started go through Close, so a false
// return leaves nothing half open.
bool Window::Open(const WindowConfig& config) {
    Close();
    // Mouse presses also arrive as touches, so desktop play uses the touch controls.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
        return false;
    }
    // Set before any later step can fail, so that Close gives back the subsystems started here.
    sdlStarted_ = true;
    gles_ = config.gles;
    // GL attributes affect only windows and contexts created later, so they must precede
    // SDL_CreateWindow. The choice is ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* win = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       config.width, config.height, flags);
    if (!win) {
        Log::Error(std::string("Window could not be created: ") + SDL_GetError());
        Close();
        return false;
    }
    window_ = win;
    SDL_GLContext ctx = SDL_GL_CreateContext(win);
    if (!ctx) {
        Log::Error(std::string("GL context could not be created: ") + SDL_GetError());
        Close();
        return false;
    }
    context_ = ctx;
    SDL_GL_MakeCurrent(win, ctx);
    // A refused vsync falls back to immediate swaps instead of failing Open.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync) SDL_GL_SetSwapInterval(0);
    tiltStrength_ = config.tiltStrength;
    tiltRate_ = config.tiltRatePerSecond;
    // The tilt values wait here until PumpEvents has an InputState to give them to; clearing the
    // flag makes a reopened window hand over its new ones.
    tiltConfigured_ = false;
    quit_ = false;
    focused_ = true;
    RefreshSize();
    float ddpi = 0;
    ScreenInfo& screen = Screen::info();
#ifdef __EMSCRIPTEN__
    // A CSS pixel is 1/96 inch; the browser gives how many screen pixels make one.
    (void)ddpi;
    screen.dpi = static_cast<float>(96.0 * web::DevicePixelRatio());
#else
    // 0 means unknown, and Screen::dpi() then uses its fallback.
    screen.dpi = SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 ? ddpi : 0;
#endif
    screen.fullScreen = config.fullscreen;
    screen.focused = true;
    return true;
}

// May be called at any time, also twice, since each step tests what exists and then forgets it.
// The context goes before the window it was made for.
void Window::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    context_ = nullptr;
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

void Window::RefreshSize() {
    auto* win = static_cast<SDL_Window*>(window_);
    if (!win) return;
    int dw = 0, dh = 0, realW = 0, realH = 0;
    SDL_GL_GetDrawableSize(win, &dw, &dh);
    SDL_GetWindowSize(win, &sdlW_, &sdlH_);
    // The result is not needed: both sizes stay 0 where the platform cannot tell.
    PlatformWindowSize(win, realW, realH);
    // SDL's desktop fullscreen value contains the plain fullscreen bit, so a nonzero result covers
    // both kinds.
    const bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    const WindowFit::Frame f = fit_.Update(sdlW_, sdlH_, realW, realH, full);
    windowW_ = f.width;
    windowH_ = f.height;
    // Pixels per window unit as SDL has them (high-density screens), on the fitted size.
    drawableW_ =
        dw > 0 && sdlW_ > 0 ? static_cast<int>(static_cast<long long>(windowW_) * dw / sdlW_) : windowW_;
    // With 600 SDL units, 1200 drawable pixels and a fitted height of 700, this gives 700 * 1200 /
    // 600 = 1400. The product is formed in long long so that it cannot overflow an int, and a zero
    // from SDL means one pixel per unit.
    drawableH_ =
        dh > 0 && sdlH_ > 0 ? static_cast<int>(static_cast<long long>(windowH_) * dh / sdlH_) : windowH_;
    if (f.mend == WindowFit::Mend::LeaveFullscreen) {
        Log::Warning("Fullscreen did not take (no window manager?); the window stays as it is");
        // Fullscreen is left before the size is set, since the size of a fullscreen window follows
        // the display.
        SDL_SetWindowFullscreen(win, 0);
        SDL_SetWindowSize(win, f.width, f.height);
        Screen::info().fullScreen = false;
    } else if (f.mend == WindowFit::Mend::SetSize) {
        SDL_SetWindowSize(win, f.width, f.height);
    }
    // Screen gets pixels, the same unit as the positions PumpEvents reports.
    Screen::info().width = drawableW_;
    Screen::info().height = drawableH_;
}

void Window::ToggleFullscreen() {
    auto* win = static_cast<SDL_Window*>(window_);
    if (!win) return;
    const bool full = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(win, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
    // What the window really is now, whether or not the change went through.
    Screen::info().fullScreen = (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // Measures at once, so Screen is current when this returns and need not wait for a size event.
    RefreshSize();
}

bool Window::isFullscreen() const {
    auto* win = static_cast<SDL_Window*>(window_);
    return win && (SDL_GetWindowFlags(win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    // ToggleFullscreen flips whatever is set, so a call that asks for the present mode must stop
    // here.
    if (window_ && isFullscreen() != on) ToggleFullscreen();
}

// Handles all waiting events in order. Returns false once a quit arrived, and keeps doing so until
// the next Open.
bool Window::PumpEvents(InputState& input) {
    if (!tiltConfigured_) {
        // No accelerometer on a desktop: the arrow keys and A/D tilt instead.
        input.SetTiltEmulation(true, tiltStrength_, tiltRate_);
        tiltConfigured_ = true;
    }
    // Window coordinates (top-left origin) to drawable pixels with a bottom-left origin.
    const auto toPixels = [this](float wx, float wy) {
        const float sx = windowW_ > 0 ? float(drawableW_) / windowW_ : 1.0f;
        const float sy = windowH_ > 0 ? float(drawableH_) / windowH_ : 1.0f;
        // In a 600 unit high window with 1200 pixels, a pointer at y 150 is 300 pixels from the
        // top and so ends at 1200 - 300 = 900.
        return Vector2{wx * sx, drawableH_ - wy * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // Repeated reports of the same state are dropped, so the callback runs once per
                // change.
                if (gained == focused_) break;
                focused_ = gained;
                Screen::info().focused = gained;
                // The key-up events of held keys may go to another window now, which would leave
                // them stuck. Releasing comes before the callback, so that it finds the input
                // already let go.
                if (!gained) input.ReleaseAll();
                if (onFocusChanged) onFocusChanged(gained);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESIZED) {
                RefreshSize();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would otherwise look like fresh presses.
            if (e.key.repeat) break;
            const bool down = e.type == SDL_KEYDOWN;
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
            if (down && e.key.keysym.scancode == SDL_SCANCODE_F12) screenshot_ = true;
            // F11 and F12 arrive here as well, and keys without a mapping are passed on as
            // KeyCode::None.
            input.Key(MapKey(e.key.keysym.scancode), down);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mouse's synthetic finger is finger 0, like the first real finger.
            const int id = e.tfinger.touchId == SDL_MOUSE_TOUCHID ? 0 : static_cast<int>(e.tfinger.fingerId);
            // SDL spreads a finger over the window size it believes in, which may be stale.
            const float fx = windowW_ > 0 ? float(sdlW_) * drawableW_ / windowW_ : float(drawableW_);
            // With an SDL height of 600, a fitted 700 and 1400 pixels, this is 600 * 1400 / 700 =
            // 1200; a finger at 0.25 lies 300 pixels from the top, at y 1100.
            const float fy = windowH_ > 0 ? float(sdlH_) * drawableH_ / windowH_ : float(drawableH_);
            const Vector2 p{e.tfinger.x * fx, drawableH_ - e.tfinger.y * fy};
            if (e.type == SDL_FINGERDOWN)
                input.TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input.TouchMove(id, p);
            else
                input.TouchUp(id, p);
            break;
        }
        case SDL_MOUSEMOTION:
            input.MouseMove(toPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left is 0, right is 1, and any other button counts as 2.
            const int b =
                e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
            input.MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                              toPixels(float(e.button.x), float(e.button.y)));
            break;
        }
        default:
            break;
        }
    }
    // Asked every frame rather than only on size events: leaving fullscreen restores the window
    // size without always sending one, and a stale size leaves the picture zoomed and cropped.
    RefreshSize();
    return !quit_;
}

void Window::MakeCurrent() {
    if (window_ && context_)
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window_), static_cast<SDL_GLContext>(context_));
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

// Looks in the GL library that SDL loads with the first GL window, so call it after Open.
void* Window::GetProcAddress(const char* name) {
    return SDL_GL_GetProcAddress(name);
}

const char* Window::videoDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL gives null while no video driver runs; callers get an empty string instead.
    return d ? d : "";
}

#else // no SDL: the window cannot open; headless runs use the null backend.

Window::~Window() = default;
bool Window::Open(const WindowConfig&) {
    Log::Error("This build has no window support");
    return false;
}
void Window::Close() {}
void Window::RefreshSize() {}
void Window::ToggleFullscreen() {}
void Window::SetFullscreen(bool) {}
bool Window::isFullscreen() const {
    return false;
}
bool Window::PumpEvents(InputState&) {
    // The same answer as after a quit, so a loop driven by it ends at once.
    return false;
}
void Window::SwapBuffers() {}
void Window::MakeCurrent() {}
void* Window::GetProcAddress(const char*) {
    return nullptr;
}
const char* Window::videoDriver() {
    return "";
}

#endif

} // namespace engine
