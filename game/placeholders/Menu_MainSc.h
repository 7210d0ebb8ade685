#pragma once
// Placeholder: the main menu. Builds and hides nothing; it remembers how it was last asked to build
// itself. The main menu replaces it.
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"

class Menu_MainSc : public engine::Behaviour {
  public:
    int lastSouls = 0;
    int lastGems = 0;
    // The currency texts: [0] souls, [1] gems.
    std::vector<engine::TextMesh*> SoulDisplayElements;

    engine::Routine IniMainMenuScene(bool AfterRun) {
        ++menuBuilds;
        lastAfterRun = AfterRun;
        co_return;
    }
    engine::Routine DeactivateMainMenu() { co_return; }

    int menuBuilds = 0;
    bool lastAfterRun = false;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("SoulDisplayElements", &Menu_MainSc::SoulDisplayElements);
    }
};
