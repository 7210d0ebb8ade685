#include "engine/curve/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using engine::Quaternion;
using engine::Vector3;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Catmull-Rom through p with the ends doubled, written out independently for checking.
Vector3 ReferenceCatmull(const std::vector<Vector3>& p, float t) {
    std::vector<Vector3> q;
    q.push_back(p.front());
    q.insert(q.end(), p.begin(), p.end());
    q.push_back(p.back());
    const int m = (int)q.size() - 3;
    const int i = std::min((int)std::floor(t * m), m - 1);
    const float u = t * m - i;
    const Vector3 a = q[i], b = q[i + 1], c = q[i + 2], d = q[i + 3];
    return ((-a + 3 * b - 3 * c + d) * (u * u * u) + (2 * a - 5 * b + 4 * c - d) * (u * u) + (-a + c) * u +
            2 * b) *
           0.5f;
}
} // namespace

TEST(Spline, InterpByPointCount) {
    const std::vector<Vector3> none;
    ExpectNear(engine::Spline::Interp(none, 0.3f), Vector3::zero());

    const std::vector<Vector3> one{{1, 2, 3}};
    ExpectNear(engine::Spline::Interp(one, 0.7f), {1, 2, 3});

    const std::vector<Vector3> two{{0, 0, 0}, {2, 4, 0}};
    ExpectNear(engine::Spline::Interp(two, 0.25f), {0.5f, 1, 0});

    // Quadratic Bezier: 0.25 p0 + 0.5 p1 + 0.25 p2 at the middle.
    const std::vector<Vector3> three{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    ExpectNear(engine::Spline::Interp(three, 0.5f), {1, 1, 0});
    ExpectNear(engine::Spline::Interp(three, 1), {2, 0, 0});

    // Cubic Bezier at t = 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8.
    const std::vector<Vector3> four{{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}};
    ExpectNear(engine::Spline::Interp(four, 0.5f), {2, 3, 0});
    ExpectNear(engine::Spline::Interp(four, 0), {0, 0, 0});

    for (const auto& pts :
         {std::vector<Vector3>{{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 2, 0}, {5, 0, 0}},
          std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 1}, {4, 0, 1}, {6, 0, 0}}}) {
        for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.8f, 0.99f, 1.0f})
            ExpectNear(engine::Spline::Interp(pts, t), ReferenceCatmull(pts, t));
        ExpectNear(engine::Spline::Interp(pts, 0), pts.front());
        ExpectNear(engine::Spline::Interp(pts, 1), pts.back());
        // Section boundaries hit the control points.
        const int m = (int)pts.size() - 1;
        ExpectNear(engine::Spline::Interp(pts, 2.0f / m), pts[2]);
    }
}

TEST(Spline, ParameterIsClampedAndEased) {
    const std::vector<Vector3> two{{0, 0, 0}, {10, 0, 0}};
    ExpectNear(engine::Spline::Interp(two, -1), {0, 0, 0});
    ExpectNear(engine::Spline::Interp(two, 2), {10, 0, 0});
    // Sine in and out at a quarter: (sin(pi/4 - pi/2) + 1) / 2.
    const float eased = (float)((std::sin(3.14159265 / 4 - 3.14159265 / 2) + 1) / 2);
    ExpectNear(engine::Spline::Interp(two, 0.25f, engine::EasingType::Sine, true, true), {10 * eased, 0, 0});
}

TEST(Spline, EveryEasingKeepsItsEndPoints) {
    struct Case {
        engine::EasingType ease;
        bool in, out;
        float quarter, half;
    };
    const Case cases[] = {
        {engine::EasingType::Step, true, true, 0, 1},
        {engine::EasingType::Linear, true, true, 0.25f, 0.5f},
        {engine::EasingType::Sine, true, true, 0.1464466f, 0.5f},
        {engine::EasingType::Sine, true, false, 0.0761205f, 0.2928932f},
        {engine::EasingType::Sine, false, true, 0.3826834f, 0.7071068f},
        {engine::EasingType::Quadratic, true, true, 0.125f, 0.5f},
        {engine::EasingType::Quadratic, true, false, 0.0625f, 0.25f},
        {engine::EasingType::Quadratic, false, true, 0.4375f, 0.75f},
        {engine::EasingType::Cubic, true, true, 0.0625f, 0.5f},
        {engine::EasingType::Quartic, true, true, 0.03125f, 0.5f},
        {engine::EasingType::Quintic, true, true, 0.015625f, 0.5f},
        {engine::EasingType::Quintic, false, false, 0.25f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << (int)c.ease << " in " << c.in << " out " << c.out);
        EXPECT_FLOAT_EQ(engine::Spline::Ease(0, c.ease, c.in, c.out), 0);
        EXPECT_FLOAT_EQ(engine::Spline::Ease(1, c.ease, c.in, c.out), 1);
        EXPECT_NEAR(engine::Spline::Ease(0.25f, c.ease, c.in, c.out), c.quarter, 1e-6);
        EXPECT_NEAR(engine::Spline::Ease(0.5f, c.ease, c.in, c.out), c.half, 1e-6);
        EXPECT_FLOAT_EQ(engine::Spline::Ease(-3, c.ease, c.in, c.out), 0);
        EXPECT_FLOAT_EQ(engine::Spline::Ease(7, c.ease, c.in, c.out), 1);
    }
}

