/*
 * Evaluates smooth paths through or along a list of points and moves a position along them. Interp
 * and InterpConstantSpeed first shape t with Ease, then use a line or a Bezier for fewer than five
 * points and Catmull-Rom sections for more. MoveOnPath samples Interp repeatedly, spending one
 * frame's travel distance and keeping its progress in the caller's pathPosition between calls.
 */
#include "engine/curve/Spline.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Expects at least one of the flags to be set; Ease handles neither. With both, the halves meet at
// 0.5: for n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowerEase(float t, int n, bool easeIn, bool easeOut) {
    if (easeIn && easeOut) {
        if (t < 0.5f) return (float)(std::pow(2.0, n - 1) * std::pow((double)t, n));
        return (float)(1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0);
    }
    if (easeIn) return (float)std::pow((double)t, n);
    return (float)(1.0 - std::pow(1.0 - t, n));
}

// Runs from b at u = 0 to c at u = 1; a and d only shape the tangents, so neighbouring sections
// join smoothly.
Vector3 CatmullRom(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return ((-a + 3 * b - 3 * c + d) * u3 + (2 * a - 5 * b + 4 * c - d) * u2 + (-a + c) * u + 2 * b) * 0.5f;
}

// Point list with its first and last point doubled, so the spline passes through both ends.
Vector3 Padded(std::span<const Vector3> p, int i) {
    const int n = (int)p.size();
    // Indices are shifted by one: 0 and 1 both give the first point. Section 0 thus uses p0, p0,
    // p1, p2 and runs from p0 to p1.
    return p[std::clamp(i - 1, 0, n - 1)];
}

Vector3 CatmullRomSection(std::span<const Vector3> p, int i, float u) {
    return CatmullRom(Padded(p, i), Padded(p, i + 1), Padded(p, i + 2), Padded(p, i + 3), u);
}

// Takes exactly three or four points. The curve touches the first and last; the inner ones merely
// pull it towards them.
Vector3 Bezier(std::span<const Vector3> p, float t) {
    const float s = 1 - t;
    if (p.size() == 3) return p[0] * (s * s) + p[1] * (2 * s * t) + p[2] * (t * t);
    return p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) + p[3] * (t * t * t);
}

// Evaluation for fewer than five points, where even and constant-speed spreading agree.
Vector3 Short(std::span<const Vector3> p, float t) {
    switch (p.size()) {
    case 0:
        return Vector3::zero();
    case 1:
        return p[0];
    case 2:
        return Vector3::LerpUnclamped(p[0], p[1], t);
    default:
        return Bezier(p, t);
    }
}
} // namespace

float Spline::Ease(float t, EasingType ease, bool easeIn, bool easeOut) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Tested before the flags, so Step still jumps at 0.5 when both easeIn and easeOut are false.
    if (ease == EasingType::Step) return t < 0.5f ? 0.0f : 1.0f;
    if (!easeIn && !easeOut) return t;
    switch (ease) {
    case EasingType::Sine:
        if (easeIn && easeOut) return (float)((std::sin(kPi * t - kPi / 2) + 1) / 2);
        if (easeIn) return (float)(1 - std::cos(t * kPi / 2));
        return (float)std::sin(t * kPi / 2);
    case EasingType::Quadratic:
        return PowerEase(t, 2, easeIn, easeOut);
    case EasingType::Cubic:
        return PowerEase(t, 3, easeIn, easeOut);
    case EasingType::Quartic:
        return PowerEase(t, 4, easeIn, easeOut);
    case EasingType::Quintic:
        return PowerEase(t, 5, easeIn, easeOut);
    default:
        return t;
    }
}

Vector3 Spline::Interp(std::span<const Vector3> points, float t, EasingType ease, bool easeIn, bool easeOut) {
    t = Ease(t, ease, easeIn, easeOut);
    if (points.size() < 5) return Short(points, t);
    const int m = (int)points.size() - 1;
    // Each section gets an equal share of t. With five points m is 4, so t = 0.6 gives 2.4:
    // section 2 at u = 0.4. At t = 1 the min keeps section 3, with u = 1, instead of stepping past
    // the end.
    const int i = std::min((int)std::floor(t * m), m - 1);
    return CatmullRomSection(points, i, t * m - i);
}

