#pragma once
// The game's looks, read from content once and shared by every object that wears them: materials
// by name ("Visual/Materials"), the shape a tile box of each material takes, and part lists for
// souls, shards, pick-ups and the runner ("Visual/Looks", "Visual/Runner"). Meshes are cached by
// shape, size and colour, so pooled copies of a tile share one mesh per box and no GL object is made
// per instance.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/visual/MeshMerge.h"
#include "game/visual/MeshShapes.h"

namespace engine {
class ShaderLibrary;
}

class VisualLibrary {
  public:
    // How a tile box of one material looks: its solid, and a palette colour that replaces the box's
    // own colour when given.
    struct TileLook {
        MeshShapes::Shape shape = MeshShapes::Shape::Box;
        std::optional<engine::Color> colour;
    };
    // One piece of a look; a piece without a shape is a joint that only carries its children.
    struct Part {
        std::string name;
        std::optional<MeshShapes::Shape> shape;
        engine::Vector3 size{0.05f, 0.05f, 0.05f};
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 rotation{0, 0, 0};
        engine::Color colour{1, 1, 1, 1};
        std::string material;
        std::vector<Part> children;
    };
    struct Look {
        std::string name;
        float spin = 0; // degrees per second about the local up axis
        std::vector<Part> parts;
    };

    explicit VisualLibrary(engine::ShaderLibrary& shaders) : shaders_(&shaders) {}

    // The game's library over the shared shaders and the shipped content, loaded on first use.
    static VisualLibrary& Shared();

    // Each returns false (and logs what is wrong) when the text is not a usable description; the
    // entries read before the fault stay.
    bool LoadMaterials(const std::string& json, const std::string& source);
    bool LoadLooks(const std::string& json, const std::string& source);
    // Reads the three content files; false if any is missing or broken.
    bool LoadContent();

    // Null for a name the library does not know.
    std::shared_ptr<engine::Material> FindMaterial(const std::string& name) const;
    // The named material, or the plain lit fallback (warned about once per name).
    std::shared_ptr<engine::Material> MaterialOrFallback(const std::string& name);
    TileLook FindTileLook(const std::string& materialName) const;
    const Look* FindLook(const std::string& name) const;

    std::shared_ptr<engine::Mesh> GetMesh(MeshShapes::Shape shape, const engine::Vector3& size,
                                          const engine::Color& colour);
    // One mesh of the pieces (boxes of one material placed in a tile's frame), made once and shared
    // by every tile whose pieces are the same.
    std::shared_ptr<engine::Mesh> GetJoinedMesh(const std::string& material,
                                                const std::vector<MeshMerge::Piece>& pieces);
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t joinedMeshCount() const { return joined_.size(); }
    std::size_t materialCount() const { return materials_.size(); }

  private:
    using MeshKey = std::tuple<int, int, int, int, std::uint32_t>;

    engine::ShaderLibrary* shaders_;
    std::map<std::string, std::shared_ptr<engine::Material>> materials_;
    std::map<std::string, TileLook> tileLooks_;
    std::map<std::string, Look> looks_;
    std::map<MeshKey, std::shared_ptr<engine::Mesh>> meshes_;
    std::map<std::string, std::shared_ptr<engine::Mesh>> joined_;
    std::shared_ptr<engine::Material> fallback_;
    std::set<std::string> warned_;
};
