#pragma once
// Whether cross-promotion may be shown where the player is. No network test runs: the check
// always allows it, and "CountryTest" records that it did.
#include "engine/scene/Behaviour.h"

class CountryTest : public engine::Behaviour {
  public:
    bool isCountryAwailable = false;

    void StartCountryCheck();
    static void Describe(engine::TypeBuilder&) {}
};
