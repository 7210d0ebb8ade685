#pragma once
// Joins meshes placed by matrices into one mesh (positions and normals moved into the common frame,
// colours and uvs kept), so a group of static boxes costs one draw.
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace MeshMerge {

struct Piece {
    const engine::Mesh* mesh = nullptr;
    engine::Matrix4x4 place; // from the piece's frame to the merged mesh's frame
};

// Pieces without a mesh are skipped; normals are rotated and renormalised (scale-free placements).
std::shared_ptr<engine::Mesh> Merge(const std::vector<Piece>& pieces);

} // namespace MeshMerge
