#pragma once
// Triangle mesh: positions, normals, colours, texture coordinates and indices on the CPU side; the
// backend keeps the GPU copy and refreshes it whenever version() moves on. Triangles are wound
// clockwise as seen from the front (the left-handed frame's convention).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh {
  public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<Vector2>& uv() const { return uv_; }
    const std::vector<int>& triangles() const { return triangles_; }

    void SetVertices(std::vector<Vector3> v);
    void SetNormals(std::vector<Vector3> v);
    void SetColors(std::vector<Color> v);
    void SetUV(std::vector<Vector2> v);
    void SetTriangles(std::vector<int> t);

    // In-place editing keeps the storage (meshes rebuilt every frame allocate nothing once warm).
    // Call MarkModified() when done, which also recomputes the bounds.
    std::vector<Vector3>& editVertices() { return vertices_; }
    std::vector<Vector3>& editNormals() { return normals_; }
    std::vector<Color>& editColors() { return colors_; }
    std::vector<Vector2>& editUV() { return uv_; }
    std::vector<int>& editTriangles() { return triangles_; }
    void MarkModified();

    // Keeps capacity.
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // Indices all within the vertex list and a whole number of triangles; the backend draws
    // nothing for a mesh that fails this.
    bool IsValid() const;
    std::uint64_t version() const { return version_; }

    // Unit box centred on the origin, one colour, flat normals.
    static std::shared_ptr<Mesh> CreateBox(const Vector3& size = {1, 1, 1},
                                           const Color& color = Color::white());
    // Quad in the xy plane facing -z (towards a default camera), uv 0..1.
    static std::shared_ptr<Mesh> CreateQuad(float width = 1, float height = 1);

    std::unique_ptr<GpuResource> gpu;

  private:
    std::vector<Vector3> vertices_, normals_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

} // namespace engine
