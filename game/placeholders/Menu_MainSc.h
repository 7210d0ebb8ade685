#pragma once
// Placeholder: the main menu. Builds and hides nothing; it remembers how it was last asked to build
// itself, and reloads the stored totals as the real menu does whenever it opens (a level reward
// writes gems straight to the store; without the reload the next save would put the old total back).
// The main menu replaces it.
// Replaced by: Menu_MainSc
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"

class Menu_MainSc : public engine::Behaviour {
  public:
    int lastSouls = 0;
    float SipeStatus = 0; // the swipe's offset, which the body follows in the menu
    int lastGems = 0;
    // The currency texts: [0] souls, [1] gems.
    std::vector<engine::TextMesh*> SoulDisplayElements;

    engine::Routine IniMainMenuScene(bool AfterRun);
    engine::Routine DeactivateMainMenu() { co_return; }
    // Removes the menu scenery (none here); a death asks for it.
    void CleanMenu() { ++menuCleans; }
    // The run's boost slots: slot 0 is the active character's own power; a bought slot holding the
    // same power is cleared. Prices, icons and locks belong to the menu.
    void UpdateBoostBuild();
    // Interstitial pacing after `t1` (and `t2`) seconds; here only counted.
    void CallCommercial(float, float) { ++commercialCalls; }

    int menuBuilds = 0;
    int menuCleans = 0;
    int commercialCalls = 0;
    bool lastAfterRun = false;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("SoulDisplayElements", &Menu_MainSc::SoulDisplayElements);
        t.Method("CleanMenu", &Menu_MainSc::CleanMenu);
    }
};
