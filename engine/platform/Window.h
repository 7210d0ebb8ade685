#pragma once
// Desktop window with a GL context (SDL2), the desktop input backend and frame pacing.
// Portrait 540x960 by default, resizable; F11 toggles fullscreen, F12 asks for a screenshot.
// With SDL_VIDEODRIVER=offscreen it runs with no display at all.
#include <functional>
#include <string>

#include "engine/platform/Input.h"
#include "engine/platform/WindowFit.h"

namespace engine {

struct WindowConfig {
    std::string title = "Veldaro";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false; // tests and offscreen captures
    bool gles = false;   // ask for GLES 3.0 instead of GL 3.3 core
    float tiltStrength = 0.9f;
    float tiltRatePerSecond = 6.0f;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with the reason logged) when no window or context can be made.
    bool Open(const WindowConfig& config);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    bool isGles() const { return gles_; }

    // Polls events into the input state (which then needs its Update()). False once the user
    // closed the window.
    bool PumpEvents(InputState& input);
    void SwapBuffers();
    void ToggleFullscreen();
    void SetFullscreen(bool on);
    bool isFullscreen() const;
    // Makes this window's GL context the current one (when several windows exist).
    void MakeCurrent();

    // Drawable size in pixels (can differ from the window size on high-density screens).
    int width() const { return drawableW_; }
    int height() const { return drawableH_; }
    bool focused() const { return focused_; }
    bool quitRequested() const { return quit_; }
    // True once after F12 was pressed.
    bool TakeScreenshotRequest();

    // Called with false when the window loses focus and true when it gets it back.
    std::function<void(bool)> onFocusChanged;

    static void* GetProcAddress(const char* name);
    static const char* videoDriver();

  private:
    void RefreshSize();

    void* window_ = nullptr;  // SDL_Window
    void* context_ = nullptr; // SDL_GLContext
    bool gles_ = false;
    bool focused_ = true;
    bool quit_ = false;
    bool screenshot_ = false;
    // Window units are the fitted (real) size; SDL's own idea is kept for spreading fingers.
    int drawableW_ = 0, drawableH_ = 0, windowW_ = 0, windowH_ = 0, sdlW_ = 0, sdlH_ = 0;
    WindowFit fit_;
    bool sdlStarted_ = false;
    float tiltStrength_ = 0.9f, tiltRate_ = 6.0f;
    bool tiltConfigured_ = false;
};

// Sleeps so frames start at most targetFrameRate times per second (vsync may already do this).
class FramePacer {
  public:
    explicit FramePacer(int targetFrameRate = 60) : target_(targetFrameRate) {}
    void SetTarget(int fps) { target_ = fps; }
    // Waits for the next frame slot; returns seconds since the previous call.
    float Wait();

  private:
    int target_;
    double last_ = -1;
};

} // namespace engine
