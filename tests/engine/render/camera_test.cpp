// Camera conversions: the viewport/screen/world formulas and their round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/SceneData.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, so larger coordinates need a wider one.
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Camera, DefaultsAndAspect) {
    Camera c;
    EXPECT_EQ(c.fieldOfView, 60);
    EXPECT_FLOAT_EQ(c.nearClipPlane, 0.3f);
    EXPECT_EQ(c.farClipPlane, 1000);
    EXPECT_EQ(c.orthographicSize, 5);
    c.SetTargetSize(540, 960);
    EXPECT_FLOAT_EQ(c.aspect(), 540.0f / 960.0f);
    // The right half and lower half of a 540 by 960 target: 0.5 * 540 = 270 wide and starting at x
    // = 270, 0.5 * 960 = 480 high.
    c.rect = {0.5f, 0, 0.5f, 0.5f};
    EXPECT_EQ(c.pixelWidth(), 270);
    EXPECT_EQ(c.pixelHeight(), 480);
    EXPECT_FLOAT_EQ(c.pixelRect().x, 270);
}

TEST(Camera, PerspectiveViewportToWorldFollowsTheFormula) {
    Camera c;
    c.SetTargetSize(800, 400);                         // aspect 2
    c.SetPose({1, 2, 3}, Quaternion::Euler(0, 90, 0)); // looking along +x
    const float z = 10;
    // Half the height of the view at depth 10, from half of the default 60 degree field: 10 *
    // tan(30) is about 5.77. The top right corner is then near (11, 7.77, -8.55).
    const float h = z * std::tan(30.0f * 3.14159265f / 180.0f);
    // local = ((2vx-1) h aspect, (2vy-1) h, z), then rotated: local +z -> world +x, local +x -> world -z.
    ExpectNear(c.ViewportToWorldPoint({1, 1, z}), Vector3{1 + z, 2 + h, 3 - h * 2});
    ExpectNear(c.ViewportToWorldPoint({0.5f, 0.5f, z}), Vector3{11, 2, 3});
    // z = 0 gives the camera position.
    ExpectNear(c.ViewportToWorldPoint({0.2f, 0.9f, 0}), Vector3{1, 2, 3});
}

TEST(Camera, RoundTripsPerspectiveAndOrthographic) {
    for (bool ortho : {false, true}) {
        Camera c;
        c.orthographic = ortho;
        c.orthographicSize = 3;
        c.SetTargetSize(540, 960);
        // An offset and uneven rect: on 540 by 960 it starts at pixel (54, 192) and measures 432
        // by 672. Code that ignored the offset or used the whole target would fail the checks on
        // s.
        c.rect = {0.1f, 0.2f, 0.8f, 0.7f};
        c.SetPose({-2, 5, 1}, Quaternion::Euler(20, -35, 10));
        const Vector3 points[] = {{0, 0, 10}, {3, -1, 4}, {-7, 8, 25}};
        for (const Vector3& p : points) {
            const Vector3 v = c.WorldToViewportPoint(p);
            // This can be undone only because the viewport point carries the depth in z. The wider
            // tolerance leaves room for float rounding over the two conversions.
            ExpectNear(c.ViewportToWorldPoint(v), p, 2e-3f);
            const Vector3 s = c.WorldToScreenPoint(p);
            ExpectNear(c.ScreenToWorldPoint(s), p, 2e-3f);
            // Screen = pixel rect origin + viewport * pixel size.
            EXPECT_NEAR(s.x, c.pixelRect().x + v.x * c.pixelRect().width, 1e-2f);
            EXPECT_NEAR(s.y, c.pixelRect().y + v.y * c.pixelRect().height, 1e-2f);
        }
    }
}

TEST(Camera, DepthIsAlongForwardNotRadialAndBehindIsNegative) {
    Camera c;
    c.SetPose({0, 0, 0}, Quaternion::identity());
    // The straight distance to this point is sqrt(9 + 16 + 100), about 11.18; the expected 10 is
    // the part along the view direction.
    EXPECT_NEAR(c.WorldToViewportPoint({3, 4, 10}).z, 10, 1e-5f);
    const Vector3 behind = c.WorldToViewportPoint({1, 1, -5});
    EXPECT_LT(behind.z, 0);
    // Mirrored: a point right-up behind the camera lands left-down of the centre.
    EXPECT_LT(behind.x, 0.5f);
    EXPECT_LT(behind.y, 0.5f);
    // On the camera plane: finite, no crash.
    const Vector3 onPlane = c.WorldToViewportPoint({1, 0, 0});
    // The depth is 0 here, so a plain perspective division would give infinity or NaN.
    EXPECT_TRUE(std::isfinite(onPlane.x));
}

