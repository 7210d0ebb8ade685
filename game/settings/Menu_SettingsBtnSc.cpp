#include "game/settings/Menu_SettingsBtnSc.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/settings/Menu_SettingsPopSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_SettingsBtnSc);

void Menu_SettingsBtnSc::Awake() {
    if (!myBtn) myBtn = GetComponent<Menu_BtnSc>();
}

void Menu_SettingsBtnSc::Open() {
    if (panel_ || GameInfo::SessionInProgress) return;
    engine::GameObject* templ = gameObject()->scene()->LoadTemplate(PanelPath);
    if (!templ) {
        engine::Log::Error("Settings: the pop-up template " + std::string(PanelPath) + " is missing");
        return;
    }
    engine::Vector3 at = transform()->position();
    engine::Quaternion facing = engine::Quaternion::identity();
    if (auto* cam = engine::GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera)) {
        at = cam->position() + cam->forward() * (cam->nearClipPlane + Depth);
        facing = cam->transform()->rotation();
    }
    engine::GameObject* pop = engine::Object::Instantiate(templ, at, facing, nullptr);
    pop->transform()->SetLocalScale(engine::Vector3{Scale, Scale, Scale});
    pop->SetActive(true);
    panel_ = pop;
    if (engine::Transform* close = pop->transform()->Find("Pop_Btn"))
        close_ = close->gameObject()->GetComponent<Menu_BtnPopSc>();
    GameInfo::BtnBlock = true;
    Sound::PlayPopUp();
}

void Menu_SettingsBtnSc::Close() {
    if (!panel_) return;
    engine::Object::Destroy(panel_.get());
    panel_.reset();
    close_.reset();
    GameInfo::BtnBlock = false;
}

void Menu_SettingsBtnSc::Update() {
    if (panel_) {
        const bool closed = close_ && close_->Active;
        if (close_) close_->Active = false;
        // The back key closes the pop-up unless a key row is waiting for a key (there it keeps the
        // old one). This button was made before the pop-up, so it sees the row before the row sees the key.
        const auto* pop = panel_->GetComponent<Menu_SettingsPopSc>();
        const bool back = engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
                          !(pop && pop->Capturing != SettingId::Count);
        if (closed || back || GameInfo::SessionInProgress) Close();
        return;
    }
    if (myBtn && myBtn->Active) Open();
}
