#pragma once
// The in-run HUD on "GameGui", seen through the HUD camera "GuiCamera" (on only during a run). Built
// so far: showing and hiding with the run, the anchoring of the HUD groups to the camera's corners
// and the morph button. The score and soul texts, the meter bar, the power and boost icons, the
// objective banner and the distance panel are not built yet.
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {
class Camera;
class Material;
class MeshRenderer;
} // namespace engine

class Core_CharacterControllerSc;
class Menu_BtnSc;
class Menu_GuiRessurectSc;

class Core_GuiControlSc : public engine::Behaviour {
  public:
    // The shader's fade parameter "_Blend", resolved on the first activation.
    static inline int Blend = -1;

    bool Active = false;
    Core_CharacterControllerSc* CC = nullptr;
    Menu_GuiRessurectSc* resG = nullptr;
    engine::Camera* GuiCam = nullptr;
    // The anchored groups; [5] is the distance panel, pushed back to its hidden depth.
    std::vector<engine::Transform*> GuiParts;
    float dm_pos = 0;

    // The objective banner (not built yet; the scene control hides it when a run ends).
    engine::GameObject* od_root = nullptr;
    bool od_animActive = false;
    float od_blendAnim = 0;

    // The morph button "MorphBtn" under "GuiPart_PauseBtn" and its glow "GameGuiGlow" under
    // "GuiPart_BoostFrontPlate".
    float mb_anim = 0;
    Menu_BtnSc* mb_sc = nullptr;
    std::shared_ptr<engine::Material> mb_mat;
    engine::MeshRenderer* mb_ren = nullptr;
    engine::MeshRenderer* mg_ren = nullptr;
    std::shared_ptr<engine::Material> mg_mat;

    void ActivateGameGui();
    void DeactivateGameGui();
    void Update() override;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindMorphButton();
    void AnchorGuiParts();
    void UpdateMorphButton(float dt);
    void ShowMorphButton(bool on);
};
