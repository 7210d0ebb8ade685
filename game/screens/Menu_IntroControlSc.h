#pragma once
// The illustrated intro of the first launch, on "IntroSystem": four or more pictures slide and
// fade in turn (`IntroAnim`) with a caption under them, in front of the menu camera, while the
// menu buttons are blocked; then the black backdrop fades and the intro removes itself and
// stores "IntroSuperDone". The skip button leaves one more second of it. The scene control
// starts it on a save that never started it ("InroDone" 0) and removes it otherwise.
#include <vector>

#include "engine/curve/AnimationCurve.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class MeshRenderer;
class Transform;
} // namespace engine
class FrameAnimation;
class Menu_BtnPopSc;

class Menu_IntroControlSc : public engine::Behaviour {
  public:
    engine::GameObject* Root = nullptr;
    engine::Camera* Cam = nullptr; // the menu camera when not set
    std::vector<FrameAnimation*> IntroAnim;
    engine::Transform* TextDisp = nullptr; // the caption, with a text mesh
    engine::AnimationCurve TextAnimPosX;
    engine::AnimationCurve TextAnimBlend;
    bool skip = false;
    // The skip button; it hides once pressed.
    Menu_BtnPopSc* skipBtn = nullptr;
    engine::MeshRenderer* BackPlate = nullptr; // the child "BackPlate" of Root
    // Where the pictures' area ends at the top and at the left: the root grows until one of
    // them reaches the screen's edge.
    std::vector<engine::Transform*> scaleAnchors;
    // How far ahead of the camera the intro stands (in front of the menu, behind pop-ups).
    float Distance = 0.45f;

    void Awake() override;
    void Update() override;
    engine::Routine StartIntro();
    void SkipIntro() { skip = true; }
    void Clean();

    bool Playing() const { return playing_; }
    float introTime() const { return t_; }
    float TotalTime() const;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FitRoot();
    void Place();
    bool playing_ = false;
    float t_ = 0;
};