Vector3 Spline::InterpConstantSpeed(std::span<const Vector3> points, float t, EasingType ease, bool easeIn,
                                    bool easeOut) {
    t = Ease(t, ease, easeIn, easeOut);
    if (points.size() < 5) return Short(points, t);
    const int m = (int)points.size() - 1;
    // Sections share t by the straight distance between their points. With distances 1, 1, 2 and
    // 4, t = 0.75 targets 6 of 8, which is section 3 at (6 - 4) / 4 = 0.5.
    double total = 0;
    for (int i = 0; i < m; ++i)
        total += Vector3::Distance(points[i], points[i + 1]);
    // All points coincide, so there is no length to divide up.
    if (total <= 0) return points[0];
    const double target = t * total;
    double start = 0;
    for (int i = 0; i < m; ++i) {
        const double len = Vector3::Distance(points[i], points[i + 1]);
        // Zero-length sections are skipped to avoid dividing by zero. The last section also takes
        // a target that rounding has pushed slightly past the sum.
        if (len > 0 && (target <= start + len || i == m - 1))
            return CatmullRomSection(points, i, (float)std::clamp((target - start) / len, 0.0, 1.0));
        start += len;
    }
    // Reached when the last section has no length and no earlier one took the target.
    return points[m];
}

Vector3 Spline::MoveOnPath(std::span<const Vector3> points, const Vector3& currentPosition,
                           float& pathPosition, Quaternion& rotation, float maxSpeed, float smoothnessFactor,
                           EasingType ease, bool easeIn, bool easeOut, float deltaTime) {
    float step = maxSpeed * deltaTime;
    // A speed of distance / frame time in a frame of no time gives inf * 0: stand still instead.
    if (!(step > 0)) step = 0;
    // A factor of zero or less would never advance; treat it as a single step to the end.
    const float increment = smoothnessFactor > 0 ? 1.0f / smoothnessFactor : 1.0f;
    pathPosition = std::clamp(pathPosition, 0.0f, 1.0f);
    Vector3 position = currentPosition;
    // The goal is recomputed from pathPosition on each call, so the points may move between
    // frames.
    Vector3 goal = Interp(points, pathPosition, ease, easeIn, easeOut);
    float distance = Vector3::Distance(position, goal);
    // Hops from sample to sample while the step still covers the gap. With a step of 5 and samples
    // 2 apart, two hops leave 1, which the MoveTowards below spends on the way to the third
    // sample. A larger smoothnessFactor means closer samples and more evaluations.
    while (distance <= step && pathPosition < 1) {
        step -= distance;
        position = goal;
        pathPosition = std::clamp(pathPosition + increment, 0.0f, 1.0f);
        goal = Interp(points, pathPosition, ease, easeIn, easeOut);
        distance = Vector3::Distance(position, goal);
    }
    if (distance > 0) position = Vector3::MoveTowards(position, goal, std::max(step, 0.0f));
    const Vector3 moved = position - currentPosition;
    // The facing follows the net move of this call, not the path's tangent. A zero vector has no
    // direction, so standing still yields identity rather than the previous rotation.
    rotation = moved.sqrMagnitude() > 0 ? Quaternion::LookRotation(moved) : Quaternion::identity();
    return position;
}

Vector3 Spline::MoveOnPath(std::span<const Vector3> points, const Vector3& currentPosition,
                           float& pathPosition, Quaternion& rotation, float maxSpeed, float smoothnessFactor,
                           EasingType ease, bool easeIn, bool easeOut) {
    return MoveOnPath(points, currentPosition, pathPosition, rotation, maxSpeed, smoothnessFactor, ease,
                      easeIn, easeOut, engine::Time::deltaTime());
}

} // namespace engine
