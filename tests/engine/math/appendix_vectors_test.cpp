// The engine's quick reference vectors, one row each. Physics rows live with the physics tests.
#include "engine/math/Mathf.h"
#include "engine/math/Numeric.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

using namespace engine;

namespace {
using Value = std::variant<float, Vector3, bool, std::string>;

// The type held by want decides how a row is compared, so it must match what got returns. That is
// why the table writes 90.0f and std::string("..."): an int does not convert cleanly to the
// variant, and a bare literal could become a bool under older conversion rules.
struct Row {
    const char* expression;
    // A function, so the expression runs when Check reaches the row and not while the table is
    // built.
    std::function<Value()> got;
    Value want;
    // Used for floats and vectors only. 0 demands the exact value, as in the rounding rows.
    float tol = 1e-5f;
};

void Check(const Row& r) {
    const Value g = r.got();
    // Stops before std::get could throw on the wrong type. A fatal failure leaves only this
    // function, so the loop in the test goes on with the next row.
    ASSERT_EQ(g.index(), r.want.index()) << r.expression;
    if (auto* f = std::get_if<float>(&g)) {
        EXPECT_NEAR(*f, std::get<float>(r.want), r.tol) << r.expression;
    } else if (auto* v = std::get_if<Vector3>(&g)) {
        const Vector3 w = std::get<Vector3>(r.want);
        EXPECT_NEAR(v->x, w.x, r.tol) << r.expression;
        EXPECT_NEAR(v->y, w.y, r.tol) << r.expression;
        EXPECT_NEAR(v->z, w.z, r.tol) << r.expression;
    } else if (auto* b = std::get_if<bool>(&g)) {
        EXPECT_EQ(*b, std::get<bool>(r.want)) << r.expression;
    } else {
        EXPECT_EQ(std::get<std::string>(g), std::get<std::string>(r.want)) << r.expression;
    }
}
} // namespace

TEST(QuickReferenceVectors, EveryRowHolds) {
    // Must come before the rows run: the expected "0.3333333" has seven digits, whereas the
    // shortest text that reads back as the same float is 0.33333334.
    TextRuntime::Set(NumberRuntime::Legacy);
    // In a product of rotations the right one acts first: 30 degrees about x takes (0,0,1) to (0,
    // -0.5, 0.866), then 90 about y gives (0.866, -0.5, 0). Integer division cuts toward zero, so
    // -7/2 is -3, and the remainder keeps the sign of the dividend: -7 - 3 * -2 = -1.
    const Row rows[] = {
        {"Euler(0,90,0)*(0,0,1)", [] { return Value(Quaternion::Euler(0, 90, 0) * Vector3(0, 0, 1)); },
         Vector3(1, 0, 0)},
        {"Euler(90,0,0)*(0,0,1)", [] { return Value(Quaternion::Euler(90, 0, 0) * Vector3(0, 0, 1)); },
         Vector3(0, -1, 0)},
        {"Euler(0,0,90)*(1,0,0)", [] { return Value(Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0)); },
         Vector3(0, 1, 0)},
        {"LookRotation((1,1,1)).eulerAngles",
         [] {
             // Looking up along the diagonal is a pitch of -35.2644 degrees, reported as 360 -
             // 35.2644 = 324.7356. Floats near 324 lie about 3e-5 apart, so the default tolerance
             // would be too tight.
             return Value(Quaternion::LookRotation({1, 1, 1}).eulerAngles());
         },
         Vector3(324.7356f, 45, 0), 1e-3f},
        {"(Euler(0,90,0)*Euler(30,0,0))*(0,0,1)",
         [] { return Value((Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0)) * Vector3(0, 0, 1)); },
         Vector3(0.8660f, -0.5f, 0), 1e-4f},
        {"DeltaAngle(1080, 90)", [] { return Value(Mathf::DeltaAngle(1080, 90)); }, 90.0f},
        {"DeltaAngle(0, -180)", [] { return Value(Mathf::DeltaAngle(0, -180)); }, 180.0f},
        {"LerpAngle(350, 10, 0.5)", [] { return Value(Mathf::LerpAngle(350, 10, 0.5f)); }, 360.0f},
        {"Repeat(-1, 5)", [] { return Value(Mathf::Repeat(-1, 5)); }, 4.0f},
        {"PingPong(3, 2)", [] { return Value(Mathf::PingPong(3, 2)); }, 1.0f},
        {"Round(2.5)", [] { return Value(Mathf::Round(2.5f)); }, 2.0f, 0},
        {"Round(3.5)", [] { return Value(Mathf::Round(3.5f)); }, 4.0f, 0},
        {"Round(-2.5)", [] { return Value(Mathf::Round(-2.5f)); }, -2.0f, 0},
        {"MoveTowards(0, 10, 3)", [] { return Value(Mathf::MoveTowards(0, 10, 3)); }, 3.0f, 0},
        {"MoveTowards(0, 10, -3)", [] { return Value(Mathf::MoveTowards(0, 10, -3)); }, -3.0f, 0},
        {"SmoothStep(0, 10, 0.25)", [] { return Value(Mathf::SmoothStep(0, 10, 0.25f)); }, 1.5625f},
        {"Approximately(1, 1.0000001)", [] { return Value(Mathf::Approximately(1.0f, 1.0000001f)); }, true},
        {"Sign(0)", [] { return Value(Mathf::Sign(0)); }, 1.0f, 0},
        {"(int)-2.9f", [] { return Value(static_cast<float>(TruncToInt(-2.9f))); }, -2.0f, 0},
        {"-7/2", [] { return Value(static_cast<float>(IntDiv(-7, 2))); }, -3.0f, 0},
        {"-7 % 3", [] { return Value(static_cast<float>(IntRem(-7, 3))); }, -1.0f, 0},
        {"Random.Range(5, 5)", [] { return Value(static_cast<float>(Random::Range(5, 5))); }, 5.0f, 0},
        {"(1f/3).ToString()", [] { return Value(ToString(1.0f / 3)); }, std::string("0.3333333")},
        {"1234567.ToString(\"N0\")", [] { return Value(ToString(1234567, "N0")); }, std::string("1,234,567")},
    };
    for (const Row& r : rows)
        Check(r);
}