TEST(Camera, RaysStartOnTheNearPlane) {
    Camera c;
    c.SetTargetSize(100, 100);
    c.SetPose({0, 1, 0}, Quaternion::Euler(0, 0, 0));
    const Ray centre = c.ViewportPointToRay({0.5f, 0.5f, 0});
    // The camera stands at height 1 and the default near plane is 0.3 ahead.
    ExpectNear(centre.origin, {0, 1, 0.3f});
    ExpectNear(centre.direction, {0, 0, 1});
    const Ray corner = c.ScreenPointToRay({100, 100, 0});
    const Vector3 expectedOrigin = c.ViewportToWorldPoint({1, 1, 0.3f});
    ExpectNear(corner.origin, expectedOrigin);
    // In perspective the ray runs along the line from the camera position through the point on the
    // near plane, so the expected direction is the difference of the two.
    ExpectNear(corner.direction, (expectedOrigin - Vector3{0, 1, 0}).normalized());
    c.orthographic = true;
    const Ray o = c.ViewportPointToRay({1, 0, 0});
    ExpectNear(o.direction, {0, 0, 1});
    // The half height is 5 and the aspect is 1, so viewport x = 1 lies 5 to the right and y = 0
    // lies 5 below the camera's height of 1. Orthographic rays are all parallel to forward, and
    // only their origins differ.
    ExpectNear(o.origin, {5, 1 - 5, 0.3f});
}

TEST(Camera, ProjectionMatrixAgreesWithViewportMaths) {
    Camera c;
    c.SetTargetSize(540, 960);
    c.SetPose({2, 3, -4}, Quaternion::Euler(10, 25, 0));
    // The right-hand matrix applies first: world to view, then view to clip space.
    const Matrix4x4 vp = c.projectionMatrix() * c.worldToCameraMatrix();
    const Vector3 p{1, 2, 8};
    const Vector3 ndc = vp.MultiplyPoint(p);
    const Vector3 v = c.WorldToViewportPoint(p);
    // Normalised device coordinates run from -1 to 1 and the viewport from 0 to 1, so -1 maps to 0
    // and 0 maps to 0.5.
    EXPECT_NEAR((ndc.x + 1) / 2, v.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, v.y, 1e-4f);
    // View space looks down -z.
    EXPECT_LT(c.worldToCameraMatrix().MultiplyPoint(p).z, 0);
}

} // namespace

namespace {

TEST(Camera, FromSceneDataFollowsItsTransform) {
    Scene scene;
    scene.SetActive();
    const Json doc =
        Json::parse(R"({"objects": [{"name": "GuiCam", "tag": "MainCamera", "position": [0, 1, -2],
        "components": [{"type": "Camera", "fields": {"fieldOfView": 44, "orthographic": true,
            "orthographicSize": 2, "depth": 3, "clearFlags": 3, "rect": [0, 0.5, 1, 0.5], "cullingMask": 32}}]}]})");
    ASSERT_TRUE(data::LoadSceneJson(scene, doc, "test"));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->fieldOfView, 44);
    EXPECT_TRUE(cam->orthographic);
    // The number 3 in the scene data has to arrive as this enum value.
    EXPECT_EQ(cam->clearFlags, CameraClearFlags::Depth);
    // The rect is listed as x, y, width, height, so the second number is y.
    EXPECT_EQ(cam->rect.y, 0.5f);
    EXPECT_EQ(cam->cullingMask, 32u);
    EXPECT_EQ(cam->position(), Vector3(0, 1, -2));
    cam->transform()->SetPosition({5, 5, 5});
    // The camera was moved through its transform, without SetPose, and must follow. The viewport
    // centre at depth 1 is one unit ahead along +z.
    EXPECT_EQ(cam->ViewportToWorldPoint({0.5f, 0.5f, 1}), Vector3(5, 5, 6));
    cam->gameObject()->SetActive(false);
    // Switching off the object is enough to stop its camera from rendering.
    EXPECT_FALSE(cam->isRendering());
}

} // namespace
