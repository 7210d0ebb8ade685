#pragma once
// Placeholder: the character reader. Its roster comes from the scene (names only); LoadCharacter
// picks the active one without loading any model. The character roster replaces it.
// Replaced by: Core_CharacteReaderSc
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/placeholders/Character.h"

class Core_CharacteReaderSc : public engine::Behaviour {
  public:
    // Starts before the scene control, which loads the last character.
    static constexpr int ExecutionOrder = -100;

    std::vector<Character> CharacterData;
    int ActiveChar = 0;

    void LoadCharacter(int CharNo);

    std::vector<std::string> Names;      // the roster's names, set in the scene
    std::vector<BoostPower> BoostPowers; // each one's own power (by number), set in the scene
    void Awake() override;
    static void Describe(engine::TypeBuilder& t) {
        t.Field("Names", &Core_CharacteReaderSc::Names);
        t.Field("BoostPowers", &Core_CharacteReaderSc::BoostPowers);
    }
};
