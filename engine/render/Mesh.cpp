/*
 * Stores mesh data and keeps two derived things in step with it: the bounds, computed from the
 * vertices, and a version counter that tells a backend to refresh its copy. Setters bump the
 * version themselves, while edits through the edit accessors change neither until MarkModified()
 * runs. The two factories build their geometry through the same setters.
 */
#include "engine/render/Mesh.h"

namespace engine {

void Mesh::SetVertices(std::vector<Vector3> v) {
    vertices_ = std::move(v);
    MarkModified();
}
void Mesh::SetNormals(std::vector<Vector3> v) {
    normals_ = std::move(v);
    ++version_;
}
void Mesh::SetColors(std::vector<Color> v) {
    colors_ = std::move(v);
    ++version_;
}
void Mesh::SetUV(std::vector<Vector2> v) {
    uv_ = std::move(v);
    ++version_;
}
void Mesh::SetTriangles(std::vector<int> t) {
    triangles_ = std::move(t);
    ++version_;
}

void Mesh::MarkModified() {
    RecalculateBounds();
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    colors_.clear();
    uv_.clear();
    triangles_.clear();
    MarkModified();
}

// Leaves version_ alone; MarkModified() adds the bump. A mesh without vertices gets default
// bounds.
void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Midpoint and half-size: corners (0, 0, 0) and (2, 4, 6) give (1, 2, 3) for both.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    // The index check comes first because the loop indexes the vertices unchecked. A mesh that
    // fails it gets no face contributions.
    if (IsValid()) {
        for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
            // Clockwise front faces: (b - a) x (c - a) points out of the front in this frame.
            const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            // The cross product's length is twice the triangle's area, so larger triangles weigh
            // more in a shared vertex's normal. Vertices used by one triangle only get that face's
            // flat normal.
            normals_[a] += n;
            normals_[b] += n;
            normals_[c] += n;
        }
    }
    for (auto& n : normals_)
        n = n.normalized();
    ++version_;
}

bool Mesh::IsValid() const {
    // An empty index list passes, as zero is a whole number of triangles.
    if (triangles_.size() % 3 != 0) return false;
    const int n = static_cast<int>(vertices_.size());
    for (int i : triangles_)
        if (i < 0 || i >= n) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::CreateBox(const Vector3& size, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vector3 h = size * 0.5f;
    // Each face: outward normal, and two in-plane axes u, v with u x v = normal (clockwise winding).
    struct Face {
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    };
    std::vector<Vector3> verts, norms;
    std::vector<Vector2> uvs;
    std::vector<int> tris;
    // Corners are not shared between faces, so each face keeps its own flat normal and full 0..1
    // uv. For size (2, 2, 2) the first face has c = (0, 0, -1), du = (0, 1, 0) and dv = (1, 0, 0),
    // so its corners run (-1, -1, -1), (-1, 1, -1), (1, 1, -1), (1, -1, -1).
    for (const Face& f : faces) {
        const int base = static_cast<int>(verts.size());
        const Vector3 c = Vector3::Scale(f.n, h);
        const Vector3 du = Vector3::Scale(f.u, h), dv = Vector3::Scale(f.v, h);
        verts.push_back(c - du - dv);
        verts.push_back(c + du - dv);
        verts.push_back(c + du + dv);
        verts.push_back(c - du + dv);
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        for (int k = 0; k < 4; ++k)
            norms.push_back(f.n);
        // (u, v) with u x v = n: the order 0,1,2 runs counter-clockwise seen from outside in a
        // right-handed picture, which is clockwise in this left-handed frame.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->SetVertices(std::move(verts));
    mesh->SetNormals(std::move(norms));
    mesh->SetUV(std::move(uvs));
    // 6 faces with 4 corners each make 24 vertices.
    mesh->SetColors(std::vector<Color>(24, color));
    mesh->SetTriangles(std::move(tris));
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateQuad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    const float w = width * 0.5f, h = height * 0.5f;
    // Corners run bottom left, bottom right, top right, top left, matching the uv list below.
    mesh->SetVertices({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
    mesh->SetNormals(std::vector<Vector3>(4, {0, 0, -1}));
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetColors(std::vector<Color>(4, Color::white()));
    // Seen from -z (x right, y up), 0 -> 3 -> 2 runs clockwise.
    mesh->SetTriangles({0, 3, 2, 0, 2, 1});
    return mesh;
}

} // namespace engine
