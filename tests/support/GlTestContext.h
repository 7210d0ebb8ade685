#pragma once
// One hidden offscreen window with a GL context and backend, shared by every GL test of the
// process. It is never torn down: the GL driver keeps its memory reachable until exit, which keeps
// the leak checker quiet about driver internals.
#include "engine/platform/Window.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace testsupport {

struct GlTestContext {
    engine::Window window;
    engine::GlRenderBackend backend;
    engine::ShaderLibrary shaders;
};

// nullptr when this machine cannot make a GL context (the test should skip).
GlTestContext* SharedGl();

} // namespace testsupport
