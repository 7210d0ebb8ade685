/*
 * Turns race results, cross-promotion taps and a one-time install mark into lines of the engine
 * log. Both tap senders go through TapCrossPromo and differ only in the tag they pass. Everything
 * is static, so one attribute map and one install flag serve all callers, and the race and tap
 * lines are built from the arguments, not from the map.
 */
#include "game/services/analytics/AnaliticsProxy.h"

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/utils/SavedKeys.h"

namespace {
const char* YesNo(bool b) {
    return b ? "Y" : "N";
}
} // namespace

void AnaliticsProxy::SendRaceEnd(const std::string& character, int souls, int gems, int totalSouls,
                                 int totalGems) {
    attributes = {{"character", character},
                  {"souls", std::to_string(souls)},
                  {"gems", std::to_string(gems)},
                  {"totalSouls", std::to_string(totalSouls)},
                  {"totalGems", std::to_string(totalGems)}};
    // Character Ann with 12 souls and 3 gems, totals 140 and 9, gives "SendRaceEnd: ch=Ann s=12
    // g=3 ts=140 tg=9".
    engine::Log::Info("SendRaceEnd: ch=" + character + " s=" + std::to_string(souls) +
                      " g=" + std::to_string(gems) + " ts=" + std::to_string(totalSouls) +
                      " tg=" + std::to_string(totalGems));
    attributes.clear();
}

void AnaliticsProxy::TapCrossPromo(const char* tag, const std::string& name, bool isPressed, bool isReward) {
    attributes = {{"promoName", name}, {"isPressed", YesNo(isPressed)}, {"isReward", YesNo(isReward)}};
    engine::Log::Info(std::string("ANALYTIC: tag=") + tag + " name=" + name +
                      " ispressed=" + YesNo(isPressed) + " isReward=" + YesNo(isReward));
    attributes.clear();
}

void AnaliticsProxy::SendTapCrossPromoOnStart(const std::string& name, bool isPressed, bool isReward) {
    TapCrossPromo(CrossPromoStartTag, name, isPressed, isReward);
}

void AnaliticsProxy::SendTapCrossPromoOnGame(const std::string& name, bool isPressed, bool isReward) {
    TapCrossPromo(CrossPromoGameTag, name, isPressed, isReward);
}

void AnaliticsProxy::SendCrossPromoInstall() {
    if (installSent) return;
    // Set before the preference is read, so later calls return without touching the preferences.
    // The saved 1 still holds the line back after Reset has cleared this flag.
    installSent = true;
    if (SavedKeys::Read(SavedKeys::KqoisInstalled) != 0) return;
    SavedKeys::Write(SavedKeys::KqoisInstalled, 1);
    engine::Log::Info("kqoisInstalled");
}

void AnaliticsProxy::SendExceptionMessage(const std::string& stackTrace) {
    attributes = {{"stackTrace", stackTrace}};
    attributes.clear();
}

void AnaliticsProxy::Reset() {
    attributes.clear();
    installSent = false;
}
