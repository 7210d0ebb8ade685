#include "engine/render/SceneRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

void SceneRenderer::Collect(Scene& scene) {
    list_.Clear();
    cameras_.clear();
    // Walked here rather than through Scene::ForEachObject, which copies the root list: drawing
    // changes nothing in the hierarchy, and a frame should not allocate.
    for (GameObject* root : scene.rootObjects())
        if (!root->destroyed()) CollectTree(root);
}

void SceneRenderer::CollectTree(GameObject* go) {
    if (!go->activeInHierarchy()) return;
    CollectObject(go);
    for (Transform* child : go->transform()->children())
        CollectTree(child->gameObject());
}

void SceneRenderer::CollectObject(GameObject* go) {
    const Mesh* mesh = nullptr;
    TextMesh* text = nullptr;
    MeshRenderer* renderer = nullptr;
    for (Component* c : go->components()) {
        if (c->destroyed()) continue;
        if (auto* cam = dynamic_cast<Camera*>(c)) {
            if (cam->isRendering()) cameras_.push_back(cam);
        } else if (auto* mf = dynamic_cast<MeshFilter*>(c)) {
            if (mf->sharedMesh) mesh = mf->sharedMesh.get();
        } else if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            renderer = mr;
        } else if (auto* tm = dynamic_cast<TextMesh*>(c)) {
            text = tm;
        }
    }
    if (text) mesh = &text->mesh();
    if (!mesh) return;
    const Matrix4x4& world = go->transform()->localToWorldMatrix();
    const auto layer = static_cast<unsigned>(go->layer);
    if (renderer) {
        if (!renderer->isActiveAndEnabled()) return;
        const MaterialSlots& slots = renderer->slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots.at(i)) list_.Add(mesh, slots.at(i).get(), world, layer);
    } else if (text) {
        if (!textMaterial_) {
            if (const auto& font = Font::Default())
                textMaterial_ = TextMesh::CreateMaterial(ShaderLibrary::Shared().Find("Veldaro/Text"), *font);
        }
        if (textMaterial_) list_.Add(mesh, textMaterial_.get(), world, layer);
    }
}

void SceneRenderer::Render(Scene& scene, int width, int height) {
    Collect(scene);
    renderer_.Render(cameras_, list_, RenderSettings::scene(), width, height);
}

} // namespace engine
