/*
 * Works as one coroutine that places the plane, swaps its material through the listed shaders and
 * then destroys its own object. A missing plane, camera or renderer skips just the step that needs
 * it, so the routine still waits one frame per name and still reaches the destroy.
 */
#include "game/scenery/ShaderWarmUpSc.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/utils/SceneNames.h"

engine::Routine ShaderWarmUpSc::WarmUp() {
    warmPlane = transform()->Find(SceneNames::WarmPlane);
    engine::MeshRenderer* renderer =
        warmPlane ? warmPlane->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    if (warmPlane && trgCam) {
        warmPlane->SetPosition(trgCam->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}));
        warmPlane->LookAt(trgCam->transform());
        // LookAt points the plane's z axis at the camera; this quarter turn about x brings its y
        // axis onto that line instead.
        warmPlane->Rotate(90, 0, 0);
    }
    for (const std::string& name : Shaders) {
        auto shader = engine::ShaderLibrary::Shared().Find(name);
        if (!shader)
            engine::Log::Warning("ShaderWarmup: no shader '" + name + "'");
        else if (renderer && renderer->material())
            renderer->material()->SetShader(shader);
        // Without this wait the next SetShader would replace the shader before a frame could draw
        // it.
        co_await engine::NextFrame();
    }
    Destroy(gameObject());
}

void ShaderWarmUpSc::Describe(engine::TypeBuilder& t) {
    t.Field("trgCam", &ShaderWarmUpSc::trgCam);
    t.Field("warmPlane", &ShaderWarmUpSc::warmPlane);
    t.Field("Shaders", &ShaderWarmUpSc::Shaders);
}

REGISTER_COMPONENT(ShaderWarmUpSc);
