/*
 * Joins placed meshes in two passes: the first counts vertices and indices to reserve the arrays,
 * the second appends each piece moved by its matrix. An empty list gives an empty mesh.
 */
#include "game/visual/MeshMerge.h"

namespace MeshMerge {

std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces) {
    std::size_t vertexCount = 0, indexCount = 0;
    for (const Piece& p : pieces) {
        if (!p.mesh) continue;
        vertexCount += p.mesh->vertices().size();
        indexCount += p.mesh->triangles().size();
    }
    std::vector<engine::Vector3> positions, normals;
    std::vector<engine::Color> colours;
    std::vector<engine::Vector2> uvs;
    std::vector<int> triangles;
    positions.reserve(vertexCount);
    normals.reserve(vertexCount);
    colours.reserve(vertexCount);
    uvs.reserve(vertexCount);
    triangles.reserve(indexCount);
    for (const Piece& p : pieces) {
        if (!p.mesh) continue;
        const engine::Mesh& m = *p.mesh;
        // Indices count from the piece's own first vertex, so they are shifted by what is already
        // stored: after a piece of 24 vertices, index 3 of the next becomes 27.
        const int base = static_cast<int>(positions.size());
        for (std::size_t i = 0; i < m.vertices().size(); ++i) {
            positions.push_back(p.place.MultiplyPoint3x4(m.vertices()[i]));
            // Missing normals, colours and uvs are filled in vertex by vertex, so the four arrays
            // keep equal lengths.
            const engine::Vector3 n = i < m.normals().size() ? m.normals()[i] : engine::Vector3{0, 1, 0};
            normals.push_back(p.place.MultiplyVector(n).normalized());
            colours.push_back(i < m.colors().size() ? m.colors()[i] : engine::Color::white());
            uvs.push_back(i < m.uv().size() ? m.uv()[i] : engine::Vector2{0, 0});
        }
        for (int index : m.triangles())
            triangles.push_back(base + index);
    }
    auto merged = std::make_shared<engine::Mesh>();
    merged->SetVertices(std::move(positions));
    merged->SetNormals(std::move(normals));
    merged->SetColors(std::move(colours));
    merged->SetUV(std::move(uvs));
    merged->SetTriangles(std::move(triangles));
    merged->RecalculateBounds();
    return merged;
}

} // namespace MeshMerge
