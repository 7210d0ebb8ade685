// Draw order: by queue, opaque front to back, transparent back to front, ties in insertion order;
// cameras by depth; culling masks; the sky between the opaque and the transparent queues; cameras
// whose picture a later one clears away are skipped.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// Runs the real renderer and draw list against a backend that records calls, then checks which
// items were drawn and in what order. In the fixture tests, items go into the shared list, a
// Renderer turns the list and some cameras into entries in backend.calls, and the checks read
// those entries. Tests about several cameras build their own Renderer but reuse the same list and
// settings. The last test needs no backend: it fills a DrawList, sorts it for a camera and looks
// at the groups that remain, so Sort has to come before groups().
class DrawOrder : public ::testing::Test {
  protected:
    // Each call makes a separate material, even for a queue already used, so two of them can be
    // told apart by address. The list is handed raw pointers; the extra reference in mats keeps
    // the material alive for the whole test, whatever the caller does with the returned one.
    std::shared_ptr<Material> Mat(int queue) {
        auto m = std::make_shared<Material>(shader);
        m->SetRenderQueue(queue);
        mats.push_back(m);
        return m;
    }
    // The Renderer lives for this one call, so nothing it holds can carry over to a second Render
    // in the same test. The list is not emptied here; a test that renders several scenes has to
    // clear it itself.
    void Render() {
        Renderer r(backend);
        std::vector<Camera*> cams{&cam};
        r.Render(cams, list, settings, 100, 100);
    }
    // Keeps the backend's order and leaves the sky out, so each number belongs to an item that was
    // added to the list.
    std::vector<float> DrawnDistances() const {
        std::vector<float> d;
        for (const auto& c : backend.calls)
            if (!c.sky) d.push_back(c.distance);
        return d;
    }

    std::shared_ptr<Shader> shader = std::make_shared<Shader>("T", "", "");
    std::vector<std::shared_ptr<Material>> mats;
    std::shared_ptr<Mesh> box = Mesh::CreateBox();
    Camera cam; // at the origin looking along +z
    DrawList list;
    RenderSettings settings;
    NullRenderBackend backend;
};

TEST_F(DrawOrder, OpaqueFrontToBackTransparentBackToFrontQueuesFirst) {
    auto opaque = Mat(RenderQueue::Geometry);
    auto glass = Mat(RenderQueue::Transparent);
    auto bg = Mat(RenderQueue::Background);
    auto overlay = Mat(RenderQueue::Overlay);
    // The items go in neither by queue nor by distance, so plain insertion order would fail both
    // checks below.
    list.Add(box.get(), glass.get(), Matrix4x4::Translate({0, 0, 5}));
    list.Add(box.get(), opaque.get(), Matrix4x4::Translate({0, 0, 9}));
    list.Add(box.get(), glass.get(), Matrix4x4::Translate({0, 0, 12}));
    list.Add(box.get(), overlay.get(), Matrix4x4::Translate({0, 0, 1}));
    list.Add(box.get(), opaque.get(), Matrix4x4::Translate({0, 0, 3}));
    list.Add(box.get(), bg.get(), Matrix4x4::Translate({0, 0, 50}));
    Render();
    ASSERT_EQ(backend.calls.size(), 6u);
    std::vector<int> queues;
    for (const auto& c : backend.calls)
        queues.push_back(c.queue);
    EXPECT_EQ(queues, (std::vector<int>{1000, 2000, 2000, 3000, 3000, 4000}));
    // The background item comes first although it is the farthest at 50, so the queue outranks
    // distance. Within a queue the opaque pair runs 3, 9 and the glass pair 12, 5; the overlay
    // item ends the frame although it is the nearest at 1.
    EXPECT_EQ(DrawnDistances(), (std::vector<float>{50, 3, 9, 12, 5, 1}));
}

// The sort direction turns over between GeometryLast and the next queue number, so one material
// sits on each side of that border.
TEST_F(DrawOrder, GeometryLastCountsAsOpaqueAndTiesKeepInsertionOrder) {
    auto last = Mat(RenderQueue::GeometryLast);
    auto justAbove = Mat(RenderQueue::GeometryLast + 1);
    // Both pairs are added in the opposite of their expected order: 8, 2 must come out as 2, 8 at
    // GeometryLast, and 2, 8 as 8, 2 one queue higher.
    list.Add(box.get(), last.get(), Matrix4x4::Translate({0, 0, 8}));
    list.Add(box.get(), last.get(), Matrix4x4::Translate({0, 0, 2}));
    list.Add(box.get(), justAbove.get(), Matrix4x4::Translate({0, 0, 2}));
    list.Add(box.get(), justAbove.get(), Matrix4x4::Translate({0, 0, 8}));
    auto a = Mat(RenderQueue::Geometry);
    auto b = Mat(RenderQueue::Geometry);
    // b is created after a but added first, so the check shows that a tie follows insertion and
    // not creation.
    list.Add(box.get(), b.get(), Matrix4x4::Translate({1, 0, 4}));
    list.Add(box.get(), a.get(), Matrix4x4::Translate({-1, 0, 4}));
    Render();
    ASSERT_EQ(backend.calls.size(), 6u);
    EXPECT_EQ(backend.calls[0].material, b.get()); // same depth: insertion order
    EXPECT_EQ(backend.calls[1].material, a.get());
    EXPECT_EQ(DrawnDistances(), (std::vector<float>{4, 4, 2, 8, 8, 2}));
}

