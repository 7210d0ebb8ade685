// Renders small scenes offscreen through the GL backend and checks the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"
#include "tests/support/GlTestContext.h"

using namespace engine;

namespace {

// Draws small scenes with the real GL backend, reads the pixels back and compares colours at
// chosen places. Tests fill the fixture's list, Render draws it through the fixture's camera and
// returns a Picture, and the camera's own projection then tells which pixel an object should
// cover. The GL context and its backend are shared between tests, while camera, settings, sky and
// list are new for each one. Colour checks are mostly loose comparisons between channels, because
// lighting changes the exact values.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;  // bottom-up RGBA
    // Does no range check, so callers keep x and y inside the picture. Rows count from the bottom
    // like the camera's screen points, which can therefore be used without flipping y.
    Color at(int x, int y) const { // (0,0) bottom-left
        // Four bytes per pixel: (3, 2) in a picture 270 wide starts at (2 * 270 + 3) * 4 = 2172.
        // The cast makes the whole product std::size_t.
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return Color32(px[i], px[i + 1], px[i + 2], px[i + 3]).ToColor();
    }
};

class GlRenderTest : public ::testing::Test {
  protected:
    // Without a context the skip returns from here before gl is used, and the test body does not
    // run.
    void SetUp() override {
        Log::Clear(); // errors left by earlier tests in the same process are not ours
        gl = testsupport::SharedGl();
        if (!gl) GTEST_SKIP() << "no GL context on this machine";
        ASSERT_NE(gl->shaders.Find("Veldaro/Run"), nullptr);
        camera.SetPose({0, 2, -6}, Quaternion::Euler(15, 0, 0));
        // A new material for each test, so gradient colours set by one test do not reach the next.
        sky = std::make_shared<Material>(gl->shaders.Find("Veldaro/SkyGradient"));
        settings.skybox = sky;
    }

    // Sets the backend's size first so that it agrees with the size the renderer is given. The
    // Renderer is new on each call, but the backend stays, and with it the GPU objects from
    // earlier frames.
    Picture Render(int w, int h) {
        gl->backend.SetOffscreenSize(w, h);
        Renderer renderer(gl->backend);
        std::vector<Camera*> cams{&camera};
        renderer.Render(cams, list, settings, w, h);
        Picture p;
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // The picture's size comes from the backend and not from the arguments.
        EXPECT_TRUE(gl->backend.ReadPixels(p.px, p.w, p.h));
        return p;
    }

