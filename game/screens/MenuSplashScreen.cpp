#include "game/screens/MenuSplashScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(MenuSplashScreen);

namespace {
// "_Blend" of a fully shown splash: the fade shader keeps it opaque until the last sixteenth.
constexpr float Shown = 16;
constexpr float FadeRate = 0.7f;
} // namespace

void MenuSplashScreen::Describe(engine::TypeBuilder& t) {
    t.Field("inAppControll", &MenuSplashScreen::inAppControll);
    t.Field("image", &MenuSplashScreen::image);
    t.Field("Cam", &MenuSplashScreen::Cam);
    t.Field("Distance", &MenuSplashScreen::Distance);
}

void MenuSplashScreen::Awake() {
    if (!Cam) Cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    if (!inAppControll) inAppControll = engine::GameObject::Find(SceneNames::InAppControl);
    if (image)
        if (auto* r = image->gameObject()->GetComponent<engine::MeshRenderer>()) material = r->material();
    SetBlend(Shown);
    Cover();
}

void MenuSplashScreen::SetBlend(float v) {
    static const int blend = engine::Shader::PropertyToID("_Blend");
    if (material) material->SetFloat(blend, v);
}

// The picture, scaled evenly until it covers the camera's view both ways.
void MenuSplashScreen::Cover() {
    if (!Cam || !image) return;
    transform()->SetPositionAndRotation(Cam->position() + Cam->forward() * Distance, Cam->rotation());
    const auto* filter = image->gameObject()->GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) return;
    const engine::Vector3 size = mesh->bounds().size();
    if (size.x <= 0 || size.y <= 0) return;
    const float viewH = 2 * Distance * std::tan(Cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float viewW = viewH * Cam->aspect();
    const float s = std::max(viewW / size.x, viewH / size.y);
    image->SetLocalScale({s, s, s});
}

void MenuSplashScreen::Activate() {
    anim = 0;
    SetBlend(Shown);
    isActivate = true;
}

void MenuSplashScreen::Update() {
    // Covered again every frame it is shown: the window may change while the game warms up.
    Cover();
    if (!isActivate) return;
    anim += FadeRate * engine::Time::deltaTime();
    if (anim < 1) {
        SetBlend((1 - anim) * Shown);
        return;
    }
    isActivate = false;
    SetBlend(Shown);
    gameObject()->SetActive(false);
    // An automatic sign-in on every other launch of a player who signed in before.
    if (SavedKeys::Read(SavedKeys::SessionCount) % 2 == 1 &&
        SavedKeys::Read(SavedKeys::IntroSuperDone) == 1 && SavedKeys::Read(SavedKeys::GCConnected) == 1 &&
        inAppControll)
        inAppControll->SendMessage("ConnectToPlaySertivce");
}