TEST_F(DrawOrder, CamerasByDepthWithMaskAndSkyAfterOpaque) {
    auto m = Mat(RenderQueue::Geometry);
    auto glass = Mat(RenderQueue::Transparent);
    auto skyMat = std::make_shared<Material>(shader);
    // The sky call comes from this setting; the earlier tests leave it unset and count only their
    // items.
    settings.skybox = skyMat;
    // The last argument is the item's layer. A camera draws the item if that bit is set in its
    // culling mask, so layer 0 goes to cam and layer 5 to gui.
    list.Add(box.get(), glass.get(), Matrix4x4::Translate({0, 0, 4}), 0);
    list.Add(box.get(), m.get(), Matrix4x4::Translate({0, 0, 5}), 0);
    list.Add(box.get(), m.get(), Matrix4x4::Translate({0, 0, 6}), 5);
    list.Add(nullptr, m.get(), Matrix4x4::Translate({0, 0, 6}), 0); // no mesh: skipped
    Camera gui;
    gui.depth = 1;
    // A full-screen colour or sky clear here would wipe cam's picture and get cam skipped;
    // clearing only depth keeps both cameras in the frame.
    gui.clearFlags = CameraClearFlags::Depth;
    gui.cullingMask = 1u << 5;
    cam.depth = -1;
    cam.cullingMask = 1u << 0;
    Camera off;
    off.SetEnabled(false);
    Renderer r(backend);
    // Listed against their depths, 1 before -1, with the disabled camera in between, so the order
    // of the calls has to come from sorting.
    std::vector<Camera*> cams{&gui, &off, &cam};
    r.Render(cams, list, settings, 100, 100);
    // Four calls: cam's box at 5, its sky and its glass at 4, then gui's box at 6. The item
    // without a mesh and the disabled camera add none.
    ASSERT_EQ(backend.calls.size(), 4u);
    EXPECT_EQ(backend.calls[0].camera, &cam);
    EXPECT_EQ(backend.calls[0].distance, 5);
    EXPECT_TRUE(backend.calls[1].sky); // after the opaque queues, before the glass
    EXPECT_EQ(backend.calls[1].camera, &cam);
    EXPECT_EQ(backend.calls[2].distance, 4);
    EXPECT_EQ(backend.calls[3].camera, &gui); // depth-only clear: no sky
    EXPECT_EQ(backend.calls[3].distance, 6);
    EXPECT_EQ(backend.camerasThisFrame, 2);
}

// Every row renders two cameras over each other and counts those that really ran: 1 if the earlier
// one was dropped, 2 if both drew.
TEST_F(DrawOrder, CameraClearedAwayByALaterOneIsSkipped) {
    auto m = Mat(RenderQueue::Geometry);
    list.Add(box.get(), m.get(), Matrix4x4::Translate({0, 0, 5}), 0);
    struct Case {
        const char* what;
        CameraClearFlags laterClear;
        Rect laterRect;
        bool earlierHasTarget;
        int expectedCameras;
    };
    // Declared outside the loop so that it outlives the cameras that point at it.
    RenderTexture target(16, 16);
    const Case cases[] = {
        {"full-screen colour clear hides it", CameraClearFlags::SolidColor, {0, 0, 1, 1}, false, 1},
        {"sky clear hides it", CameraClearFlags::Skybox, {0, 0, 1, 1}, false, 1},
        {"depth-only clear draws over it", CameraClearFlags::Depth, {0, 0, 1, 1}, false, 2},
        {"half-screen camera leaves part of it", CameraClearFlags::SolidColor, {0, 0, 0.5f, 1}, false, 2},
        {"a render-texture camera is not covered", CameraClearFlags::SolidColor, {0, 0, 1, 1}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New cameras for each row, so a clear flag, rectangle or target from one row cannot leak
        // into the next.
        Camera earlier, later;
        earlier.depth = 0;
        later.depth = 1;
        later.clearFlags = c.laterClear;
        later.rect = c.laterRect;
        // The earlier camera now draws into the texture, which the later one's clear of the screen
        // does not touch, so its picture has to be made.
        if (c.earlierHasTarget) earlier.targetTexture = &target;
        NullRenderBackend b;
        Renderer r(b);
        std::vector<Camera*> cams{&later, &earlier};
        r.Render(cams, list, settings, 100, 100);
        EXPECT_EQ(b.camerasThisFrame, c.expectedCameras);
        // Calling back() on an empty vector is undefined, so the test stops here if nothing was
        // drawn.
        ASSERT_FALSE(b.calls.empty());
        // The later camera draws last in every row: only the earlier one may be dropped.
        EXPECT_EQ(b.calls.back().camera, &later);
    }
}

} // namespace

