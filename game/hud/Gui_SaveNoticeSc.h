#pragma once
// The window's notice that progress could not be saved ("SaveNotice"): the first failed save of the
// session shows its `Display` (a text over everything, with its own camera) for `ShowSeconds` of
// real time, then never again in that session. The failures themselves are logged and counted by the
// store; the old save file stays as it was.
//
// The object waits inactive in the scene; only the windowed program arms it (ArmForWindow), so a
// headless run neither shows nor does anything different. The notice takes no input and touches no
// game state.
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
struct AppOptions;
} // namespace engine

class Gui_SaveNoticeSc : public engine::Behaviour {
  public:
    engine::GameObject* Display = nullptr; // hidden until the first failed save
    float ShowSeconds = 4.0f;              // real seconds on screen

    void Awake() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

    bool shown() const { return shown_; }
    bool showing() const { return showing_; }

    // Activates the scene's notice when the program has a window; headless runs leave it asleep.
    static void ArmForWindow(engine::Scene& scene, const engine::AppOptions& options);

  private:
    bool shown_ = false; // once per session
    bool showing_ = false;
    float left_ = 0;
};
