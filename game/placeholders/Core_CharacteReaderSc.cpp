/*
 * Builds the roster from the scene's parallel lists and keeps the active index in range.
 */
#include "game/placeholders/Core_CharacteReaderSc.h"

REGISTER_COMPONENT(Core_CharacteReaderSc);

void Core_CharacteReaderSc::Awake() {
    CharacterData.clear();
    // A name without a matching power gets None.
    for (std::size_t i = 0; i < Names.size(); ++i)
        CharacterData.push_back({Names[i], i < BoostPowers.size() ? BoostPowers[i] : BoostPower::None});
}

void Core_CharacteReaderSc::LoadCharacter(int CharNo) {
    const int last = static_cast<int>(CharacterData.size()) - 1;
    // With three entries, 7 becomes 2 and -1 becomes 0; an empty roster gives 0.
    ActiveChar = CharNo < 0 ? 0 : (CharNo > last ? (last < 0 ? 0 : last) : CharNo);
}
