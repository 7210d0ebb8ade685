// Every shader of the game builds, both as GLSL 3.30 core and as GLSL ES 3.00 (the phone and web
// dialect), so nothing outside the shared subset slips into content/Shaders.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/GlTestContext.h"

using namespace engine;

namespace {

TEST(ShaderCompile, AllShadersBuildOnCoreAndEs) {
    auto* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
    Log::Clear();
    ASSERT_FALSE(gl->shaders.all().empty());
    for (const auto& s : gl->shaders.all())
        EXPECT_TRUE(gl->backend.Prepare(*s)) << s->name();

    // A second window with a GLES 3.0 context, and a fresh shader set so programs build again.
    Window es;
    WindowConfig config;
    config.hidden = true;
    config.vsync = false;
    config.width = 32;
    config.height = 32;
    config.gles = true;
    if (!es.Open(config)) GTEST_SKIP() << "no GLES context on this machine";
    {
        GlRenderBackend backend;
        ASSERT_TRUE(backend.Initialize(&Window::GetProcAddress, true));
        ShaderLibrary lib;
        lib.LoadManifest();
        for (const auto& s : lib.all())
            EXPECT_TRUE(backend.Prepare(*s)) << s->name() << " (GLES)";
        lib = ShaderLibrary(); // programs go while their context is current
    }
    es.Close();
    // Back to the shared context for the tests that follow in this process.
    gl->window.MakeCurrent();
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

} // namespace
