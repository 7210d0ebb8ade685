// A steady frame (same scene as the last one) allocates nothing in the renderer.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlTestContext.h"

using namespace engine;

namespace {

// Counts heap allocations while a scene is rendered that the same renderer has already drawn. The
// fixture mixes opaque and blended boxes, a label and particles, so several drawing paths run in
// each frame. Each frame test renders twice first so that buffers and caches reach their size, and
// only then creates the counter, which counts from its own construction. Where allocations cannot
// be counted, the tests skip or check only the draw results.
class FrameAllocations : public ::testing::Test {
  protected:
    void SetUp() override {
        // The text test looks its label up with GameObject::Find, which is given no scene, so this
        // one has to be the active scene.
        scene.SetActive();
        scene.CreateGameObject("Cam")->AddComponent<Camera>()->transform()->SetPosition(
            {2, 1, -15}); // sees every box
        auto mat = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/Run"));
        auto glass = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/UnlitFade"));
        auto box = Mesh::CreateBox();
        for (int i = 0; i < 50; ++i) {
            GameObject* go = scene.CreateGameObject("Box");
            // Five columns and ten rows: box 7 stands at x = 2, z = 1.
            go->transform()->SetPosition({float(i % 5), 0, float(i / 5)});
            go->AddComponent<MeshFilter>()->sharedMesh = box;
            // Every fourth box, starting with the first, is glass: 13 blended and 37 opaque.
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 4 ? mat : glass);
        }
        scene.CreateGameObject("Label")->AddComponent<TextMesh>()->text = "<b>Score</b> 100";
        scene.CreateGameObject("Dust")->AddComponent<ParticleSystem>()->Emit(20);
    }
    Scene scene;
};

// Proves that the counter notices a heap allocation; otherwise the zero counts in the other tests
// would mean nothing.
TEST(AllocationCounter, SeesAllocations) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "not counted in sanitizer builds";
    testsupport::AllocationCounter counter;
    std::vector<int> v(100, 7);
    // Uses the vector's contents, since a compiler may remove an allocation nobody reads.
    EXPECT_EQ(v[99], 7);
    EXPECT_GE(counter.count(), 1u);
}

TEST_F(FrameAllocations, NullBackendSteadyFrame) {
    NullRenderBackend backend;
    SceneRenderer sr(backend);
    sr.Render(scene, 540, 960); // warm-up: storage grows to size
    sr.Render(scene, 540, 960);
    testsupport::AllocationCounter counter;
    sr.Render(scene, 540, 960);
    if (testsupport::AllocationCounter::available()) {
        EXPECT_EQ(counter.count(), 0u);
    }
    // 50 boxes, the label and the dust. Boxes that share a mesh and a material are still recorded
    // one by one here.
    EXPECT_EQ(backend.calls.size(), 52u);
}

// A score that changes every frame (rich text, a colour tag) is laid out again without allocating.
TEST_F(FrameAllocations, TextChangingEveryFrame) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "not counted in sanitizer builds";
    NullRenderBackend backend;
    SceneRenderer sr(backend);
    auto* label = GameObject::Find("Label")->GetComponent<TextMesh>();
    std::string text;
    // The text is 44 bytes long in every frame, so building it inside the counted part never has
    // to grow the string.
    text.reserve(64);
    auto frame = [&](int score) {
        text = "<b>Score</b> <color=#ffcc00>";
        text += static_cast<char>('0' + score % 10);
        // The two escaped bytes are one non-ASCII letter in UTF-8, so decoding is covered too.
        text += "0123 \xc3\xa4</color>";
        label->text = text;
        sr.Render(scene, 540, 960);
    };
    frame(1);
    frame(2);
    testsupport::AllocationCounter counter;
    // Scores 3 to 12 run through all ten last digits, so 4 to 9 first appear in this label while
    // the counter is running.
    for (int i = 3; i < 13; ++i)
        frame(i);
    EXPECT_EQ(counter.count(), 0u);
}

TEST_F(FrameAllocations, GlBackendSteadyFrame) {
    auto* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
    // The backend is shared between tests, so the size is set here to match the one passed to
    // Render.
    gl->backend.SetOffscreenSize(90, 160);
    SceneRenderer sr(gl->backend);
    sr.Render(scene, 90, 160);
    sr.Render(scene, 90, 160);
    testsupport::AllocationCounter counter;
    sr.Render(scene, 90, 160);
    if (testsupport::AllocationCounter::available()) {
        EXPECT_EQ(counter.count(), 0u);
    }
    // The stats are those of the last frame: every shader program was already built during the
    // warm-up.
    EXPECT_EQ(gl->backend.frameStats().programsBuilt, 0);
}

} // namespace
