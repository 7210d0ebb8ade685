/*
 * Asks the X server for a window's size, and answers false when any step on the way fails.
 */
#include "engine/platform/PlatformWindow.h"

#if VELDARO_HAVE_SDL && VELDARO_HAVE_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace engine {

bool PlatformWindowSize(void* sdlWindow, int& width, int& height) {
#if VELDARO_HAVE_SDL && VELDARO_HAVE_X11
    auto* win = static_cast<SDL_Window*>(sdlWindow);
    if (!win) return false;
    SDL_SysWMinfo info;
    // SDL checks this version to know which layout of the struct the caller was built with, so it
    // must be filled in before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(win, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    width = a.width;
    height = a.height;
    return width > 0 && height > 0;
#else
    (void)sdlWindow;
    (void)width;
    (void)height;
    return false;
#endif
}

} // namespace engine
