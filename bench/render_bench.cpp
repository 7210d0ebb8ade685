// Renderer costs: draw list sorting, text layout, particle simulation, and whole GL frames offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

// A track-like scene: n boxes along +z, a third of them transparent.
struct BoxScene {
    explicit BoxScene(int n) {
        auto& lib = ShaderLibrary::Shared();
        opaque = std::make_shared<Material>(lib.Find("Veldaro/Run"));
        glass = std::make_shared<Material>(lib.Find("Veldaro/UnlitFade"));
        sky = std::make_shared<Material>(lib.Find("Veldaro/SkyGradient"));
        settings.skybox = sky;
        settings.fog = true;
        settings.fogStartDistance = 10;
        settings.fogEndDistance = 40;
        // Five boxes to a row, x from -2 to 2, with integer division giving the row's z: box 7
        // stands at x 0, z 1, turned 7 degrees about y. 300 boxes make 60 rows, z 0 to 59.
        for (int i = 0; i < n; ++i)
            worlds.push_back(Matrix4x4::TRS({float(i % 5) - 2, 0, float(i / 5)},
                                            Quaternion::Euler(0, float(i), 0), {0.8f, 0.3f, 0.8f}));
        camera.SetPose({0, 2, -4}, Quaternion::Euler(20, 0, 0));
    }
    void Fill(DrawList& list) const {
        // Emptied first so that a repeated call leaves n entries rather than adding to the last
        // frame's. The list is given raw mesh and material pointers, so the scene has to outlive
        // its use.
        list.Clear();
        // Boxes 0, 3, 6 and so on are glass, 167 of 500, so the two materials arrive interleaved
        // instead of already grouped.
        for (std::size_t i = 0; i < worlds.size(); ++i)
            list.Add(box.get(), i % 3 == 0 ? glass.get() : opaque.get(), worlds[i]);
    }
    std::shared_ptr<Mesh> box = Mesh::CreateBox();
    std::shared_ptr<Material> opaque, glass, sky;
    std::vector<Matrix4x4> worlds;
    RenderSettings settings;
    Camera camera;
};

void BM_DrawListSortAndSubmit(benchmark::State& state) {
    BoxScene scene(static_cast<int>(state.range(0)));
    NullRenderBackend backend;
    Renderer renderer(backend);
    DrawList list;
    std::vector<Camera*> cams{&scene.camera};
    for (auto _ : state) {
        // Refilled on every pass so the renderer gets the boxes in creation order each time;
        // filling is therefore part of the measured time.
        scene.Fill(list);
        renderer.Render(cams, list, scene.settings, 540, 960);
        benchmark::DoNotOptimize(backend.calls.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawListSortAndSubmit)->Arg(500)->Arg(5000);

void BM_TextMeshScoreUpdate(benchmark::State& state) {
    TextMesh text;
    text.fontSize = 40;
    int score = 0;
    for (auto _ : state) {
        // The number changes on every pass, so a layout kept from the pass before can't serve.
        text.text = "<b>Score</b> " + std::to_string(++score) + "\n<color=#FFD040>Souls</color> x3";
        benchmark::DoNotOptimize(text.mesh().vertices().data());
    }
}
BENCHMARK(BM_TextMeshScoreUpdate);

void BM_ParticlesSimulateAndBuild(benchmark::State& state) {
    ParticleSystem ps;
    ps.maxParticles = static_cast<int>(state.range(0));
    // At 1/60 s a step, a lifetime of 1e6 s lasts 60 million steps, so particles don't expire
    // during the loop and the load stays constant.
    ps.startLifetime = {1e6f, 1e6f};
    ps.gravityModifier = 0.2f;
    ps.Emit(ps.maxParticles);
    for (auto _ : state) {
        ps.Simulate(1.0f / 60);
        benchmark::DoNotOptimize(ps.BuildMesh({1, 0, 0}, {0, 1, 0}).vertices().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticlesSimulateAndBuild)->Arg(1000);

// A whole frame on the software GL (llvmpipe) at the game's window size, read back to finish it.
void BM_GlFrameOffscreen(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. SDL picks its driver when video
    // starts, so this has to precede Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The benchmark library may call this function several times while it settles the iteration
    // count; statics keep one window and one GL context across the calls.
    static Window* window = nullptr;
    static GlRenderBackend* backend = nullptr;
    if (!window) {
        window = new Window();
        WindowConfig c;
        c.hidden = true;
        c.vsync = false;
        c.width = 64;
        c.height = 64;
        backend = new GlRenderBackend();
        // GL functions need a context, so the window opens first, and || skips Initialize when
        // Open fails.
        if (!window->Open(c) || !backend->Initialize(&Window::GetProcAddress, false)) {
            state.SkipWithError("no GL context");
            return;
        }
    }
    BoxScene scene(static_cast<int>(state.range(0)));
    backend->SetOffscreenSize(540, 960);
    Renderer renderer(*backend);
    DrawList list;
    std::vector<Camera*> cams{&scene.camera};
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    for (auto _ : state) {
        scene.Fill(list);
        renderer.Render(cams, list, scene.settings, 540, 960);
        backend->ReadPixels(px, w, h);
    }
    state.counters["drawCalls"] = backend->frameStats().drawCalls;
}
BENCHMARK(BM_GlFrameOffscreen)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
