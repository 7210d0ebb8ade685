#pragma once
// Placeholder for the runner controller: the speed, boost, death and resurrection halves (the real
// ones, in game/core/) plus the corner fields the generator writes. The runner's movement half
// replaces this file with the full component, deriving from Core_CharacterDeath the same way.
#include "engine/math/Vector3.h"
#include "game/core/Core_CharacterDeath.h"

class Core_CharacterControllerSc : public Core_CharacterDeath {
  public:
    bool NextCorner = false;
    engine::Vector3 NextCornerPos;
    int NextCornerType = 0; // 1 left only, 2 right only, 3 both ways

    void Awake() override { LoadRunnerTuning(); }

    // Run start and end, as the scene control calls them: the movement half starts and stops running.
    engine::Routine ActivateSession() { co_return; }
    void DeactivateSession() {}

    static void Describe(engine::TypeBuilder& t) {
        DescribeBoosts(t);
        DescribeDeath(t);
    }
};
