/*
 * The first Fit records each element's position in the camera's frame and its scale; every Fit
 * then computes from those records and not from the current positions, so repeated fits do not add
 * up. Start looks up the menu, subscribes to the safe area and fits once, and SafeAreaChanged
 * brings the later fits. The short Fit supplies the rectangle and screen size, the long one does
 * the work through Place.
 */
#include "game/screens/Menu_ScaleSc.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/menu/Menu_MainSc.h"
#include "game/screens/SafeArea.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Menu_ScaleSc);

void Menu_ScaleSc::Describe(engine::TypeBuilder& t) {
    t.Field("menuCamera", &Menu_ScaleSc::menuCamera);
    t.Field("safeArea", &Menu_ScaleSc::safeArea);
    t.Field("AnchorElements", &Menu_ScaleSc::AnchorElements);
    t.Field("AnchorElements2", &Menu_ScaleSc::AnchorElements2);
    t.Field("AnchorElements3", &Menu_ScaleSc::AnchorElements3);
    t.Field("CharBtns", &Menu_ScaleSc::CharBtns);
}

void Menu_ScaleSc::Awake() {
    if (!menuCamera) menuCamera = GetComponent<engine::Camera>();
    if (!safeArea) safeArea = GetComponent<SafeArea>();
}

void Menu_ScaleSc::OnEnable() {
    // Before the first fit the panel shows its laid-out scale; after it, the remembered one stays.
    if (!remembered_ && !AnchorElements3.empty() && AnchorElements3[0])
        startSliderScale = AnchorElements3[0]->localScale().x;
}

void Menu_ScaleSc::Start() {
    // Looked up before the first fit, because Place can shift the menu's rest positions only once
    // menu_ is set.
    menu_ = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    if (safeArea) safeArea->SafeAreaChanged.push_back([this](const engine::Rect&) { Fit(); });
    Fit();
}

void Menu_ScaleSc::Fit() {
    const engine::Rect r = safeArea ? safeArea->GetSafeArea() : engine::Screen::safeArea();
    Fit(r, engine::Screen::width(), engine::Screen::height());
}

// The result's z is the depth along the view, which Fit relies on. The camera's own scale takes no
// part, and FromCamera is the exact inverse.
engine::Vector3 Menu_ScaleSc::ToCamera(const engine::Vector3& world) const {
    return engine::Quaternion::Inverse(menuCamera->rotation()) * (world - menuCamera->position());
}

engine::Vector3 Menu_ScaleSc::FromCamera(const engine::Vector3& local) const {
    return menuCamera->position() + menuCamera->rotation() * local;
}

// Null entries are left out, so indexes can differ from the list's: centre_[0] is the first entry
// that is set.
void Menu_ScaleSc::Remember(const std::vector<engine::Transform*>& list, std::vector<Rest>& out) {
    for (engine::Transform* t : list)
        if (t) out.push_back({t, ToCamera(t->position()), t->localScale()});
}

void Menu_ScaleSc::Place(const Rest& r, const engine::Vector3& local, float scale) {
    const engine::Vector3 before = r.t->position();
    r.t->SetPosition(FromCamera(local));
    r.t->SetLocalScale(r.scale * scale);
    // The menu slides its groups in from their rest places: those move with the fit.
    if (!menu_ || !menu_->MenuElRootPos) return;
    auto& rest = *menu_->MenuElRootPos;
    // Only the change is added: an element moved from x 1.0 to 0.8 shifts its rest entry by -0.2.
    for (std::size_t i = 0; i < menu_->MenuRootEl.size() && i < rest.size(); ++i)
        if (menu_->MenuRootEl[i] == r.t) rest[i] = rest[i] + (r.t->position() - before);
}

void Menu_ScaleSc::Fit(const engine::Rect& r, int screenW, int screenH) {
    if (!menuCamera || screenW <= 0 || screenH <= 0 || r.width <= 0 || r.height <= 0) return;
    if (!remembered_) {
        Remember(AnchorElements, bottom_);
        Remember(AnchorElements2, top_);
        Remember(AnchorElements3, centre_);
        Remember(CharBtns, arrows_);
        if (!centre_.empty()) startSliderScale = centre_[0].scale.x;
        remembered_ = true;
    }
    menuCamera->rect = {r.x / screenW, r.y / screenH, r.width / screenW, r.height / screenH};
    menuCamera->SetTargetSize(screenW, screenH);

    const float aspect = r.width / r.height;
    // A 1080 x 2400 rectangle has aspect 0.45, so the scale is 0.45 / 0.5625 = 0.8.
    scale_ = std::min(1.0f, aspect / LayoutAspect);
    const float tanHalf = std::tan(menuCamera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float s = scale_;
    // Half extents of the view, and of the layout's own view, at depth z.
    auto halfH = [&](float z) { return z * tanHalf; };
    auto halfW = [&](float z) { return z * tanHalf * aspect; };
    auto layoutW = [&](float z) { return z * tanHalf * LayoutAspect; };

    for (const Rest& e : bottom_) {
        const float z = e.local.z;
        // The gap to the edge shrinks with the element: with halfH 2, y -1.5 and s 0.8, the gap of
        // 0.5 becomes 0.4 and y becomes -1.6.
        Place(e, {e.local.x * s, -halfH(z) + (e.local.y + halfH(z)) * s, z}, s);
    }
    for (const Rest& e : top_) {
        const float z = e.local.z;
        Place(e, {e.local.x * s, halfH(z) - (halfH(z) - e.local.y) * s, z}, s);
    }
    for (const Rest& e : arrows_) {
        const float z = e.local.z;
        // The gap is taken from the layout's edge and applied at the real one: layoutW 1.125, x -1
        // and s 1 give 0.125, so with halfW 1.5 the arrow goes to -1.375. copysign keeps it on its
        // own side.
        const float inset = (layoutW(z) - std::fabs(e.local.x)) * s;
        Place(e, {std::copysign(halfW(z) - inset, e.local.x), e.local.y * s, z}, s);
    }
    for (std::size_t i = 0; i < centre_.size(); ++i) {
        const Rest& e = centre_[i];
        Place(e, {e.local.x * s, e.local.y * s, e.local.z}, s);
    }
    // The sub-menu panel: narrower on screens taller than 16:9.
    sliderX_ = 1;
    // Measured on the whole screen, not the safe rectangle: 1080 x 2400 gives a factor of 0.8.
    const float tall = static_cast<float>(screenH) / static_cast<float>(screenW);
    if (tall > 16.0f / 9.0f) sliderX_ = (16.0f / 9.0f) / tall;
    if (!centre_.empty()) {
        engine::Vector3 sc = centre_[0].t->localScale();
        // Runs after Place and replaces the x it wrote, so x follows this factor alone while y and
        // z keep the even shrink.
        sc.x = startSliderScale * sliderX_;
        centre_[0].t->SetLocalScale(sc);
    }
}