    static std::string OutPath(const std::string& name) {
        const auto dir = std::filesystem::path(VELDARO_BINARY_DIR) / "test_output";
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    testsupport::GlTestContext* gl = nullptr;
    Camera camera;
    RenderSettings settings;
    std::shared_ptr<Material> sky;
    DrawList list;
};

TEST_F(GlRenderTest, BoxesOverSkyGradient) {
    auto box = Mesh::CreateBox({1, 1, 1}, Color::white());
    auto floor = Mesh::CreateBox({20, 0.2f, 40}, Color::white());
    Material red(gl->shaders.Find("Veldaro/Run"));
    red.SetColor({0.9f, 0.1f, 0.1f, 1});
    Material ground(gl->shaders.Find("Veldaro/Run"));
    ground.SetColor({0.3f, 0.55f, 0.25f, 1});
    // The box's centre is half its height above y = 0, and the floor, 0.2 thick and centred at
    // -0.1, has its top at 0, so the box stands on the ground.
    list.Add(box.get(), &red, Matrix4x4::TRS({0, 0.5f, 0}, Quaternion::Euler(0, 30, 0), {1, 1, 1}));
    list.Add(floor.get(), &ground, Matrix4x4::Translate({0, -0.1f, 10}));

    // A line of text up in the sky, facing the camera.
    static auto font = Font::LoadDefault();
    ASSERT_NE(font, nullptr);
    TextMesh text;
    text.font = font;
    text.text = "Score <b>12345</b>\n<color=#FFD040>Souls</color> <size=20>x3</size>";
    text.anchor = TextAnchor::MiddleCenter;
    text.alignment = TextAlignment::Center;
    text.fontSize = 40;
    text.characterSize = 0.08f;
    auto textMat = TextMesh::CreateMaterial(gl->shaders.Find("Veldaro/Text"), *font);
    // The list is given the addresses of the mesh and the material, so text and textMat have to
    // live until Render is done.
    list.Add(&text.mesh(), textMat.get(),
             Matrix4x4::TRS({0, 3.2f, 0}, Quaternion::Euler(15, 0, 0), {1, 1, 1}));

    const Picture p = Render(270, 480);
    ASSERT_EQ(p.w, 270);
    // Written before the colour checks, so a failed run leaves its picture behind.
    WritePng(OutPath("boxes.png"), p.w, p.h, p.px);

    // The sky at the top: blue-ish, brighter blue than red.
    const Color top = p.at(p.w / 2, p.h - 2);
    EXPECT_GT(top.b, top.r);
    // A gradient, not a flat fill: the top and the horizon differ.
    camera.SetTargetSize(p.w, p.h);
    // A point at the camera's own height and very far ahead lands practically on the horizon; the
    // sample is taken three rows above it.
    const Vector3 horizon = camera.WorldToScreenPoint({0, 2, 900});
    const Color nearHorizon = p.at(p.w / 2, std::min(p.h - 1, static_cast<int>(horizon.y) + 3));
    EXPECT_GT(std::abs(nearHorizon.r - top.r) + std::abs(nearHorizon.b - top.b), 0.1f);
    // The red box where the camera maths puts it.
    const Vector3 s = camera.WorldToScreenPoint({0, 0.5f, 0});
    const Color boxPx = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(boxPx.r, 0.3f);
    EXPECT_GT(boxPx.r, boxPx.g * 2);
    // The ground below it is green.
    const Color groundPx = p.at(p.w / 2, 4);
    EXPECT_GT(groundPx.g, groundPx.r);
    // Text pixels: some near-white and some of the gold colour where the text sits.
    const Vector3 t = camera.WorldToScreenPoint({0, 3.2f, 0});
    // Counts pixels in a band of 50 rows instead of testing fixed points, so small shifts in glyph
    // layout do not matter. The gold tag is about (1, 0.82, 0.25), inside the limits below.
    int white = 0, gold = 0;
    for (int y = static_cast<int>(t.y) - 25; y < static_cast<int>(t.y) + 25; ++y)
        for (int x = 0; x < p.w; ++x) {
            // A row outside the picture is read as the nearest edge row.
            const Color c = p.at(x, std::clamp(y, 0, p.h - 1));
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) ++white;
            if (c.r > 0.9f && c.g > 0.6f && c.g < 0.9f && c.b < 0.4f) ++gold;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(gold, 10);
    // Meaningful because SetUp emptied the log.
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

// The sky's colour is worked out per corner of a grid over the screen: every pixel stays close to
// the exact gradient of its own view direction, the camera level or rolled.
TEST_F(GlRenderTest, SkyGridFollowsTheExactGradientAtEveryPixel) {
    sky->SetColor("_TopColor", {0.1f, 0.3f, 0.9f, 1});
    sky->SetColor("_HorizonColor", {0.95f, 0.7f, 0.4f, 1});
    sky->SetColor("_BottomColor", {0.2f, 0.15f, 0.1f, 1});
    sky->SetFloat("_Exponent", 0.6f);
    // Works out the gradient from the view direction's height h. Above the horizon the mix is h to
    // the power 0.6, which has to match _Exponent set above. Below it the mix is -4h, so h = -0.1
    // gives 0.4 and the bottom colour is reached at h = -0.25.
    auto exact = [&](const Vector3& dir) {
        const float h = dir.normalized().y;
        auto mix = [](const Color& a, const Color& b, float t) {
            return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
        };
        const Color horizon = sky->GetColor("_HorizonColor");
        if (h >= 0)
            return mix(horizon, sky->GetColor("_TopColor"), std::pow(std::clamp(h, 0.0f, 1.0f), 0.6f));
        return mix(horizon, sky->GetColor("_BottomColor"), std::clamp(-h * 4, 0.0f, 1.0f));
    };
    for (const float roll : {0.0f, 10.0f, 30.0f}) {
        SCOPED_TRACE(roll);
        // Pitched slightly upwards; with a roll the horizon crosses the grid cells at a slant.
        camera.SetPose({0, 2, 0}, Quaternion::Euler(-5, 0, roll));
        const Picture p = Render(90, 160);
        camera.SetTargetSize(p.w, p.h);
        float worst = 0;
        for (int y = 0; y < p.h; y += 3)
            for (int x = 0; x < p.w; x += 7) {
                // The half pixel aims the ray through the pixel's centre, where its colour is
                // worked out.
                const Ray ray = camera.ScreenPointToRay({x + 0.5f, y + 0.5f, 0});
                const Color want = exact(ray.direction);
                const Color got = p.at(x, y);
                worst = std::max(
                    {worst, std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
            }
        // The largest error in one channel may be about 9 steps of 255.
        EXPECT_LT(worst, 0.035f) << "roll " << roll;
    }
}

TEST_F(GlRenderTest, FogBlendsDistantGeometryTowardsFogColour) {
    auto box = Mesh::CreateBox({2, 2, 2});
    Material mat(gl->shaders.Find("Veldaro/Run"));
    // Black under white fog, so the red channel directly shows how much fog was mixed in.
    mat.SetColor({0, 0, 0, 1});
    camera.SetPose({0, 0, 0}, Quaternion::identity());
    camera.clearFlags = CameraClearFlags::SolidColor;
    // Also black, so a white centre pixel has to come from the fogged box and not from the
    // background.
    camera.backgroundColor = {0, 0, 0, 1};
    settings.fog = true;
    settings.fogColor = {1, 1, 1, 1};
    settings.fogStartDistance = 5;
    settings.fogEndDistance = 20;
    // The box is 2 deep, so its front face is at 29, beyond the fog's end at 20. The second one
    // has its front at 3, before the fog starts at 5.
    list.Add(box.get(), &mat, Matrix4x4::Translate({0, 0, 30}));
    const Picture far = Render(64, 64);
    const Color farPx = far.at(32, 32);
    list.Clear();
    list.Add(box.get(), &mat, Matrix4x4::Translate({0, 0, 4}));
    const Picture near = Render(64, 64);
    const Color nearPx = near.at(32, 32);
    EXPECT_GT(farPx.r, 0.95f);  // past the fog end: all fog
    EXPECT_LT(nearPx.r, 0.05f); // before the fog start: the black box
}

TEST_F(GlRenderTest, NoGpuObjectsOrUploadsForAnUnchangedSecondFrame) {
    auto box = Mesh::CreateBox();
    Material mat(gl->shaders.Find("Veldaro/Run"));
    list.Add(box.get(), &mat, Matrix4x4::Translate({0, 0, 0}));
    Render(64, 64);
    // Goes through a new Renderer, so what saves the uploads is kept in the backend, by mesh,
    // texture and shader.
    Render(64, 64);
    const auto& stats = gl->backend.frameStats();
    EXPECT_EQ(stats.meshUploads, 0);
    EXPECT_EQ(stats.textureUploads, 0);
    EXPECT_EQ(stats.programsBuilt, 0);
    EXPECT_EQ(stats.drawCalls, 2); // sky + box
}

TEST_F(GlRenderTest, CopiesOfOneMeshAndMaterialDrawInOneCallEachInItsPlace) {
    auto box = Mesh::CreateBox({0.6f, 0.6f, 0.6f}, Color::white());
    Material red(gl->shaders.Find("Veldaro/RunFlat"));
    red.SetColor({0.9f, 0.1f, 0.1f, 1});
    Material blue(gl->shaders.Find("Veldaro/RunFlat"));
    blue.SetColor({0.1f, 0.1f, 0.9f, 1});
    // Three separate places for one mesh and material: if a shared draw lost the single
    // transforms, some of these pixels would not be red.
    const Vector3 reds[] = {{-2, 0.5f, 0}, {0, 0.5f, 2}, {2, 0.5f, 0}};
    for (const Vector3& at : reds)
        list.Add(box.get(), &red, Matrix4x4::Translate(at));
    // The same shader and mesh in another colour is another material, so it cannot join the red
    // group.
    list.Add(box.get(), &blue, Matrix4x4::Translate({0, 0.5f, -1}));
    const Picture p = Render(270, 480);
    camera.SetTargetSize(p.w, p.h);
    for (const Vector3& at : reds) {
        const Vector3 s = camera.WorldToScreenPoint(at);
        const Color c = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
        EXPECT_GT(c.r, c.b * 2) << at.x << "," << at.z;
    }
    const Vector3 s = camera.WorldToScreenPoint({0, 0.5f, -1});
    const Color c = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(c.b, c.r * 2);
    // The three red boxes are one draw: red group, blue box, sky.
    EXPECT_EQ(gl->backend.frameStats().drawCalls, 3);
}

TEST_F(GlRenderTest, RenderScaleDrawsTheWorldSmallerAndTheOverlayAtFullSize) {
    auto box = Mesh::CreateBox({1, 1, 1}, Color::white());
    Material red(gl->shaders.Find("Veldaro/RunFlat"));
    red.SetColor({0.9f, 0.1f, 0.1f, 1});
    list.Add(box.get(), &red, Matrix4x4::Translate({0, 0.5f, 0}));
    // An overlay camera (depth-only clear) on layer 5 with a green quad in its lower half.
    auto quad = Mesh::CreateQuad(1, 1);
    Material green(gl->shaders.Find("Veldaro/UnlitFade"));
    green.SetColor({0.1f, 0.9f, 0.1f, 1});
    Camera hud;
    hud.depth = 1;
    hud.clearFlags = CameraClearFlags::Depth;
    hud.cullingMask = 1u << 5;
    hud.SetPose({0, 0, -3}, Quaternion::identity());
    // Keeps the quad on layer 5 out of the world camera, so the green pixel can only come from the
    // overlay.
    camera.cullingMask = ~(1u << 5);
    list.Add(quad.get(), &green, Matrix4x4::Translate({0, -1.0f, 0}), 5);
    // The world is drawn at half size, 60 x 100 for a screen of 120 x 200.
    gl->backend.SetRenderScale(0.5f);
    gl->backend.SetOffscreenSize(120, 200);
    // Built by hand because the fixture's Render knows only one camera.
    Renderer renderer(gl->backend);
    std::vector<Camera*> cams{&camera, &hud};
    renderer.Render(cams, list, settings, 120, 200);
    Picture p;
    ASSERT_TRUE(gl->backend.ReadPixels(p.px, p.w, p.h));
    // The backend outlives this test, so later ones need the full scale back.
    gl->backend.SetRenderScale(1);
    ASSERT_EQ(p.w, 120); // the picture keeps the screen's size
    camera.SetTargetSize(p.w, p.h);
    const Vector3 s = camera.WorldToScreenPoint({0, 0.5f, 0});
    const Color boxPx = p.at(static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(boxPx.r, boxPx.b * 2); // the world, scaled up into place
    const Color top = p.at(p.w / 2, p.h - 2);
    EXPECT_GT(top.b, top.r); // the sky
    // The overlay has its own pose, so its quad is located through its own projection.
    hud.SetTargetSize(p.w, p.h);
    const Vector3 q = hud.WorldToScreenPoint({0, -1.0f, 0});
    const Color quadPx = p.at(static_cast<int>(q.x), static_cast<int>(q.y));
    EXPECT_GT(quadPx.g, quadPx.r * 2); // the overlay on top
}

} // namespace
