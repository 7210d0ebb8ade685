#pragma once
// One roster entry, as the roster template "CharacterManifest" lists it. Everything but `Bought`
// comes from content; `Bought` is worked out when the roster loads and set when the entry is bought.
#include <string>
#include <vector>

#include "engine/data/Field.h"
#include "engine/math/Color.h"
#include "game/collectibles/BoostPower.h"

enum class CharacterPriceType : int { Souls = 0, Gems = 1, Promo = 2 };

struct Character {
    std::string Name;          // ownership key "Char_" + Name, analytics and challenge name
    std::string IOSName;       // a second ownership key "Char_" + IOSName
    std::string AvatarTexture; // picture under "Characters/Avatars/"
    std::string MainMesh;      // model under "Characters/"
    std::string MorfMesh;      // beast-form model under "Characters/"; empty: no form
    ::BoostPower BoostPower = ::BoostPower::None;
    int BoostSlots = 1;
    int SoundGroup = 0;
    engine::Color FxColor{1, 1, 1, 1};
    float FxScale = 1;
    // A price that content leaves out reads as -1, which `SanitizeRoster` never lets through.
    int Price = -1;
    CharacterPriceType PriceType = CharacterPriceType::Souls;
    bool Free = false;
    bool Bought = false;

    // False for an entry whose data was damaged: it cannot be bought (owning it still counts).
    bool ForSale = true;
};

// Puts every damaged value of a roster read from content right, so that the entries are safe to
// show, load and sell. Returns one line per repair, for the log:
// - a price that is missing, not positive, or of an unknown kind on an entry that is not free:
//   the entry is not for sale and its price becomes the largest number (never affordable);
// - an empty or repeated name (a repeat would share its first holder's ownership key): not for
//   sale, and the name is made unique so no key is shared;
// - an unknown boost power becomes None; boost slots are kept in 0..3; a scale that is not a
//   positive finite number becomes 1.
std::vector<std::string> SanitizeRoster(std::vector<Character>& roster);

namespace engine {
// In data: {"Name": "Wolf", "MainMesh": "Wolf", "BoostPower": 4, "FxColor": [r, g, b, a], ...}.
template <> struct FieldTraits<Character> {
    static void Load(const Json& j, Character& v, FieldReader& r);
    static Json Dump(const Character& v, FieldWriter& w);
};
} // namespace engine
