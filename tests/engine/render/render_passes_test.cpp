// The measuring filter: passes and shaders named in a list are left out of the frame, the rest is
// drawn as usual.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

TEST(RenderPassFilter, LeavesOutTheNamedPassesAndShaders) {
    auto wall = std::make_shared<Shader>("Wall", "", "");
    auto glow = std::make_shared<Shader>("Glow", "", "");
    glow->renderQueue = RenderQueue::Transparent;
    auto sky = std::make_shared<Material>(std::make_shared<Shader>("Sky", "", ""));
    // The wall and the HUD item use the same shader, so "Wall" turns up twice in a full frame:
    // first from the world camera, last from the HUD camera.
    Material wallMat(wall), glowMat(glow), hudMat(wall);
    auto box = Mesh::CreateBox();
    DrawList list;
    // The last argument is the layer. Layers 0 and 5 match the two culling masks below, so each
    // item is seen by exactly one camera.
    list.Add(box.get(), &wallMat, Matrix4x4::Translate({0, 0, 5}), 0);
    list.Add(box.get(), &glowMat, Matrix4x4::Translate({0, 0, 4}), 0);
    list.Add(box.get(), &hudMat, Matrix4x4::Translate({0, 0, 3}), 5);
    Camera world, hud;
    world.cullingMask = 1u << 0;
    // The higher depth makes this camera draw after the world camera.
    hud.depth = 1;
    // Clearing depth alone keeps the world's picture and draws no sky, which is why "sky" is
    // expected once at most.
    hud.clearFlags = CameraClearFlags::Depth;
    hud.cullingMask = 1u << 5;
    RenderSettings settings;
    settings.skybox = sky;

    struct Case {
        const char* list;
        std::vector<const char*> drawn; // shader names, "sky" for the sky
    };
    // The unfiltered order is opaque, sky, transparent, then the HUD. Spaces around names are
    // ignored, and so are empty entries and names that match nothing, so "Glow,,Nothing" removes
    // only the glow.
    const Case cases[] = {
        {"", {"Wall", "sky", "Glow", "Wall"}},
        {"sky", {"Wall", "Glow", "Wall"}},
        {" transparent , overlay", {"Wall", "sky"}},
        {"opaque", {"sky", "Glow", "Wall"}}, // the HUD camera's items count as overlay
        {"Glow,,Nothing", {"Wall", "sky", "Wall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // A fresh backend for each case, since the recorded calls pile up in it.
        NullRenderBackend backend;
        Renderer r(backend);
        r.SetPassFilter(RenderPassFilter::Parse(c.list));
        std::vector<Camera*> cams{&world, &hud};
        r.Render(cams, list, settings, 100, 100);
        std::vector<std::string> drawn;
        for (const auto& call : backend.calls)
            drawn.push_back(call.sky ? "sky" : call.material->shader()->name());
        EXPECT_EQ(drawn, std::vector<std::string>(c.drawn.begin(), c.drawn.end()));
    }
}

} // namespace