namespace {

// Items wholly outside the camera's view are not drawn; one that only reaches into the view is,
// and so is a small mesh placed far out but scaled up into the view.
TEST_F(DrawOrder, ItemsOutsideTheViewAreLeftOut) {
    auto opaque = Mat(RenderQueue::Geometry);
    auto glass = Mat(RenderQueue::Transparent);
    struct Case {
        Matrix4x4 world;
        bool drawn;
    };
    // The last row has the same centre as the fourth, which is culled. Its scale of 100 along x
    // stretches the box back across the view, so a test of the centre alone, or of the unscaled
    // size, would wrongly drop it.
    const Case cases[] = {
        {Matrix4x4::Translate({0, 0, 5}), true},                                 // ahead
        {Matrix4x4::Translate({0, 0, -3}), false},                               // behind
        {Matrix4x4::Translate({0, 0, 0.2f}), true},                              // around the eye
        {Matrix4x4::Translate({40, 0, 5}), false},                               // far to the right
        {Matrix4x4::Translate({0, -40, 5}), false},                              // far below
        {Matrix4x4::Translate({0, 0, 5000}), false},                             // past the far plane
        {Matrix4x4::TRS({40, 0, 5}, Quaternion::identity(), {100, 1, 1}), true}, // stretched into view
    };
    for (const Case& c : cases) {
        // The list and the backend belong to the fixture and are reused by every row, so both are
        // emptied to make the count this row's own.
        list.Clear();
        backend.calls.clear();
        list.Add(box.get(), opaque.get(), c.world);
        // The same placement is added with an opaque and a transparent material, so a row yields 2
        // calls or none and covers both kinds of queue.
        list.Add(box.get(), glass.get(), c.world);
        Render();
        EXPECT_EQ(backend.calls.size(), c.drawn ? 2u : 0u)
            << "at " << c.world.GetPosition().x << ", " << c.world.GetPosition().y << ", "
            << c.world.GetPosition().z;
    }
}

} // namespace

namespace {

// A blended material faded out to nothing (a fade property at 0) is left out; anything that would
// still change the picture or the depth buffer is drawn.
TEST(FadedOut, OnlyBlendedMaterialsThatWriteNoDepthAndAreFadedToZero) {
    // Builds a new shader for each row with two fade properties. Either one at zero is enough to
    // drop the item: one row has _Blend at 0 with full alpha, another has _Blend at 1 with alpha
    // 0.
    auto shader = [](BlendMode blend, bool zWrite) {
        auto s = std::make_shared<Shader>("Fx", "", "");
        s->blend = blend;
        s->zWrite = zWrite;
        // Set for the opaque row as well, so it is the blend mode and not the queue that decides.
        s->renderQueue = RenderQueue::Transparent;
        // Properties are declared before AddFade, which returns false for a name the shader does
        // not have.
        s->DeclareProperty("_Blend", ShaderPropertyType::Float, {1, 0, 0, 0});
        s->DeclareProperty("_Color", ShaderPropertyType::Color, {1, 1, 1, 1});
        EXPECT_TRUE(s->AddFade("_Blend"));
        // The suffix picks a single component: only alpha counts as the fade, so a black colour
        // with alpha 1 is still drawn.
        EXPECT_TRUE(s->AddFade("_Color.a"));
        EXPECT_FALSE(s->AddFade("_Missing"));
        return s;
    };
    struct Case {
        const char* what;
        BlendMode blend;
        bool zWrite;
        float blendValue;
        Color colour;
        bool drawn;
    };
    // A value of 0.01 still draws, so only a full fade drops an item. The depth-writing row would
    // still change the depth buffer, and premultiplied blending adds the source colour whatever
    // its alpha, so both are drawn with _Blend at 0.
    const Case cases[] = {
        {"shown", BlendMode::Alpha, false, 1, {1, 1, 1, 1}, true},
        {"faded by _Blend", BlendMode::Alpha, false, 0, {1, 1, 1, 1}, false},
        {"faded by the colour's alpha", BlendMode::Additive, false, 1, {1, 1, 1, 0}, false},
        {"nearly faded", BlendMode::Alpha, false, 0.01f, {1, 1, 1, 1}, true},
        {"black but opaque colour", BlendMode::Alpha, false, 1, {0, 0, 0, 1}, true},
        {"writes depth", BlendMode::Alpha, true, 0, {1, 1, 1, 1}, true},
        {"premultiplied adds its colour", BlendMode::Premultiplied, false, 0, {1, 1, 1, 1}, true},
        {"opaque", BlendMode::Opaque, false, 0, {1, 1, 1, 1}, true},
    };
    auto box = Mesh::CreateBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Material m(shader(c.blend, c.zWrite));
        m.SetFloat("_Blend", c.blendValue);
        m.SetColor("_Color", c.colour);
        DrawList list;
        // Straight ahead of a default camera, so culling by view cannot be what leaves the group
        // list empty.
        list.Add(box.get(), &m, Matrix4x4::Translate({0, 0, 5}));
        Camera cam;
        list.Sort(cam);
        EXPECT_EQ(list.groups().size(), c.drawn ? 1u : 0u);
    }
}

} // namespace