TEST(Spline, ConstantSpeedSpreadsByDistance) {
    // Five collinear points with one long last section: even spreading puts t = 0.5 at x = 2,
    // spreading by distance puts it halfway along the total length.
    const std::vector<Vector3> pts{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 0, 0}};
    ExpectNear(engine::Spline::Interp(pts, 0.5f), {2, 0, 0});
    const Vector3 half = engine::Spline::InterpConstantSpeed(pts, 0.5f);
    EXPECT_GT(half.x, 3.0f);
    EXPECT_LT(half.x, 9.0f);
    ExpectNear(engine::Spline::InterpConstantSpeed(pts, 0), pts.front());
    ExpectNear(engine::Spline::InterpConstantSpeed(pts, 1), pts.back());
    ExpectNear(engine::Spline::InterpConstantSpeed(pts, 3.0f / 9.0f), {3, 0, 0});
    // Below five points both evaluations agree.
    const std::vector<Vector3> three{{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    ExpectNear(engine::Spline::InterpConstantSpeed(three, 0.3f), engine::Spline::Interp(three, 0.3f));
    // Repeated points do not divide by zero.
    const std::vector<Vector3> same(6, Vector3{1, 1, 1});
    ExpectNear(engine::Spline::InterpConstantSpeed(same, 0.4f), {1, 1, 1});
}

TEST(Spline, MoveOnPathCrossesSeveralStepsInOneFrame) {
    const std::vector<Vector3> line{{0, 0, 0}, {10, 0, 0}};
    float pos = 0;
    Quaternion rot;
    // 3.55 units in one frame over steps of 0.1 units: crosses 35 steps, then moves 0.05 on.
    Vector3 p = engine::Spline::MoveOnPath(line, {0, 0, 0}, pos, rot, 3.55f, 100, engine::EasingType::Linear,
                                           false, false, 1);
    EXPECT_NEAR(p.x, 3.55f, 1e-4);
    EXPECT_NEAR(pos, 0.36f, 1e-5);
    // Facing +x: LookRotation((1,0,0)) is a yaw of 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(rot, Quaternion::Euler(0, 90, 0)), 0, 0.01);

    // A step longer than the remaining path stops at its end.
    p = engine::Spline::MoveOnPath(line, p, pos, rot, 100, 100, engine::EasingType::Linear, false, false, 1);
    ExpectNear(p, {10, 0, 0});
    EXPECT_FLOAT_EQ(pos, 1);

    // At the end nothing moves and the rotation is the identity.
    p = engine::Spline::MoveOnPath(line, p, pos, rot, 5, 100, engine::EasingType::Linear, false, false, 0.1f);
    ExpectNear(p, {10, 0, 0});
    EXPECT_EQ(rot, Quaternion::identity());
}

TEST(Spline, MoveOnPathUsesFrameTimeAndClampsPosition) {
    const std::vector<Vector3> line{{0, 0, 0}, {0, 0, 4}};
    float pos = -2;
    Quaternion rot;
    Vector3 p = engine::Spline::MoveOnPath(line, {0, 0, 0}, pos, rot, 2, 4, engine::EasingType::Linear, false,
                                           false, 0.25f);
    // 0.5 units: the first goal is the start itself, then the next goal lies 1 unit on.
    ExpectNear(p, {0, 0, 0.5f});
    EXPECT_FLOAT_EQ(pos, 0.25f);
    EXPECT_NEAR(Quaternion::Angle(rot, Quaternion::identity()), 0, 0.01);

    // Off-path start: it heads straight for the current goal first.
    pos = 0;
    p = engine::Spline::MoveOnPath(line, {3, 0, 0}, pos, rot, 1, 4, engine::EasingType::Linear, false, false,
                                   1);
    ExpectNear(p, {2, 0, 0});
    EXPECT_FLOAT_EQ(pos, 0);

    // A zero smoothness factor does not hang.
    pos = 0;
    p = engine::Spline::MoveOnPath(line, {0, 0, 0}, pos, rot, 10, 0, engine::EasingType::Linear, false, false,
                                   1);
    ExpectNear(p, {0, 0, 4});
}

TEST(Spline, MoveOnPathStandsStillWithoutTimeOrSpeed) {
    const std::vector<Vector3> line{{0, 0, 0}, {4, 0, 0}};
    Quaternion rot;
    for (float speed : {0.0f, -3.0f, std::numeric_limits<float>::infinity(), std::nanf("")}) {
        float pos = 0.5f;
        const Vector3 p =
            engine::Spline::MoveOnPath(line, {2, 0, 0}, pos, rot, speed, 100, engine::EasingType::Linear,
                                       false, false, speed == speed && speed > 1e30f ? 0.0f : 0.1f);
        ExpectNear(p, {2, 0, 0});
        EXPECT_FLOAT_EQ(pos, 0.51f); // the goal it stands on is passed, nothing more
    }
}
