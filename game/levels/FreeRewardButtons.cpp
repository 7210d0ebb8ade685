/*
 * Drives three small buttons by polling in Update: flags such as Active and TutorialActive, the
 * saved tutorial keys and network reachability are read again each frame, and the objects are
 * moved or hidden to match. The skip button keeps its state in showUp and showUpTimer, which
 * StartStep resets. Pressed buttons have their Active flag cleared before the press is handled, so
 * one press acts once.
 */
#include "game/levels/FreeRewardButtons.h"

#include "engine/platform/Network.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/pause/TempPauseBtn.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(SkipOrHellInCode);
REGISTER_COMPONENT(FreBtn);
REGISTER_COMPONENT(FreeSoulsBtn);

// ---------------------------------------------------------------- tutorial skip
SkipOrHellInCode::SkipOrHellInCode() : analytics_(std::make_unique<AnalyticsController<>>()) {}
// Defined here because deleting through the unique_ptr member needs the complete
// AnalyticsController type.
SkipOrHellInCode::~SkipOrHellInCode() = default;

void SkipOrHellInCode::Describe(engine::TypeBuilder& t) {
    t.Field("btn", &SkipOrHellInCode::btn);
    t.Field("tut", &SkipOrHellInCode::tut);
    t.Field("tmpMenu", &SkipOrHellInCode::tmpMenu);
    t.Method("Restart", &SkipOrHellInCode::Restart);
    t.Method("PressSkip", &SkipOrHellInCode::PressSkip);
}

void SkipOrHellInCode::FindReferences() {
    if (!tut) tut = engine::GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    if (!tmpMenu) tmpMenu = engine::GameObject::FindComponent<TempPauseBtn>(SceneNames::GameGui);
}

// Covers a fixed share of the remaining way per call, so it eases out and the speed depends on the
// frame rate. After 30 calls about a tenth of the way is left (0.925 to the power 30).
void SkipOrHellInCode::MoveZ(float target) {
    engine::Vector3 p = transform()->localPosition();
    p.z += (target - p.z) * Slide;
    transform()->SetLocalPosition(p);
}

void SkipOrHellInCode::StartStep() {
    showUpTimer = 0;
    showUp = false;
    // The button starts on its way out (the slide axis is z, as in the frame updates).
    MoveZ(HiddenZ);
}

void SkipOrHellInCode::Start() {
    FindReferences();
    StartStep();
}

// Enabling comes first because Update switches the component off once a showing has ended.
void SkipOrHellInCode::Restart() {
    SetEnabled(true);
    StartStep();
    // Shown again for a run while the tutorial is not done (the scene keeps it hidden until then).
    gameObject()->SetActive(SavedKeys::Read(SavedKeys::Tut(3)) != 1);
}

void SkipOrHellInCode::Update() {
    FindReferences();
    if (tut && tut->TutorialActive)
        showUp = true;
    else if (SavedKeys::Read(SavedKeys::Tut(3)) == 1 && showUpTimer < OfferSeconds)
        showUpTimer = OfferSeconds;
    if (showUp) {
        showUpTimer += engine::Time::deltaTime();
        MoveZ(showUpTimer <= OfferSeconds ? ShownZ : HiddenZ);
        if (showUpTimer > EndSeconds) SetEnabled(false);
    }
    if (btn && btn->Active) {
        btn->Active = false;
        PressSkip();
    }
}

// Does nothing unless the tutorial is running. Key 3 is the one Update and Restart read, so
// writing it is what keeps the button hidden in later runs.
void SkipOrHellInCode::PressSkip() {
    FindReferences();
    if (!tut || !tut->TutorialActive) return;
    showUpTimer = OfferSeconds;
    tut->DeactivateTutorial();
    for (int k = 1; k <= 3; ++k)
        SavedKeys::Write(SavedKeys::Tut(k), 1);
    if (tmpMenu) tmpMenu->PauseRelease();
    analytics_->SkipTutorial();
}

// ---------------------------------------------------------------- free-reward window
void FreBtn::Describe(engine::TypeBuilder& t) {
    t.Field("Btns", &FreBtn::Btns);
    t.Field("gemsCost", &FreBtn::gemsCost);
}

bool FreBtn::IsInternetAvailable() const {
    return engine::Network::Reachable();
}

void FreBtn::OnEnable() {
    if (Btns.size() > 1 && Btns[1]) Btns[1]->gameObject()->SetActive(true);
    if (Btns.size() > 2 && Btns[2]) Btns[2]->gameObject()->SetActive(IsInternetAvailable());
}

void FreBtn::BtnUpdate() {
    if (Btns.size() > 2 && Btns[2] && Btns[2]->gameObject()->activeSelf() != IsInternetAvailable())
        Btns[2]->gameObject()->SetActive(IsInternetAvailable());
    // This window must not be its parent's first child, or it would switch itself off here.
    if (engine::Transform* parent = transform()->parent(); parent && parent->childCount() > 1)
        parent->GetChild(0)->gameObject()->SetActive(false);
    // Reports a press and uses it up. The chain below stops at the first hit, so a second button
    // pressed in the same frame keeps its flag until the next one.
    auto take = [this](std::size_t i) {
        if (i >= Btns.size() || !Btns[i] || !Btns[i]->Active) return false;
        Btns[i]->Active = false;
        return true;
    };
    if (take(0)) {
        MakeCloseCurrentWindow();
    } else if (take(1)) {
        MakeCloseCurrentWindow();
        OpenOfferWall();
    } else if (take(2)) {
        // The press is already used up by take, so without a connection it is dropped and the
        // window stays open.
        if (IsInternetAvailable()) MakeCloseCurrentWindow();
    }
}

void FreBtn::MakeCloseCurrentWindow() {
    if (!popUps) popUps = engine::GameObject::Find(SceneNames::PopupControl);
    if (popUps) popUps->SendMessage("CloseCurrentPopUp");
}

// ---------------------------------------------------------------- free souls
bool FreeSoulsBtn::IsInternetAvailable() const {
    return engine::Network::Reachable();
}

void FreeSoulsBtn::Update() {
    engine::Vector3 p = transform()->localPosition();
    const float x = IsInternetAvailable() ? OnlineX : OfflineX;
    if (p.x != x) {
        p.x = x;
        transform()->SetLocalPosition(p);
    }
}
