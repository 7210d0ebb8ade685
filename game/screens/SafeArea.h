#pragma once
// The part of the screen the menu may use: the platform's safe area (free of notches and rounded
// corners), taken whole along x unless `ConformX` and along y unless `ConformY`. When it starts
// and every frame, a change of the rectangle (a turned device, a resized window) is remembered in
// `LastSafeArea` and announced to the `SafeAreaChanged` listeners.
#include <functional>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Behaviour.h"

class SafeArea : public engine::Behaviour {
  public:
    // Runs before the menu fitting that listens to it.
    static constexpr int ExecutionOrder = -20;

    bool ConformX = true;
    bool ConformY = true;
    engine::Rect LastSafeArea{0, 0, 0, 0};
    std::vector<std::function<void(const engine::Rect&)>> SafeAreaChanged;

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    // The rectangle used for fitting, in pixels.
    engine::Rect GetSafeArea() const;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("ConformX", &SafeArea::ConformX);
        t.Field("ConformY", &SafeArea::ConformY);
    }

  private:
    void Refresh();
};
