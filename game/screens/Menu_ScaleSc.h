#pragma once
// Fits the three-dimensional menu to the window and its safe area (on "Menu Camera"). The menu is
// laid out for a 9:16 portrait view; on every shape the camera draws into the safe rectangle
// only, and then, at each element's own depth:
// - `AnchorElements` keep their distance to the bottom edge, `AnchorElements2` to the top edge;
// - `CharBtns` (the character arrows) keep their distance to the left and right edges;
// - `AnchorElements3` stay centred; [0] is the sub-menu panel, whose x scale shrinks on screens
//   taller than 16:9 (to (16/9) / (height / width) of `startSliderScale`);
// - on a view narrower than 9:16 everything also shrinks evenly until the layout's width fits.
// Wider views keep the layout's size: the rows stay centred and the arrows move out to the edges.
// It fits when it starts and again whenever the safe area changes; the menu's slide-in positions
// follow.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine
class SafeArea;
class Menu_MainSc;

class Menu_ScaleSc : public engine::Behaviour {
  public:
    static constexpr float LayoutAspect = 9.0f / 16.0f; // width / height the layout is made for

    engine::Camera* menuCamera = nullptr;
    SafeArea* safeArea = nullptr;
    std::vector<engine::Transform*> AnchorElements;  // bottom-anchored
    std::vector<engine::Transform*> AnchorElements2; // top-anchored
    std::vector<engine::Transform*> AnchorElements3; // centred; [0] the sub-menu panel
    std::vector<engine::Transform*> CharBtns;        // left, right
    float startSliderScale = 1;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // Fits to the safe rectangle `r` (pixels) of a `screenW` x `screenH` screen.
    void Fit(const engine::Rect& r, int screenW, int screenH);
    void Fit();
    // The even shrink of the last fit (1 unless the view is narrower than 9:16).
    float LayoutScale() const { return scale_; }
    float SliderScaleX() const { return sliderX_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    struct Rest {
        engine::Transform* t;
        engine::Vector3 local; // in the camera's frame, as laid out
        engine::Vector3 scale;
    };
    void Remember(const std::vector<engine::Transform*>& list, std::vector<Rest>& out);
    engine::Vector3 ToCamera(const engine::Vector3& world) const;
    engine::Vector3 FromCamera(const engine::Vector3& local) const;
    void Place(const Rest& r, const engine::Vector3& local, float scale);

    std::vector<Rest> bottom_, top_, centre_, arrows_;
    bool remembered_ = false;
    float scale_ = 1;
    float sliderX_ = 1;
    Menu_MainSc* menu_ = nullptr;
};
