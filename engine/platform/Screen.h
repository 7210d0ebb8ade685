#pragma once
// Screen facts the game reads from anywhere: size in pixels, dots per inch and safe area (the
// sleep timeout lives with Time). The window layer keeps them current; headless runs set them.
#include "engine/render/Rect.h"

namespace engine {

struct ScreenInfo {
    int width = 540;
    int height = 960;
    float dpi = 0; // 0: the platform does not know
    bool fullScreen = false;
    bool focused = true;
    // Pixels free of notches and rounded corners; empty: the whole window (desktops), which is
    // what the window layer leaves it. Tests and simulated devices set it.
    Rect safeArea{0, 0, 0, 0};
};

// What the game asks of the display (from its settings); the window layer applies a request when
// it changes, between frames. Headless runs ignore it.
struct DisplayRequest {
    float renderScale = 0; // the world's share of the resolution; 0: no request
    int fullScreen = -1;   // 1 fullscreen, 0 windowed, -1 no request
};

class Screen {
  public:
    // Used when the platform reports 0 dpi: a typical phone density, so swipe thresholds in
    // inches keep a sensible pixel size.
    static constexpr float kFallbackDpi = 160.0f;

    static ScreenInfo& info();
    static DisplayRequest& request();
    static int width() { return info().width; }
    static int height() { return info().height; }
    // Never 0: falls back to kFallbackDpi.
    static float dpi() { return info().dpi > 0 ? info().dpi : kFallbackDpi; }
    static Rect safeArea() {
        const Rect& s = info().safeArea;
        if (s.width > 0 && s.height > 0) return s;
        return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
    }
    static bool fullScreen() { return info().fullScreen; }
};

} // namespace engine
