#pragma once
// Draws a scene: every rendering Camera, and every enabled MeshRenderer on an active object with
// the mesh of its MeshFilter or TextMesh, one draw per material slot (a slot past the first draws
// the whole mesh again, as an extra pass). A TextMesh without a MeshRenderer uses the text
// material of its font; sprites, particle systems and trails draw with their own material or the default
// unlit / particle one. Particles and trails face the first camera that sees their layer.
// Storage is kept between frames.
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Font;
class GameObject;
class Material;
class ParticleSystem;
class Scene;
class TrailRenderer;

class SceneRenderer {
  public:
    explicit SceneRenderer(RenderBackend& backend) : renderer_(backend) {}

    // Collects the scene's cameras and renderers and draws them with RenderSettings::scene().
    void Render(Scene& scene, int width, int height);
    // Only collects (what Render would draw).
    void Collect(Scene& scene);

    const DrawList& drawList() const { return list_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    Renderer& renderer() { return renderer_; }

  private:
    void CollectTree(GameObject* go);
    void CollectObject(GameObject* go);
    const Camera* ViewerOf(unsigned layer) const;

    Renderer renderer_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<TrailRenderer*> trails_;
    std::shared_ptr<Material> particleMaterial_, unlitMaterial_;
    // Text meshes without a renderer of their own draw with their font's material; fonts are few.
    std::vector<std::pair<std::shared_ptr<Font>, std::shared_ptr<Material>>> textMaterials_;
};

} // namespace engine
