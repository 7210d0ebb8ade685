#pragma once
// A three-dimensional button: a press and release of the primary pointer on this object's collider
// (seen through the picking camera) sets Active for one frame; the owner polls it. The pointer is
// the first touch, or mouse button 0 when no finger is down, as the controls read touches.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class Menu_BtnSc : public engine::Behaviour {
  public:
    // After every component that polls Active (they run at the default order), so a click made in
    // one frame is seen by all of them in the next one, and a flag set from outside before a frame
    // (tests, the soak bot) is read before it is cleared.
    static constexpr int ExecutionOrder = 100;
    // Button objects (with their colliders) sit on the "Ignore Raycast" layer: the game's own casts
    // use the default mask and never see them, and picking casts see only this layer. What a
    // button shows lives on child objects of the layer its camera draws.
    static constexpr int ButtonLayer = 2;
    static constexpr float PickDistance = 100;
    // Squared pointer travel (pixels) after which a press is a drag, not a click (about 71 px).
    static constexpr float MaxMovementSqr = 5000;

    engine::Camera* GuiCam = nullptr;
    engine::Camera* OverrideCam = nullptr;
    engine::Vector2 MouseStart;
    bool MouseMovement = false;
    bool Pressed = false;
    bool Active = false;
    bool ActiveByQuitBtn = false;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder& t);

  protected:
    // Menu buttons take no press while buttons are blocked outside a run.
    virtual bool PressAllowed() const;

  private:
    bool PointerHitsMe(engine::Vector2 pointer) const;
    void Click();
};
