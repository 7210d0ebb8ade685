/*
 * Converts points between world, viewport and screen space and builds the view and projection
 * matrices. The pose comes from position() and rotation() and the drawn area from pixelRect(),
 * which also gives aspect(). Nothing derived is cached, so a change of pose, rect or target size
 * takes effect at the next call. World-to-screen conversions and screen rays go through viewport
 * space.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
// Points exactly on the camera plane have no perspective image; a tiny depth keeps the result finite.
constexpr float kMinDepth = 1e-7f;
} // namespace

REGISTER_COMPONENT(Camera);

void Camera::Describe(TypeBuilder& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("depth", &Camera::depth);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("rect", &Camera::rect);
}

Vector3 Camera::position() const {
    return gameObject() ? transform()->position() : position_;
}
Quaternion Camera::rotation() const {
    return gameObject() ? transform()->rotation() : rotation_;
}

bool Camera::isRendering() const {
    if (!enabled() || destroyed()) return false;
    return !gameObject() || isActiveAndEnabled();
}

Camera* Camera::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    for (Camera* c : s->FindObjectsOfType<Camera>())
        if (c->isRendering() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// Sizes below 1 become 1, so the target itself never has an empty area.
void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = width > 0 ? width : 1;
    targetHeight_ = height > 0 ? height : 1;
}

Rect Camera::pixelRect() const {
    // The normalised rect is clipped to the screen, like a viewport must be.
    auto clip = [](float v) { return v < 0 ? 0.0f : (v > 1 ? 1.0f : v); };
    const float x0 = clip(rect.x), y0 = clip(rect.y);
    // The edges are clipped, not the width: x = -0.25 with width 0.75 gives edges 0 and 0.5, which
    // is 270 pixels of a 540-pixel target.
    const float x1 = clip(rect.x + rect.width), y1 = clip(rect.y + rect.height);
    return {x0 * targetWidth_, y0 * targetHeight_, (x1 - x0) * targetWidth_, (y1 - y0) * targetHeight_};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rect clipped to no height gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    Vector3 local;
    if (orthographic) {
        local = {(2 * v.x - 1) * orthographicSize * aspect(), (2 * v.y - 1) * orthographicSize, v.z};
    } else {
        // Half the visible height at depth v.z. With a 60 degree field of view and depth 10 it is
        // about 5.77, so v.y = 1 lands 5.77 above the view axis and v.y = 0.5 on it.
        const float h = static_cast<float>(v.z * std::tan(fieldOfView * 0.5 * kDeg2Rad));
        local = {(2 * v.x - 1) * h * aspect(), (2 * v.y - 1) * h, v.z};
    }
    return position() + rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    const Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    float halfH, halfW;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        float z = local.z;
        if (std::fabs(z) < kMinDepth) z = z < 0 ? -kMinDepth : kMinDepth;
        // Negative for a point behind the camera, which therefore gets the same x and y as the
        // point opposite it through the camera position. Callers must look at the sign of the
        // returned z to tell them apart.
        halfH = static_cast<float>(z * std::tan(fieldOfView * 0.5 * kDeg2Rad));
    }
    halfW = halfH * aspect();
    return {(local.x / halfW + 1) * 0.5f, (local.y / halfH + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = pixelRect();
    // An empty rect has no inverse mapping; the coordinate becomes 0 rather than infinite.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    return ViewportToScreenPoint(WorldToViewportPoint(p));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    const Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic) return Ray(origin, forward());
    // Perspective rays run from the eye through the near-plane point, so nearClipPlane must not be
    // 0, or the direction would have no length. Orthographic rays are parallel and take forward()
    // instead.
    return Ray(origin, origin - position());
}

Ray Camera::ScreenPointToRay(const Vector3& s) const {
    return ViewportPointToRay(ScreenToViewportPoint(s));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Inverse of the camera pose, then z flipped so that forward becomes -z.
    const Matrix4x4 invRot = Matrix4x4::Rotate(Quaternion::Inverse(rotation()));
    // Applied from right to left: the camera has to be moved to the origin before the rotation,
    // which turns about the origin.
    return Matrix4x4::Scale({1, 1, -1}) * invRot * Matrix4x4::Translate(-position());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Only the orthographic width depends on the aspect: size 5 on a 540 by 960 target has aspect
    // 0.5625 and reaches 2.8125 to each side.
    const float a = aspect();
    if (orthographic)
        return Matrix4x4::Ortho(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                orthographicSize, nearClipPlane, farClipPlane);
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

} // namespace engine
