/*
 * Builds the menu's plates from two templates and places them by viewport corners of the menu
 * camera. All of them hang under one holder, so removing the holder removes the whole set.
 * IniMenuBackPlate can be called again at any time, because it clears the previous set before it
 * builds.
 */
#include "game/menu/Menu_BackPlateConfigSc.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Vector3;

REGISTER_COMPONENT(Menu_BackPlateConfigSc);

void Menu_BackPlateConfigSc::Describe(engine::TypeBuilder& t) {
    t.Field("BackSlideScale", &Menu_BackPlateConfigSc::BackSlideScale);
    t.Field("BackSlideMoveUp", &Menu_BackPlateConfigSc::BackSlideMoveUp);
    t.Field("BackSlideMoveDown", &Menu_BackPlateConfigSc::BackSlideMoveDown);
    t.Field("BackPlateScale", &Menu_BackPlateConfigSc::BackPlateScale);
    t.Method("IniMenuBackPlate", &Menu_BackPlateConfigSc::IniMenuBackPlate);
    t.Method("DestroyMenuBackPlate", &Menu_BackPlateConfigSc::DestroyMenuBackPlate);
}

void Menu_BackPlateConfigSc::IniMenuBackPlate() {
    GuiCam = GameObject::FindComponent<engine::Camera>(SceneNames::MenuCamera);
    // Must run before MenuTrans is overwritten below, or the old holder could no longer be found
    // and its plates would stay.
    DestroyMenuBackPlate();
    GameObject* holder = GameObject::Create("MenuBackPlates");
    MenuTrans = holder->transform();
    MenuTrans->SetParent(transform(), false);
    // A world position: the holder sits at the world origin wherever its parent is.
    MenuTrans->SetPosition(Vector3{0, 0, 0});
    engine::Scene* scene = engine::Scene::Active();
    GameObject* slideTpl = scene ? scene->LoadTemplate("Menu/BackPlate_Slide") : nullptr;
    GameObject* plateTpl = scene ? scene->LoadTemplate("Menu/BackPlate") : nullptr;
    // On this early return the empty holder stays in MenuTrans, and the next build or destroy call
    // removes it.
    if (!slideTpl || !plateTpl || !GuiCam) {
        engine::Log::Error("Menu: the back plate templates or the menu camera are missing");
        return;
    }
    BackPlateSlide.clear();
    for (int i = 0; i < 2; ++i) {
        GameObject* s = engine::Object::Instantiate(slideTpl, MenuTrans);
        s->name = "Menu BackSlide";
        engine::Transform* t = s->transform();
        t->SetLocalPosition(Vector3{0, 0, 1});
        t->SetLocalEulerAngles(Vector3{270, 0, 0});
        // The second slide is also flipped in z: a scale of 2 gives (-2, 2, 2) for the first and
        // (-2, 2, -2) for the second.
        t->SetLocalScale(Vector3{-BackSlideScale, BackSlideScale, i == 0 ? BackSlideScale : -BackSlideScale});
        // Slide 0 goes to the upper left corner of the view and slide 1 to the lower left, one
        // unit from the camera. This replaces the local position set above.
        t->SetPosition(GuiCam->ViewportToWorldPoint(Vector3{0, i == 0 ? 1.0f : 0.0f, 1}));
        // The offset follows the slide's own forward axis, so the rotation has to be set before
        // this line.
        t->SetPosition(t->position() + t->forward() * (i == 0 ? BackSlideMoveUp : BackSlideMoveDown));
        BackPlateSlide.push_back(t);
    }
    GameObject* p = engine::Object::Instantiate(plateTpl, MenuTrans);
    p->name = "BackPlate";
    BackPlate = p->transform();
    BackPlate->SetLocalEulerAngles(Vector3{90, 180, 0});
    BackPlate->SetLocalScale(Vector3{BackPlateScale, BackPlateScale, BackPlateScale});
    // At depth 1.5 the plate lies behind the slides, which are at depth 1.
    BackPlate->SetPosition(GuiCam->ViewportToWorldPoint(Vector3{0, 1, 1.5f}));
}

void Menu_BackPlateConfigSc::DestroyMenuBackPlate() {
    if (MenuTrans) engine::Object::Destroy(MenuTrans->gameObject());
    // These pointers refer to objects under the destroyed holder, so they are dropped together
    // with it.
    MenuTrans = nullptr;
    BackPlate = nullptr;
    BackPlateSlide.clear();
}
