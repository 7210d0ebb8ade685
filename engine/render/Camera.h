#pragma once
// Camera data and the conversions between world, viewport and screen space. The pose comes from
// outside (a transform's world position and rotation), so this class needs no scene.
//
// Viewport: (0,0) bottom-left, (1,1) top-right of the camera's rect; z = depth along forward.
// Screen: pixels, (0,0) bottom-left, y up; z = depth along forward.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera {
  public:
    // Projection.
    float fieldOfView = 60; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5; // half the vertical extent
    Rect rect{0, 0, 1, 1};

    // Rendering.
    float depth = 0; // cameras draw in increasing depth
    bool enabled = true;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    unsigned cullingMask = ~0u; // bit per layer
    RenderTexture* targetTexture = nullptr;

    // Pose in world space.
    void SetPose(const Vector3& position, const Quaternion& rotation) {
        position_ = position;
        rotation_ = rotation;
    }
    const Vector3& position() const { return position_; }
    const Quaternion& rotation() const { return rotation_; }
    Vector3 forward() const { return rotation_ * Vector3::forward(); }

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
