/*
 * Turns a scene graph into a flat draw list and passes it to the renderer. Collecting has two
 * stages: a depth-first walk adds mesh, text and sprite draws at once while it gathers cameras,
 * particle systems and trails; the camera-facing meshes are built afterwards, because the walk may
 * reach their camera last. Draws and cameras are passed as raw pointers into components and cached
 * materials, so the results of one collect hold only while those objects live.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void SceneRenderer::Collect(Scene& scene) {
    // The lists are members that start empty on each collect, so draws of the previous frame
    // cannot linger with pointers to components that are gone.
    list_.Clear();
    cameras_.clear();
    // Walked here rather than through Scene::ForEachObject, which copies the root list: drawing
    // changes nothing in the hierarchy, and a frame should not allocate.
    particles_.clear();
    trails_.clear();
    for (GameObject* root : scene.rootObjects())
        if (!root->destroyed()) CollectTree(root);
    // Billboards face the first camera that sees their layer; they are built once cameras are known.
    if (cameras_.empty()) return;
    // Made by the first frame that has particles or trails, then shared by all of them that bring
    // no material of their own.
    if (!particleMaterial_ && (!particles_.empty() || !trails_.empty()))
        particleMaterial_ = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/ParticleAlpha"));
    for (ParticleSystem* ps : particles_) {
        const unsigned layer = static_cast<unsigned>(ps->gameObject()->layer);
        const Camera* cam = ViewerOf(layer);
        if (!cam) continue;
        // Rotating the unit axes gives the camera's own right and up directions, so the quads
        // built from them lie parallel to its image plane.
        const Quaternion r = cam->rotation();
        const Mesh& m = ps->BuildMesh(r * Vector3::right(), r * Vector3::up());
        const Material* mat = ps->material ? ps->material.get() : particleMaterial_.get();
        // World-space particles already carry world positions, so their matrix is the identity;
        // applying the object's transform too would move them twice.
        if (ps->simulationSpace == ParticleSpace::World)
            list_.Add(&m, mat, Matrix4x4::identity(), layer);
        else
            list_.Add(&m, mat, ps->transform()->localToWorldMatrix(), layer);
    }
    for (TrailRenderer* tr : trails_) {
        const unsigned layer = static_cast<unsigned>(tr->gameObject()->layer);
        const Camera* cam = ViewerOf(layer);
        if (!cam) continue;
        // A trail turns towards the camera's position rather than its axes, and its points are
        // drawn as world coordinates.
        const Mesh& m = tr->BuildMesh(cam->position());
        list_.Add(&m, tr->material ? tr->material.get() : particleMaterial_.get(), Matrix4x4::identity(),
                  layer);
    }
}

const Camera* SceneRenderer::ViewerOf(unsigned layer) const {
    // Cameras are tried in the order the walk found them. Layer 5 tests mask bit 1 << 5, which is
    // 32. Shifting a 32-bit value by 32 or more is undefined, so such a layer, or a negative one
    // turned into a huge unsigned, counts as seen by the first camera.
    for (const Camera* c : cameras_)
        if (layer >= 32 || (c->cullingMask & (1u << layer))) return c;
    return nullptr;
}

void SceneRenderer::CollectTree(GameObject* go) {
    // Returning here skips the whole subtree, so children of an inactive object are not visited.
    if (!go->activeInHierarchy()) return;
    CollectObject(go);
    for (Transform* child : go->transform()->children())
        CollectTree(child->gameObject());
}

void SceneRenderer::CollectObject(GameObject* go) {
    // Components may come in any order, so the loop only notes mesh, text and renderer, and their
    // draw is decided after it. With several of one kind the last one counts.
    const Mesh* mesh = nullptr;
    TextMesh* text = nullptr;
    MeshRenderer* renderer = nullptr;
    for (Component* c : go->components()) {
        if (c->destroyed()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->isRendering()) cameras_.push_back(cam);
        } else if (auto* mf = dynamic_cast<MeshFilter*>(c)) {
            // A filter with no mesh does not displace the mesh of an earlier one.
            if (mf->sharedMesh) mesh = mf->sharedMesh.get();
        } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            renderer = mr;
        } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
            text = tm;
        } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
            if (ps->isActiveAndEnabled() && ps->particleCount() > 0) particles_.push_back(ps);
        } else if (auto* tr = dynamic_cast<TrailRenderer*>(c)) {
            // A strip needs two points to have a segment.
            if (tr->isActiveAndEnabled() && tr->positionCount() >= 2) trails_.push_back(tr);
        } else if (auto* sp = dynamic_cast<SpriteRenderer*>(c)) {
            if (sp->isActiveAndEnabled()) {
                if (!unlitMaterial_)
                    unlitMaterial_ =
                        std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/UnlitFade"));
                const Material* m = sp->drawMaterial(unlitMaterial_);
                const Mesh& quad = sp->mesh();
                if (m && !quad.triangles().empty())
                    list_.Add(&quad, m, go->transform()->localToWorldMatrix(),
                              static_cast<unsigned>(go->layer));
            }
        }
    }
    // Text takes precedence over a MeshFilter on the same object. This call also fills in a
    // missing font when it rebuilds, so it has to come before the font is read below.
    if (text) mesh = &text->mesh();
    if (!mesh) return;
    const Matrix4x4& world = go->transform()->localToWorldMatrix();
    const auto layer = static_cast<unsigned>(go->layer);
    if (renderer) {
        // A disabled renderer hides the object altogether: returning here keeps a text from
        // falling through to its font material.
        if (!renderer->isActiveAndEnabled()) return;
        const MaterialSlots& slots = renderer->slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots.at(i)) list_.Add(mesh, slots.at(i).get(), world, layer);
    } else if (text) {
        // One material per font, so a text in a substitute font samples that font's atlas.
        const std::shared_ptr<Font>& font = text->font ? text->font : Font::Default();
        if (!font) return;
        // The entry owns the font, so the font's address cannot be reused by another one while
        // this material exists.
        auto it = std::find_if(textMaterials_.begin(), textMaterials_.end(),
                               [&](const auto& fm) { return fm.first == font; });
        if (it == textMaterials_.end()) {
            textMaterials_.emplace_back(
                font, TextMesh::CreateMaterial(ShaderLibrary::Shared().Find("Veldaro/Text"), *font));
            // emplace_back may move the vector's storage and invalidate the iterator, so it is
            // taken again. The materials themselves stay put, and pointers already in the draw
            // list remain good.
            it = textMaterials_.end() - 1;
        }
        list_.Add(mesh, it->second.get(), world, layer);
    }
}

void SceneRenderer::Render(Scene& scene, int width, int height) {
    Collect(scene);
    renderer_.Render(cameras_, list_, RenderSettings::scene(), width, height);
}

} // namespace engine
