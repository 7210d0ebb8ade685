/*
 * Maps the analytics enumerations to the text that is sent, using one table per enumeration
 * indexed by the enumerator's value. At does the bounds check for all of them, so a table must
 * keep the enumeration's order and fill its gaps with nullptr.
 */
#include "game/services/analytics/AnalyticsEvents.h"

namespace {
// N is deduced from the table, so a longer table needs no change here. With the 11 event names,
// index 10 gives "GemsOperation", while 11, -1 and the empty slot 5 give "".
template <std::size_t N> const char* At(const char* const (&names)[N], int index) {
    return index >= 0 && index < static_cast<int>(N) && names[index] ? names[index] : "";
}
} // namespace

const char* NameOf(AnaliticEventID id) {
    static const char* const names[] = {
        "Death",           "SessionStart", "SessionEnd",         "RewardedVideo",
        "UnlockCharacter", nullptr,        "GameServiceConnect", "OpenLeaderboards",
        "ShareScreenShot", "UseBooster",   "GemsOperation"};
    return At(names, static_cast<int>(id));
}

const char* NameOf(AnaliticEventParamID id) {
    static const char* const names[] = {"ImpactType", "ObstacleType", "MutantCharges", "Gems",
                                        "Score",      "Distance",     "Souls",         "Placement",
                                        "Name",       "Value",        "Type",          "State"};
    return At(names, static_cast<int>(id));
}

const char* NameOf(GemsOperationType type) {
    static const char* const names[] = {"Recieve", "Spend"};
    return At(names, static_cast<int>(type));
}

const char* NameOf(GemsPlacement placement) {
    // The places start at 1, so slot 0 is a filler that keeps "Resurection" at index 1.
    static const char* const names[] = {nullptr,  "Resurection", "BuyCharacter", "BuyBoost", "FBLink",
                                        "Pickup", "QuestReward", "LevelReward",  "Skip"};
    return At(names, static_cast<int>(placement));
}
