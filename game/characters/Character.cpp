/*
 * Reads roster entries from JSON, writes them back, and repairs entries whose values cannot be
 * used. Load copies just the keys that are present, so an absent one keeps the default from the
 * struct; a missing price thus stays -1, which is how SanitizeRoster recognizes it later. Bought
 * and ForSale are neither read nor written here, since they are worked out at run time.
 */
#include "game/characters/Character.h"

#include <cmath>
#include <limits>
#include <set>

namespace {

template <class F> void LoadKey(const engine::Json& j, const char* key, F& v, engine::FieldReader& r) {
    if (j.contains(key)) engine::FieldTraits<F>::Load(j[key], v, r);
}

// Must list the same keys as Load and Dump: a key that Load reads but this table lacks would be
// reported as unknown in each entry that uses it.
constexpr const char* kKeys[] = {"Name",       "IOSName",    "AvatarTexture", "MainMesh", "MorfMesh",
                                 "BoostPower", "BoostSlots", "SoundGroup",    "FxColor",  "FxScale",
                                 "Price",      "PriceType",  "Free"};

bool KnownKey(const std::string& key) {
    for (const char* k : kKeys)
        if (key == k) return true;
    return false;
}

std::string Label(const Character& c, std::size_t i) {
    return "CharacterManifest entry " + std::to_string(i) + " '" + c.Name + "': ";
}

} // namespace

std::vector<std::string> SanitizeRoster(std::vector<Character>& roster) {
    std::vector<std::string> repairs;
    std::set<std::string> names;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        Character& c = roster[i];
        // Taken before any repair, so the log lines show the name as content gave it, even after
        // the entry is renamed below.
        const std::string label = Label(c, i);
        // The first holder keeps its name, as insert fails just for the later ones: a second
        // "Wolf" at index 3 becomes "Entry 3 Wolf".
        if (c.Name.empty() || !names.insert(c.Name).second) {
            repairs.push_back(label + (c.Name.empty() ? "no name" : "name used before") + "; not for sale");
            c.ForSale = false;
            // A unique name that no saved key can hold (a space is never in a roster name).
            c.Name = "Entry " + std::to_string(i) + (c.Name.empty() ? "" : " " + c.Name);
            names.insert(c.Name);
        }
        const int kind = static_cast<int>(c.PriceType);
        const bool knownKind = kind >= 0 && kind <= static_cast<int>(CharacterPriceType::Promo);
        const bool paid = knownKind && c.PriceType != CharacterPriceType::Promo;
        // A price is demanded for Souls and Gems alone; free and Promo entries pass with any
        // price. A Souls entry with price -1 is taken off sale.
        if (!c.Free && (!knownKind || (paid && c.Price <= 0))) {
            repairs.push_back(label + (knownKind ? "price missing or not positive" : "unknown price type") +
                              "; not for sale");
            c.ForSale = false;
        }
        // Also reached by entries rejected for their name. A free entry keeps its price, because
        // it is owned without buying.
        if (!c.ForSale && !c.Free) {
            c.Price = std::numeric_limits<int>::max();
            if (!knownKind) c.PriceType = CharacterPriceType::Gems;
        }
        const int power = static_cast<int>(c.BoostPower);
        // SpeedDrop is the upper limit, so a power added to the enum after it would be turned into
        // None until this check is moved on.
        if (power < 0 || power > static_cast<int>(BoostPower::SpeedDrop)) {
            repairs.push_back(label + "unknown boost power " + std::to_string(power));
            c.BoostPower = BoostPower::None;
        }
        if (c.BoostSlots < 0 || c.BoostSlots > 3) {
            repairs.push_back(label + "boost slots " + std::to_string(c.BoostSlots) + " outside 0..3");
            c.BoostSlots = c.BoostSlots < 0 ? 0 : 3;
        }
        // The finite test is needed for NaN, for which the comparison with 0 is false.
        if (!std::isfinite(c.FxScale) || c.FxScale <= 0) {
            repairs.push_back(label + "effect scale not a positive number");
            c.FxScale = 1;
        }
    }
    return repairs;
}

namespace engine {

void FieldTraits<Character>::Load(const Json& j, Character& v, FieldReader& r) {
    // Returning here leaves the entry at its defaults; it then has no name, and SanitizeRoster
    // takes it off sale.
    if (!j.is_object()) {
        r.Error("a roster entry is an object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!KnownKey(it.key())) r.Error("roster entry: unknown key '" + it.key() + "'");
    LoadKey(j, "Name", v.Name, r);
    LoadKey(j, "IOSName", v.IOSName, r);
    LoadKey(j, "AvatarTexture", v.AvatarTexture, r);
    LoadKey(j, "MainMesh", v.MainMesh, r);
    LoadKey(j, "MorfMesh", v.MorfMesh, r);
    LoadKey(j, "BoostPower", v.BoostPower, r);
    LoadKey(j, "BoostSlots", v.BoostSlots, r);
    LoadKey(j, "SoundGroup", v.SoundGroup, r);
    LoadKey(j, "FxColor", v.FxColor, r);
    LoadKey(j, "FxScale", v.FxScale, r);
    LoadKey(j, "Price", v.Price, r);
    LoadKey(j, "PriceType", v.PriceType, r);
    LoadKey(j, "Free", v.Free, r);
}

Json FieldTraits<Character>::Dump(const Character& v, FieldWriter& w) {
    Json j = Json::object();
    j["Name"] = v.Name;
    j["IOSName"] = v.IOSName;
    j["AvatarTexture"] = v.AvatarTexture;
    j["MainMesh"] = v.MainMesh;
    j["MorfMesh"] = v.MorfMesh;
    j["BoostPower"] = static_cast<int>(v.BoostPower);
    j["BoostSlots"] = v.BoostSlots;
    j["SoundGroup"] = v.SoundGroup;
    j["FxColor"] = FieldTraits<Color>::Dump(v.FxColor, w);
    j["FxScale"] = v.FxScale;
    j["Price"] = v.Price;
    j["PriceType"] = static_cast<int>(v.PriceType);
    j["Free"] = v.Free;
    return j;
}

} // namespace engine
