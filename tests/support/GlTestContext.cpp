#include "tests/support/GlTestContext.h"

#include <cstdlib>

namespace testsupport {

GlTestContext* SharedGl() {
    static GlTestContext* const shared = new GlTestContext();
    static const bool ok = [] {
        // No display needed; an explicit driver set by the caller wins.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowConfig config;
        config.hidden = true;
        config.vsync = false;
        config.width = 64;
        config.height = 64;
        if (!shared->window.Open(config)) return false;
        if (!shared->backend.Initialize(&engine::Window::GetProcAddress, false)) return false;
        shared->shaders.LoadManifest();
        return true;
    }();
    return ok ? shared : nullptr;
}

} // namespace testsupport
