// The low-poly solids: valid, inside their size, and every face turned outwards (the renderer
// culls back faces, so an inward face would be a hole).
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "game/visual/MeshShapes.h"

using engine::Vector3;
using MeshShapes::Shape;

TEST(MeshShapes, EveryShapeIsClosedOutwardAndFitsItsSize) {
    const Vector3 size{0.3f, 0.1f, 0.6f};
    for (Shape s : {Shape::Box, Shape::Prism, Shape::Cylinder, Shape::Cone, Shape::Octahedron, Shape::Orb}) {
        SCOPED_TRACE(MeshShapes::ShapeName(s));
        auto mesh = MeshShapes::Build(s, size, {0.2f, 0.4f, 0.6f, 1});
        ASSERT_TRUE(mesh->IsValid());
        ASSERT_FALSE(mesh->triangles().empty());
        EXPECT_EQ(mesh->colors().size(), mesh->vertices().size());
        EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
        for (const Vector3& v : mesh->vertices()) {
            EXPECT_LE(std::abs(v.x), size.x / 2 + 1e-5f);
            EXPECT_LE(std::abs(v.y), size.y / 2 + 1e-5f);
            EXPECT_LE(std::abs(v.z), size.z / 2 + 1e-5f);
        }
        // Same rule as the engine's box: (b - a) x (c - a) points out of the solid.
        const auto& t = mesh->triangles();
        const auto& v = mesh->vertices();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
            const Vector3 n = Vector3::Cross(b - a, c - a);
            EXPECT_GT(Vector3::Dot(n, (a + b + c) * (1.0f / 3.0f)), 0) << "triangle " << i / 3;
            EXPECT_GT(Vector3::Dot(mesh->normals()[t[i]], n), 0) << "normal of triangle " << i / 3;
        }
    }
}

TEST(MeshShapes, LogsLieAlongTheirLongerAxis) {
    // A jump log across the track (long in z) and one along it (long in x) are both round in y.
    for (Vector3 size : {Vector3{0.06f, 0.06f, 0.26f}, Vector3{0.26f, 0.06f, 0.06f}}) {
        auto mesh = MeshShapes::Build(Shape::Prism, size, {1, 1, 1, 1});
        float maxAlong = 0;
        for (const Vector3& v : mesh->vertices())
            maxAlong = std::max(maxAlong, size.z > size.x ? std::abs(v.z) : std::abs(v.x));
        EXPECT_NEAR(maxAlong, 0.13f, 1e-5f);
        // The caps are flat octagons: 8 sides + 16 cap triangles.
        EXPECT_EQ(mesh->triangles().size(), 3u * (8 * 2 + 16));
    }
}

TEST(MeshShapes, ShapeNamesRoundTripAndUnknownNamesAreRefused) {
    for (Shape s : {Shape::Box, Shape::Prism, Shape::Cylinder, Shape::Cone, Shape::Octahedron, Shape::Orb}) {
        Shape back = Shape::Box;
        ASSERT_TRUE(MeshShapes::ParseShape(MeshShapes::ShapeName(s), back));
        EXPECT_EQ(back, s);
    }
    Shape out = Shape::Cone;
    EXPECT_FALSE(MeshShapes::ParseShape("box", out));
    EXPECT_FALSE(MeshShapes::ParseShape("", out));
    EXPECT_EQ(out, Shape::Cone);
}
