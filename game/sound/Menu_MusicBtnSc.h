#pragma once
// A menu toggle for music (thisMusic) or sound effects: a press flips the switch; rend[0] shows
// while it is on, rend[1] while it is off.
#include <vector>

#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

class Menu_BtnSc;

class Menu_MusicBtnSc : public engine::Behaviour {
  public:
    Menu_BtnSc* myBtn = nullptr; // on the same object when not set
    bool thisMusic = false;
    std::vector<engine::MeshRenderer*> rend;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("myBtn", &Menu_MusicBtnSc::myBtn);
        t.Field("thisMusic", &Menu_MusicBtnSc::thisMusic);
        t.Field("rend", &Menu_MusicBtnSc::rend);
    }
};
