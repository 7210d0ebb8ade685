/*
 * Draws the value of each condition that carries one and puts the matching name into its message.
 * MakeRandomValue stores a number in value; GetMessage turns that number into an index into the
 * class's static valueToStr table and formats the localized name. For characters and beast forms
 * the table's length also bounds the draw, so replacing a table changes later draws as well as
 * texts.
 */
#include "game/challenge/SubTaskKinds.h"

#include "engine/math/Random.h"
#include "game/challenge/ChallengeText.h"

#include <algorithm>

namespace {
const std::vector<std::string> SideNames = {"Left", "Center", "Right"};
const std::vector<std::string> LandNames = {"Wooden", "Mountain", "Lava", "Snow"};
const std::vector<std::string> CharacterNames = {"Human",    "olther1H", "olther2H", "olther3H", "olther4H",
                                                 "olther5H", "olther6H", "olther7H", "olther8H", "Panda"};
const std::vector<std::string> AnimalNames = {"wolf",    "olther1", "olther2", "olther3", "olther4",
                                              "olther5", "olther6", "olther7", "olther8", "olther9"};
} // namespace

// These copies must stay below the constants: globals of one file are initialized from top to
// bottom, so placed higher they would copy vectors not yet constructed.
std::vector<std::string> SubTaskWhileSide::valueToStr = SideNames;
std::vector<std::string> SubTaskLand::valueToStr = LandNames;
std::vector<std::string> SubTaskCharacter::valueToStr = CharacterNames;
std::vector<std::string> SubTaskAnimal::valueToStr = AnimalNames;

void ResetSubTaskNames() {
    SubTaskWhileSide::valueToStr = SideNames;
    SubTaskLand::valueToStr = LandNames;
    SubTaskCharacter::valueToStr = CharacterNames;
    SubTaskAnimal::valueToStr = AnimalNames;
}

namespace {

// The localized name at `index`, clamped to the table.
std::string NameAt(const std::vector<std::string>& table, int index) {
    // For an empty table std::clamp would get an upper bound of -1 below its lower bound 0, which
    // is undefined.
    if (table.empty()) return std::string();
    index = std::clamp(index, 0, static_cast<int>(table.size()) - 1);
    return ChallengeText::Localize(table[index]);
}

// The two heavy beasts are too slow for a character goal; the roster entry before them is asked instead.
// A step back from entry 0 would leave no character at all, so entry 0 stays.
int StepBackFromHeavy(const std::vector<std::string>& table, int value) {
    if (value <= 0 || value >= static_cast<int>(table.size())) return value;
    const std::string& name = table[value];
    if (name == "HeavyPanda" || name == "ThunderRhino") return value - 1;
    return value;
}

// The roster entry that unlocks with the difficulty: one more every 5 levels from level 15.
int UnlockedEntry(int n, int level) {
    // Level 15 gives entry 1; level 22 gives k = 7 / 5 = 1, so entry 2.
    int k = (level - 15) / 5;
    return k < n ? k + 1 : n;
}

} // namespace

void SubTaskWhileSide::MakeRandomValue(int) {
    value = engine::Random::Range(-1.0f, 1.0f) >= 0 ? 1 : -1;
}

std::string SubTaskWhileSide::GetMessage() const {
    return ChallengeText::Format(message, NameAt(valueToStr, value + 1));
}

void SubTaskLand::MakeRandomValue(int) {
    // The upper bound is exclusive: the result is 2 or 3.
    value = engine::Random::Range(2, 4);
}

std::string SubTaskLand::GetMessage() const {
    return ChallengeText::Format(message, NameAt(valueToStr, value - 1));
}

void SubTaskCharacter::MakeRandomValue(int level) {
    const int n = static_cast<int>(valueToStr.size());
    int j = UnlockedEntry(n, level);
    // With 10 names, level 50 gives j = 8, taken as it is; from level 55 on j is at least 9 and
    // the entry is drawn from 0 to 8. Low levels are raised to 1: level 5 gives j = -1.
    if (j < n - 1)
        value = std::max(j, 1);
    else
        value = engine::Random::Range(0, n - 1);
    value = StepBackFromHeavy(valueToStr, value);
}

std::string SubTaskCharacter::GetMessage() const {
    return ChallengeText::Format(message, NameAt(valueToStr, value));
}

void SubTaskAnimal::MakeRandomValue(int level) {
    const int n = static_cast<int>(valueToStr.size());
    if (level < 15) {
        value = 0;
    } else {
        int j = UnlockedEntry(n, level);
        value = j >= n - 1 ? engine::Random::Range(0, n - 1) : j;
    }
    value = StepBackFromHeavy(valueToStr, value);
}

std::string SubTaskAnimal::GetMessage() const {
    return ChallengeText::Format(message, NameAt(valueToStr, value));
}
