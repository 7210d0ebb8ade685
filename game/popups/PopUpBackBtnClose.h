#pragma once
// Closes the shown pop-up after `timeToShowWindow` seconds, or at once on the back key, and then
// switches its own object off. It sits on a child of the pop-up, so the pop-up itself still fades out.
#include "engine/scene/Behaviour.h"

class PopUpBackBtnClose : public engine::Behaviour {
  public:
    float timeToShowWindow = 3;
    float currentTime = 0;

    void OnEnable() override { currentTime = 0; }
    void Update() override;
    static void Describe(engine::TypeBuilder& t) {
        t.Field("timeToShowWindow", &PopUpBackBtnClose::timeToShowWindow);
    }
};
