/*
 * Keeps a list of timed points and turns it into a ribbon mesh. AddPoint, called by LateUpdate or
 * by an owner, drops old points, records the head and stores the time; BuildMesh later measures
 * ages against that stored time, so AddPoint should run first in a frame.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);

void TrailRenderer::Describe(TypeBuilder& t) {
    t.Field("time", &TrailRenderer::time);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("autoRecord", &TrailRenderer::autoRecord);
    t.Field("material", &TrailRenderer::material);
}

void TrailRenderer::LateUpdate() {
    if (autoRecord) AddPoint(transform()->position(), Time::time());
}

// The time is stored even when not emitting, so an existing ribbon goes on ageing and shrinking.
// Times must not run backwards, because the expiry scan stops at the first point still young
// enough.
void TrailRenderer::AddPoint(const Vector3& head, float now) {
    now_ = now;
    // Expired points leave from the front; erase keeps the storage.
    std::size_t expired = 0;
    // With time = 0.5 and now = 2.0, a point born at 1.4 goes and one born at 1.5 stays.
    while (expired < points_.size() && now - points_[expired].birth > time)
        ++expired;
    if (expired) points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting) return;
    // The first point is taken unconditionally. A lone point stays put until the head is
    // minVertexDistance away; squared lengths are compared to spare a square root.
    if (points_.empty() ||
        (head - points_.back().position).sqrMagnitude() >= minVertexDistance * minVertexDistance)
        points_.push_back({head, now});
    else if (points_.size() >= 2)
        points_.back().position = head; // the head follows the object between recorded points
}

// The returned mesh belongs to the trail and is overwritten by the next call. With fewer than two
// points it is empty.
const Mesh& TrailRenderer::BuildMesh(const Vector3& eye) {
    mesh_.Clear(); // keeps the storage
    auto& v = mesh_.editVertices();
    auto& n = mesh_.editNormals();
    auto& c = mesh_.editColors();
    auto& uv = mesh_.editUV();
    auto& t = mesh_.editTriangles();
    const std::size_t count = points_.size();
    if (count >= 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const Vector3 p = points_[i].position;
            const Vector3 along =
                (points_[std::min(i + 1, count - 1)].position - points_[i ? i - 1 : 0].position);
            // Perpendicular to both the path and the line of sight, so the ribbon's width faces
            // the eye. The path direction spans both neighbours, or the single one at an end.
            Vector3 side = Vector3::Cross(along, eye - p).normalized();
            // 0 at the head, 1 at the tail.
            const float age = time > 0 ? std::clamp((now_ - points_[i].birth) / time, 0.0f, 1.0f) : 0.0f;
            // With time 0.5 and widths 0.1 to 0, a point 0.25 seconds old has age 0.5 and half
            // width 0.025.
            const float half = (startWidth + (endWidth - startWidth) * age) * 0.5f;
            const Color col = Color::Lerp(startColor, endColor, age);
            v.push_back(p - side * half);
            v.push_back(p + side * half);
            // Runs opposite to age: 0 at the oldest point, 1 at the newest. At least two points
            // means no division by zero.
            const float u = static_cast<float>(i) / static_cast<float>(count - 1);
            uv.push_back({u, 0});
            uv.push_back({u, 1});
            c.push_back(col);
            c.push_back(col);
            const Vector3 facing = (eye - p).normalized();
            n.push_back(facing);
            n.push_back(facing);
        }
        for (int i = 0; i + 1 < static_cast<int>(count); ++i) {
            // Point i owns vertices 2i and 2i + 1, so the first segment makes triangles 0, 1, 3
            // and 0, 3, 2.
            const int a = 2 * i, b = a + 1, d = a + 2, e = a + 3;
            // The ribbon can twist towards the viewer; its materials draw both sides.
            t.insert(t.end(), {a, b, e, a, e, d});
        }
    }
    mesh_.MarkModified();
    return mesh_;
}

} // namespace engine
