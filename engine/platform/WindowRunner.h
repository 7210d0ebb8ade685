#pragma once
// The windowed main loop: a window with a GL context, the scene drawn every frame, desktop input,
// F11 fullscreen and F12 screenshots. Registered with AppHooks as the program's window runner.
// With "--shot PATH" it runs --frames frames, writes the last one to PATH and quits (works with
// SDL_VIDEODRIVER=offscreen, so a picture of the game needs no display). "--unpaced" drops vsync and
// the frame pacer, "--window-size WxH" overrides the settings' size; at quit the window prints its
// frame report ("window frames: {...}": frame time median and 99th percentile, draw calls) to stderr.
#include "engine/core/AppHooks.h"

namespace engine {

class Engine;

int RunWindowed(Engine& engine, const AppOptions& options);

} // namespace engine
