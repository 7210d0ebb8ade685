#pragma once
// Camera component: projection data and the conversions between world, viewport and screen space.
// On a game object the pose is its transform's; a camera made on its own (tests, tools) takes its
// pose from SetPose.
//
// Viewport: (0,0) bottom-left, (1,1) top-right of the camera's rect; z = depth along forward.
// Screen: pixels, (0,0) bottom-left, y up; z = depth along forward.
#include "engine/data/Field.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RenderTexture;

// In data: [x, y, width, height].
template <> struct FieldTraits<Rect> {
    static void Load(const Json& j, Rect& v, FieldReader& r) {
        if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
            j[3].is_number())
            v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        else
            r.Error("expected [x, y, width, height]");
    }
    static Json Dump(const Rect& v, FieldWriter&) { return Json::array({v.x, v.y, v.width, v.height}); }
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
  public:
    Camera() = default;

    // Projection.
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half the vertical extent
    Rect rect{0, 0, 1, 1};

    // Rendering.
    float depth = 0; // cameras draw in increasing depth
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    unsigned cullingMask = ~0u; // bit per layer
    RenderTexture* targetTexture = nullptr;

    // Pose in world space: the transform's, or the one given here for a camera without an object.
    void SetPose(const Vector3& position, const Quaternion& rotation) {
        position_ = position;
        rotation_ = rotation;
    }
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    // Drawn this frame: enabled, and active in the scene when on an object.
    bool isRendering() const;

    // The first rendering camera tagged "MainCamera" in the active scene, or null.
    static Camera* main();
    static void Describe(TypeBuilder& t);

    // Size in pixels of what the camera renders into (the screen, or its target texture).
    void SetTargetSize(int width, int height);
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 ViewportToWorldPoint(const Vector3& v) const;
    Vector3 WorldToViewportPoint(const Vector3& p) const;
    Vector3 ViewportToScreenPoint(const Vector3& v) const;
    Vector3 ScreenToViewportPoint(const Vector3& s) const;
    Vector3 WorldToScreenPoint(const Vector3& p) const;
    Vector3 ScreenToWorldPoint(const Vector3& s) const;
    // Rays start on the near plane.
    Ray ViewportPointToRay(const Vector3& v) const;
    Ray ScreenPointToRay(const Vector3& s) const;

    // View space looks down -z (right-handed), clip depth -1..1.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

  private:
    Vector3 position_;
    Quaternion rotation_ = Quaternion::identity();
    int targetWidth_ = 540;
    int targetHeight_ = 960;
};

} // namespace engine
