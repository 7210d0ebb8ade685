#pragma once
// Low-poly solids for the game's looks, built once and shared: each fits the given size (centred on
// the origin), carries one vertex colour and flat normals.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace MeshShapes {

enum class Shape {
    Box,        // a plain box
    Prism,      // an eight-sided log lying along its longest horizontal axis
    Cylinder,   // an eight-sided upright post
    Cone,       // a six-sided cone, tip up (pines, spires)
    Octahedron, // a diamond (shards, gems)
    Orb,        // a twenty-sided ball (souls, shields)
};

// "Box", "Prism", ...; nullopt-like false for an unknown name.
bool ParseShape(const std::string& name, Shape& out);
const char* ShapeName(Shape s);

std::shared_ptr<engine::Mesh> Build(Shape shape, const engine::Vector3& size, const engine::Color& colour);

} // namespace MeshShapes
