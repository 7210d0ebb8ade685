// The shared picture: the watermark's size, place and blend on small pictures, and the plain render
// without one.
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "game/services/share/DataSender.h"
#include "game/services/share/ScreenShotMenu.h"

#include <gtest/gtest.h>

namespace {
using engine::Texture;

std::unique_ptr<Texture> Solid(int w, int h, std::array<std::uint8_t, 4> c) {
    auto t = std::make_unique<Texture>(w, h);
    auto& px = t->mutablePixels();
    for (std::size_t i = 0; i < px.size(); i += 4)
        std::copy(c.begin(), c.end(), px.begin() + static_cast<std::ptrdiff_t>(i));
    return t;
}

std::array<int, 4> At(const Texture& t, int x, int y) {
    const std::uint8_t* p = &t.pixels()[(std::size_t(y) * t.width() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}
} // namespace

TEST(DataSenderWatermark, PlacedInTheUpperRightAndBlendedAtEightyFivePercent) {
    // 400x200 (landscape, k 3.5) and a 4x2 mark: fit min(100, 100) / 3.5 gives 114x57, at
    // x = max(255, 286) = 286 and y = min(0.55 * 200 + 57, 143) = 143 (rows from the bottom).
    auto shot = Solid(400, 200, {0, 0, 200, 255});
    const auto mark = Solid(4, 2, {200, 100, 0, 128});
    DataSender::StampWatermark(*shot, *mark);
    // A = 0.85 * 128 / 255 = 0.4267: 200 A = 85.3, 100 A = 42.7, 200 (1 - A) = 114.7; alpha stays opaque.
    const std::array<int, 4> blended{85, 43, 115, 255}, plain{0, 0, 200, 255};
    struct Case {
        int x, y;
        std::array<int, 4> want;
    } cases[] = {
        {286, 143, blended}, {399, 199, blended}, {342, 170, blended}, // corners and middle
        {285, 150, plain},   {300, 142, plain},   {0, 0, plain},       // just outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(*shot, c.x, c.y), c.want) << c.x << "," << c.y;

    // Portrait (k 2.75): 200x400, fit min(50, 200) / 2.75 gives 72x36 at x = max(155, 128) = 155,
    // y = min(220 + 36, 364) = 256; the part past the right edge (x >= 200) is left out.
    auto tall = Solid(200, 400, {0, 0, 200, 255});
    DataSender::StampWatermark(*tall, *mark);
    EXPECT_EQ(At(*tall, 155, 256), blended);
    EXPECT_EQ(At(*tall, 199, 291), blended);
    EXPECT_EQ(At(*tall, 154, 256), plain);
    EXPECT_EQ(At(*tall, 160, 292), plain);
    EXPECT_EQ(At(*tall, 160, 255), plain);
}

TEST(DataSenderWatermark, SeeThroughPixelsLeaveThePictureAndScalingIsBilinear) {
    // Bilinear keeps the corners and puts the mean between them.
    auto row = Solid(2, 1, {0, 0, 0, 255});
    row->mutablePixels()[4] = 200;
    const auto wide = DataSender::ScaleBilinear(*row, 3, 1);
    EXPECT_EQ(At(*wide, 0, 0)[0], 0);
    EXPECT_EQ(At(*wide, 1, 0)[0], 100);
    EXPECT_EQ(At(*wide, 2, 0)[0], 200);

    auto shot = Solid(400, 200, {10, 20, 30, 255});
    const auto before = shot->pixels();
    DataSender::StampWatermark(*shot, *Solid(4, 2, {255, 255, 255, 0}));
    EXPECT_EQ(shot->pixels(), before);
}

TEST(DataSenderWatermark, WithoutAWatermarkTheSharedPictureIsThePlainRender) {
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Sender");
    auto* sender = go->AddComponent<DataSender>();
    sender->watermark = nullptr;
    sender->renderTexure = std::make_shared<engine::RenderTexture>(3, 2);
    std::vector<std::uint8_t> render(3 * 2 * 4);
    for (std::size_t i = 0; i < render.size(); ++i)
        render[i] = static_cast<std::uint8_t>(i * 9);
    sender->readRender = [&](const engine::RenderTexture&, auto answer) { answer(3, 2, render); };
    const Texture* got = nullptr;
    sender->GetScreenshot([&](const Texture* t) { got = t; });
    ASSERT_NE(got, nullptr);
    for (std::size_t i = 0; i < render.size(); ++i)
        EXPECT_EQ(got->pixels()[i], i % 4 == 3 ? 255 : render[i]) << i; // RGB: alpha opaque

    // With one, the same render comes back stamped.
    sender->watermark = Solid(4, 2, {255, 255, 255, 255});
    render.assign(400 * 200 * 4, 0);
    sender->readRender = [&](const engine::RenderTexture&, auto answer) { answer(400, 200, render); };
    sender->GetScreenshot([&](const Texture* t) { got = t; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(At(*got, 300, 150), (std::array<int, 4>{217, 217, 217, 255}));
    EXPECT_EQ(At(*got, 10, 10), (std::array<int, 4>{0, 0, 0, 255}));
}

TEST(ScreenShotMenuPhoto, UvRectangleAndSenderChoice) {
    // Portrait renders show a square of their lower part; the close-up looks 20 % higher.
    EXPECT_FLOAT_EQ(ScreenShotMenu::UvRect(540, 960, false).y, 0.5625f);
    EXPECT_FLOAT_EQ(ScreenShotMenu::UvRect(540, 960, false).x, 0.0f);
    EXPECT_NEAR(ScreenShotMenu::UvRect(540, 960, true).x, 0.2375f, 1e-6);
    EXPECT_FLOAT_EQ(ScreenShotMenu::UvRect(960, 540, false).y, 1.0f);
    EXPECT_FLOAT_EQ(ScreenShotMenu::UvRect(960, 540, true).x, 0.0f);
    EXPECT_TRUE(ScreenShotMenu::UsesRunView(0, -1));
    EXPECT_TRUE(ScreenShotMenu::UsesRunView(-1, 0.5f));
    EXPECT_FALSE(ScreenShotMenu::UsesRunView(-1, 0));
}
