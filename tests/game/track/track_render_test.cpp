// Renders a generated track from behind the runner and checks that the tile look builds a road.
#include "tests/support/GlTestContext.h"
#include "tests/support/TrackSceneFixture.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "game/track/Core_TileBoxSc.h"

#include <filesystem>
#include <map>

using namespace engine;

namespace {
class TrackRenderTest : public TrackSceneFixture {
  protected:
    testsupport::GlTestContext* gl = nullptr;
    void SetUp() override {
        TrackSceneFixture::SetUp();
        gl = testsupport::SharedGl();
        // GTEST_SKIP returns from SetUp before the scene is built, and the test body is then not
        // run, so the body can use gl without a null check.
        if (!gl) GTEST_SKIP() << "no GL context on this machine";
        // Seeded before the scene and track are made, so the random draws repeat from run to run.
        Random::InitState(3);
        BuildScene();
        ASSERT_TRUE(pool->LoadTileDatabase());
    }
};
} // namespace

TEST_F(TrackRenderTest, TheRoadAheadIsDrawnFromItsBoxes) {
    PlaceRunner({0, 0, 0});
    gen->ActivateGen();
    Frames(6);
    auto unit = Mesh::CreateBox({1, 1, 1}, Color::white());
    std::map<std::string, std::unique_ptr<Material>> materials;
    DrawList list;
    int boxes = 0;
    for (Core_Tile_ControlSc* tile : pool->InfoPool) {
        if (!tile->TileActive) continue;
        for (Core_TileBoxSc* box : tile->gameObject()->GetComponentsInChildren<Core_TileBoxSc>()) {
            if (!box->Visible) continue;
            // A reference into the map, so filling it below also stores the material for later
            // boxes. The colour comes from the first box met with a given material name; later
            // boxes with that name share it.
            auto& mat = materials[box->Material];
            if (!mat) {
                mat = std::make_unique<Material>(gl->shaders.Find("Veldaro/Run"));
                mat->SetColor({box->Colour.x, box->Colour.y, box->Colour.z, 1});
            }
            const Transform* t = box->transform();
            // One unit cube serves for all boxes, with the box's Size as its scale. The list gets
            // raw pointers, so unit and materials have to stay alive until Render has run.
            list.Add(unit.get(), mat.get(), Matrix4x4::TRS(t->position(), t->rotation(), box->Size));
            ++boxes;
        }
    }
    EXPECT_GT(boxes, 30);
    Camera camera;
    camera.nearClipPlane = 0.05f;
    // Behind and above the runner, looking down the track (+x): yaw 90, pitch 20 degrees down.
    camera.SetPose({-0.9f, 0.45f, 0}, Quaternion::Euler(20, 90, 0));
    RenderSettings settings;
    settings.skybox = std::make_shared<Material>(gl->shaders.Find("Veldaro/SkyGradient"));
    gl->backend.SetOffscreenSize(270, 480);
    Renderer renderer(gl->backend);
    std::vector<Camera*> cams{&camera};
    renderer.Render(cams, list, settings, 270, 480);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl->backend.ReadPixels(px, w, h));
    const auto dir = std::filesystem::path(VELDARO_BINARY_DIR) / "test_output";
    std::filesystem::create_directories(dir);
    WritePng((dir / "track.png").string(), w, h, px);
    // The temple floor (warm stone) fills the bottom middle of the picture, where the road starts.
    camera.SetTargetSize(w, h);
    const Vector3 road = camera.WorldToScreenPoint({0.6f, 0, 0});
    // Four bytes per pixel, row by row: in a picture 270 wide, pixel (135, 200) starts at (200 *
    // 270 + 135) * 4 = 216540. Screen y is used directly as the row, so both must count in the
    // same direction.
    const std::size_t i = (static_cast<std::size_t>(road.y) * w + static_cast<std::size_t>(road.x)) * 4;
    const Color c = Color32(px[i], px[i + 1], px[i + 2], px[i + 3]).ToColor();
    // The first check rejects a black or very dark pixel, the second one a grey or bluish one.
    EXPECT_GT(c.r, 0.3f);
    EXPECT_GT(c.r, c.b);
}
