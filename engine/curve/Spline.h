#pragma once
// Curve maths shared by the rails, the runner and the soul lines. A path is a list of control
// points: none gives the origin, one that point, two a straight line, three a quadratic and four
// a cubic Bezier, five or more a Catmull-Rom spline through every point.
#include "engine/curve/EasingType.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <span>

namespace engine {

class Spline {
  public:
    // The eased parameter: t clamped to 0..1, then shaped by the easing. Without easeIn and
    // easeOut the parameter stays linear; Step jumps from 0 to 1 at the middle.
    static float Ease(float t, EasingType ease, bool easeIn, bool easeOut);

    // Point at parameter t; sections of a Catmull-Rom spline share t evenly.
    static engine::Vector3 Interp(std::span<const engine::Vector3> points, float t,
                                  EasingType ease = EasingType::Linear, bool easeIn = true,
                                  bool easeOut = true);

    // Like Interp, but a Catmull-Rom spline spreads t over its sections in proportion to the
    // straight distances between consecutive points, so the speed along the path is even.
    static engine::Vector3 InterpConstantSpeed(std::span<const engine::Vector3> points, float t,
                                               EasingType ease = EasingType::Linear, bool easeIn = true,
                                               bool easeOut = true);

    // Moves from currentPosition along the path by at most maxSpeed * deltaTime, crossing as
    // many parameter steps of 1/smoothnessFactor as that distance reaches. pathPosition is read
    // and advanced; rotation receives the direction of the move (identity when standing still).
    static engine::Vector3 MoveOnPath(std::span<const engine::Vector3> points,
                                      const engine::Vector3& currentPosition, float& pathPosition,
                                      engine::Quaternion& rotation, float maxSpeed, float smoothnessFactor,
                                      EasingType ease, bool easeIn, bool easeOut, float deltaTime);
    // The same over this frame's time (engine::Time::deltaTime()).
    static engine::Vector3 MoveOnPath(std::span<const engine::Vector3> points,
                                      const engine::Vector3& currentPosition, float& pathPosition,
                                      engine::Quaternion& rotation, float maxSpeed, float smoothnessFactor,
                                      EasingType ease, bool easeIn, bool easeOut);
};

} // namespace engine
