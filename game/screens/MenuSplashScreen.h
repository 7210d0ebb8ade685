#pragma once
// The splash screen that covers the screen while the game starts (the child "MenuSplash" of the
// menu): a picture in front of the menu camera, grown to cover the whole window whatever its
// shape. `Activate` fades it away ("_Blend" from 16 down to 0 over about 1.4 s) and hides it;
// then, on every other launch of a player who was signed in to the game service, it asks
// "InAppControl" to sign in again.
#include <memory>

#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Transform;
} // namespace engine

class MenuSplashScreen : public engine::Behaviour {
  public:
    engine::GameObject* inAppControll = nullptr;
    float anim = 0;
    std::shared_ptr<engine::Material> material;
    engine::Transform* image = nullptr; // the picture, a quad with a renderer
    bool isActivate = false;
    engine::Camera* Cam = nullptr; // the menu camera when not set
    float Distance = 0.2f;         // ahead of the camera, in front of everything but pop-ups

    void Awake() override;
    void Update() override;
    void Activate();

    static void Describe(engine::TypeBuilder& t);

  private:
    void Cover();
    void SetBlend(float v);
};
