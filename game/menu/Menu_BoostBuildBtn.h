#pragma once
// One of the three boost slot buttons under the start button: a click opens the slot's boost list;
// dragging a filled slot upwards and letting go takes its boost out.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class MeshRenderer;
} // namespace engine
class Core_CharacterControllerSc;
class Menu_MainSc;

class Menu_BoostBuildBtn : public engine::Behaviour {
  public:
    static constexpr float DragStartSqr = 1000; // pixels squared (about 31.6 px)
    static constexpr float RemoveHeight = 0.1f; // world units above the rest position

    engine::Camera* GuiCam = nullptr;
    engine::Vector2 MouseStart;
    bool MouseMovement = false;
    bool Pressed = false;
    bool Active = false;
    engine::Vector3 IniPos; // rest position in the parent's frame
    int BoostLink = 1;
    engine::Transform* MyIcon = nullptr;
    engine::MeshRenderer* cancelIcon = nullptr;
    float cancelIconAnim = 0;
    Core_CharacterControllerSc* BoostPower = nullptr;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Settle();
    bool HitsMe(engine::Vector2 pointer) const;
    bool settled_ = false;
};
