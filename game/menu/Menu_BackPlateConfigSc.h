#pragma once
// Builds the menu's back plates in front of the menu camera: two slides at the top and bottom
// edges and one plate across the screen, under a holder that DestroyMenuBackPlate removes again.
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class Menu_BackPlateConfigSc : public engine::Behaviour {
  public:
    std::vector<engine::Transform*> BackPlateSlide;
    engine::Camera* GuiCam = nullptr;
    float BackSlideScale = 1;
    float BackSlideMoveUp = 0;
    float BackSlideMoveDown = 0;
    engine::Transform* BackPlate = nullptr;
    float BackPlateScale = 1;
    engine::Transform* MenuTrans = nullptr;

    void IniMenuBackPlate();
    void DestroyMenuBackPlate();

    static void Describe(engine::TypeBuilder& t);
};
