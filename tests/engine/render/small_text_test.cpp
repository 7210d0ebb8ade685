// Text far below the font's bake size still draws every glyph: an "i" or a hyphen a tenth of the
// bake size is under a screen pixel of ink, and wherever it falls between pixel centres it must
// still show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/GlTestContext.h"

using namespace engine;

namespace {

constexpr int kW = 240, kH = 60;
constexpr float kWorldPerPixel = 0.1f; // the orthographic camera below
constexpr int kCopies = 16;            // one glyph at every sixteenth of a pixel across

// The brightest red value (0..255) in each copy's column of the picture, for copies of `text`
// drawn `scale` screen pixels per font pixel, shifted by a sixteenth of a pixel each.
std::vector<int> InkPerCopy(testsupport::GlTestContext& gl, const std::string& text, float scale) {
    static const std::shared_ptr<Font> font = Font::LoadDefault();
    TextMesh mesh;
    mesh.font = font;
    mesh.text = text;
    mesh.anchor = TextAnchor::MiddleCenter;
    mesh.fontSize = TextMesh::kDefaultFontSize;
    // World units per font pixel = fontSize / pixelHeight * characterSize * kUnitsPerPoint.
    mesh.characterSize = scale * kWorldPerPixel * static_cast<float>(font->pixelHeight()) /
                         (static_cast<float>(mesh.fontSize) * TextMesh::kUnitsPerPoint);
    auto material = TextMesh::CreateMaterial(gl.shaders.Find("Veldaro/Text"), *font);
    material->SetColor(Color::white());

    DrawList list;
    std::vector<float> centres;
    for (int i = 0; i < kCopies; ++i) {
        const float px = 10.0f + 14.0f * static_cast<float>(i) + static_cast<float>(i) / kCopies;
        centres.push_back(px);
        const float x = (px - kW / 2.0f) * kWorldPerPixel;
        list.Add(&mesh.mesh(), material.get(), Matrix4x4::Translate({x, 0.03f * static_cast<float>(i), 0}));
    }
    Camera camera;
    camera.orthographic = true;
    camera.orthographicSize = kH * kWorldPerPixel / 2;
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = Color::black();
    camera.SetPose({0, 0, -10}, Quaternion::identity());
    RenderSettings settings;
    gl.backend.SetOffscreenSize(kW, kH);
    Renderer renderer(gl.backend);
    std::vector<Camera*> cams{&camera};
    renderer.Render(cams, list, settings, kW, kH);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(gl.backend.ReadPixels(px, w, h));
    std::vector<int> ink;
    for (float c : centres) {
        int best = 0;
        for (int y = 0; y < h; ++y)
            for (int x = std::max(0, static_cast<int>(c) - 4); x <= std::min(w - 1, static_cast<int>(c) + 4);
                 ++x)
                best = std::max<int>(best, px[(static_cast<std::size_t>(y) * w + x) * 4]);
        ink.push_back(best);
    }
    return ink;
}

} // namespace

TEST(SmallText, ThinGlyphsShowWhereverTheyFallBetweenPixels) {
    testsupport::GlTestContext* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
    Log::SetEcho(false);
    struct Case {
        const char* text;
        float scale; // screen pixels per font pixel
    } cases[] = {
        {"i", 0.1f},  {"-", 0.1f},  {"l", 0.1f}, // the level panel's smallest texts
        {"i", 0.15f}, {"-", 0.15f},
    };
    for (const Case& c : cases) {
        const std::vector<int> ink = InkPerCopy(*gl, c.text, c.scale);
        // Ink spread thinner than a pixel is dim, but there: a dropped quad leaves 0.
        for (int i = 0; i < kCopies; ++i)
            EXPECT_GE(ink[static_cast<std::size_t>(i)], 20)
                << "\"" << c.text << "\" at " << c.scale << " px per font pixel, shifted " << i << "/16 px";
    }
    Log::SetEcho(true);
}
