/*
 * Builds low-poly meshes from a shape, a size and a colour. Apart from the box, which the engine
 * makes, a solid is first collected in a Builder at unit scale, then stretched to the size and
 * given new normals, planar uvs and one colour. Triangles never share vertices, which keeps the
 * faces flat-shaded and lets later steps treat three consecutive vertices as one face.
 */
#include "game/visual/MeshShapes.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

using engine::Color;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;

namespace MeshShapes {

namespace {

// ParseShape and ShapeName turn positions here into Shape values and back, so the order must match
// the enum.
constexpr std::array<const char*, 6> kNames{"Box", "Prism", "Cylinder", "Cone", "Octahedron", "Orb"};

// Collects flat-shaded triangles of a convex solid around the origin; each triangle is turned to
// face outwards (clockwise seen from outside, the engine's front).
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<int> t;
    void Tri(Vector3 a, Vector3 b, Vector3 c) {
        Vector3 normal = Vector3::Cross(b - a, c - a);
        const Vector3 centre = (a + b + c) * (1.0f / 3.0f);
        // The solid surrounds the origin, so an outward normal points the same way as the
        // triangle's centre. A negative dot product means the corners run the wrong way round, and
        // swapping two of them reverses the face.
        if (Vector3::Dot(normal, centre) < 0) {
            std::swap(b, c);
            normal = normal * -1.0f;
        }
        normal = normal.normalized();
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c});
        n.insert(n.end(), {normal, normal, normal});
        t.insert(t.end(), {base, base + 1, base + 2});
    }
    void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

// A ring of k points in the plane across `axis` (0 = x, 1 = y, 2 = z), radius 1 at offset h.
Vector3 RingPoint(int axis, int i, int k, float h) {
    // The half step turns a flat side towards the axes: with k = 8 the first point lies at 22.5
    // degrees, so the ring reaches cos 22.5 = 0.92 of the half size along them.
    const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / static_cast<float>(k);
    const float c = std::cos(a), s = std::sin(a);
    if (axis == 0) return {h, c, s};
    if (axis == 1) return {c, h, s};
    return {c, s, h};
}

// Each of the k segments adds a bottom wedge, then either one side triangle up to the tip or a
// side quad and a top wedge. Eight segments without a tip give 8 * 4 = 32 triangles, a six-sided
// cone 12. Point k needs no wrapping, since the angle has come full circle to point 0.
void Ring(Builder& b, int axis, int k, bool cone) {
    const Vector3 top = axis == 0 ? Vector3{1, 0, 0} : axis == 1 ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    for (int i = 0; i < k; ++i) {
        const Vector3 l0 = RingPoint(axis, i, k, -1), l1 = RingPoint(axis, i + 1, k, -1);
        const Vector3 bottom = top * -1.0f;
        b.Tri(bottom, l0, l1);
        if (cone) {
            b.Tri(top, l0, l1);
        } else {
            const Vector3 u0 = RingPoint(axis, i, k, 1), u1 = RingPoint(axis, i + 1, k, 1);
            b.Quad(l0, l1, u1, u0);
            b.Tri(top, u0, u1);
        }
    }
}

void Icosahedron(Builder& b) {
    const float p = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const std::array<Vector3, 12> q{{{-1, p, 0},
                                     {1, p, 0},
                                     {-1, -p, 0},
                                     {1, -p, 0},
                                     {0, -1, p},
                                     {0, 1, p},
                                     {0, -1, -p},
                                     {0, 1, -p},
                                     {p, 0, -1},
                                     {p, 0, 1},
                                     {-p, 0, -1},
                                     {-p, 0, 1}}};
    constexpr int f[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                              {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                              {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                              {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    // All twelve corners are equally far from the origin, about 1.902, so one factor brings them
    // to radius 1. The largest coordinate is then 1.618 / 1.902 = 0.85, so the ball stays a little
    // inside its size.
    const float r = 1.0f / q[0].magnitude();
    for (const auto& tri : f)
        b.Tri(q[tri[0]] * r, q[tri[1]] * r, q[tri[2]] * r);
}

} // namespace

bool ParseShape(const std::string& name, Shape& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            // Names must match exactly, including case; on failure the output is left untouched.
            out = static_cast<Shape>(i);
            return true;
        }
    return false;
}

const char* ShapeName(Shape s) {
    return kNames[static_cast<std::size_t>(s)];
}

std::shared_ptr<Mesh> Build(Shape shape, const Vector3& size, const Color& colour) {
    if (shape == Shape::Box) {
        auto mesh = Mesh::CreateBox(size, colour);
        mesh->name = "Box";
        return mesh;
    }
    Builder b;
    switch (shape) {
    case Shape::Prism:
        // The log runs along z when z and x are equal.
        Ring(b, size.z >= size.x ? 2 : 0, 8, false);
        break;
    case Shape::Cylinder:
        Ring(b, 1, 8, false);
        break;
    case Shape::Cone:
        Ring(b, 1, 6, true);
        break;
    case Shape::Octahedron: {
        const Vector3 ax[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        // One face for each combination of signs, eight in all; Tri sorts out the winding.
        for (int s0 : {-1, 1})
            for (int s1 : {-1, 1})
                for (int s2 : {-1, 1})
                    b.Tri(ax[0] * static_cast<float>(s0), ax[1] * static_cast<float>(s1),
                          ax[2] * static_cast<float>(s2));
        break;
    }
    case Shape::Orb:
        Icosahedron(b);
        break;
    // Box has already returned above; the case only completes the switch.
    case Shape::Box:
        break;
    }
    // The unit solid spans -1..1; scale it into the size and re-aim the normals.
    const Vector3 half = size * 0.5f;
    for (auto& p : b.v)
        p = Vector3::Scale(p, half);
    // Uneven scaling tilts the faces, so the unit normals no longer fit and are taken again from
    // the scaled edges.
    for (std::size_t i = 0; i + 2 < b.v.size(); i += 3) {
        const Vector3 nn = Vector3::Cross(b.v[i + 1] - b.v[i], b.v[i + 2] - b.v[i]).normalized();
        b.n[i] = b.n[i + 1] = b.n[i + 2] = nn;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = ShapeName(shape);
    const std::size_t count = b.v.size();
    mesh->SetVertices(std::move(b.v));
    // Planar uvs in units of a quarter world unit, across each face's main plane, so a texture
    // (a waterfall's streaks) tiles evenly over any size.
    std::vector<Vector2> uv(count);
    // The positions were moved into the mesh above, so they are read back from there.
    const std::vector<Vector3>& pos = mesh->vertices();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3& nn = b.n[i];
        const Vector3 p = pos[i] * 4.0f;
        // On a tie y wins over x and z, and x over z. A position of 0.5 gives a uv of 2, so a
        // repeating texture starts again every 0.25 units.
        if (std::abs(nn.y) >= std::abs(nn.x) && std::abs(nn.y) >= std::abs(nn.z))
            uv[i] = {p.x, p.z};
        else if (std::abs(nn.x) >= std::abs(nn.z))
            uv[i] = {p.z, p.y};
        else
            uv[i] = {p.x, p.y};
    }
    mesh->SetUV(std::move(uv));
    mesh->SetNormals(std::move(b.n));
    mesh->SetColors(std::vector<Color>(count, colour));
    mesh->SetTriangles(std::move(b.t));
    return mesh;
}

} // namespace MeshShapes
