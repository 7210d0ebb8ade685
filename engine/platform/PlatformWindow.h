#pragma once
// What the window system itself says about a window, where SDL's own bookkeeping may lag (kept
// apart so that no platform header leaks its macros into the engine).
namespace engine {

// The real size of an SDL window in window units; false where the platform cannot tell (anything
// but X11, or a build without X11).
bool PlatformWindowSize(void* sdlWindow, int& width, int& height);

} // namespace engine
