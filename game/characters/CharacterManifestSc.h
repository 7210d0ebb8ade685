#pragma once
// The roster as content: the component on the template "CharacterManifest", in roster order.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/characters/Character.h"

class CharacterManifestSc : public engine::Behaviour {
  public:
    std::vector<Character> GameCharacters;

    static void Describe(engine::TypeBuilder& t) {
        t.Field("GameCharacters", &CharacterManifestSc::GameCharacters);
    }
};
