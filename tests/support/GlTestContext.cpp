/*
 * Provides the GL context that the drawing tests share, and renders scenes into pixel buffers.
 * SharedGl opens the window, starts the backend and loads the shaders, in that order; RenderShot
 * draws, reads back and, given a name, saves a PNG.
 */
#include "tests/support/GlTestContext.h"

#include <cstdlib>
#include <filesystem>

#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"

namespace testsupport {

GlTestContext* SharedGl() {
    static GlTestContext* const shared = new GlTestContext();
    // The static initializer runs once per process, so a failed start is remembered: later calls
    // return nullptr without trying again.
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

void WriteShot(const std::string& png, int width, int height, const std::vector<std::uint8_t>& rgba) {
    const auto dir = std::filesystem::path(VELDARO_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(dir);
    engine::WritePng((dir / png).string(), width, height, rgba);
}

std::vector<std::uint8_t> RenderShot(GlTestContext& gl, engine::Scene& scene, int width, int height,
                                     const std::string& png) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    gl.backend.SetOffscreenSize(width, height);
    engine::SceneRenderer renderer(gl.backend);
    renderer.Render(scene, width, height);
    // A failed read gives the caller an empty vector and writes no file.
    if (!gl.backend.ReadPixels(px, w, h)) px.clear();
    if (!png.empty() && !px.empty()) WriteShot(png, w, h, px);
    return px;
}

} // namespace testsupport
