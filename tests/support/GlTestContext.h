#pragma once
// One hidden offscreen window with a GL context and backend, shared by every GL test of the
// process. It is never torn down: the GL driver keeps its memory reachable until exit, which keeps
// the leak checker quiet about driver internals.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Window.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {
class Scene;
}

namespace testsupport {

struct GlTestContext {
    engine::Window window;
    engine::GlRenderBackend backend;
    engine::ShaderLibrary shaders;
};

// nullptr when this machine cannot make a GL context (the test should skip).
GlTestContext* SharedGl();

// The scene drawn offscreen at width x height and read back (RGBA rows from the bottom up); with a
// file name it is also written to test_output/ in the build folder, to be looked at.
std::vector<std::uint8_t> RenderShot(GlTestContext& gl, engine::Scene& scene, int width, int height,
                                     const std::string& png = "");
// Writes RGBA rows (bottom up) to test_output/.
void WriteShot(const std::string& png, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace testsupport
