#pragma once
// A look at the level screens without the menu around them (a development scene,
// "Gui/Preview_Levels"): at start it opens the level-up screen, or the level panel on one of its tabs.
#include "engine/scene/Behaviour.h"

#include <string>

class Menu_LevelPreviewSc : public engine::Behaviour {
  public:
    std::string Show = "LevelUp"; // "LevelUp", "LevelTab" or "UpgradesTab"
    void Start() override;
    static void Describe(engine::TypeBuilder& t) { t.Field("Show", &Menu_LevelPreviewSc::Show); }
};
