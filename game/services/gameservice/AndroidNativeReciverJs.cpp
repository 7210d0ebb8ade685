/*
 * Passes the game's requests to the game service as messages on its own object and applies what
 * the service reports back. No request returns a result to its caller: the sign-in state arrives
 * as a message of its own and is kept in a flag, and gift amounts arrive as messages that end in
 * Pay or Receive. Those two change the souls or gems total held by the session statistics and then
 * save it.
 */
#include "game/services/gameservice/AndroidNativeReciverJs.h"

#include "engine/scene/GameObject.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

#include <algorithm>

REGISTER_COMPONENT(AndroidNativeReciverJs);

// The strings are message names: PlatformGameService sends "inBroadcast_GameServiceSigned" as
// text, so a name changed here must be changed at its sender too.
void AndroidNativeReciverJs::Describe(engine::TypeBuilder& t) {
    t.Field("gameServiceSigned", &AndroidNativeReciverJs::gameServiceSigned);
    t.Method("inBroadcast_GameServiceSigned", &AndroidNativeReciverJs::inBroadcast_GameServiceSigned);
    t.Method("inBroadcast_GiftPay_Souls", &AndroidNativeReciverJs::inBroadcast_GiftPay_Souls);
    t.Method("inBroadcast_GiftPay_Gems", &AndroidNativeReciverJs::inBroadcast_GiftPay_Gems);
    t.Method("inBroadcast_ReciveGift_Souls", &AndroidNativeReciverJs::inBroadcast_ReciveGift_Souls);
    t.Method("inBroadcast_ReciveGift_Gems", &AndroidNativeReciverJs::inBroadcast_ReciveGift_Gems);
}

AndroidNativeReciverJs* AndroidNativeReciverJs::Find() {
    // The result is null when either the object or the component is missing, so callers must test
    // it.
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::InAppControl);
    return go ? go->GetComponent<AndroidNativeReciverJs>() : nullptr;
}

void AndroidNativeReciverJs::GetLeaderboards() {
    gameObject()->SendMessage("inBroadcast_GetLeaderboards");
}
void AndroidNativeReciverJs::GetAchivements() {
    gameObject()->SendMessage("inBroadcast_GetAchievements");
}
void AndroidNativeReciverJs::GetGiftBox() {
    gameObject()->SendMessage("inBroadcast_GetGiftBox");
}
void AndroidNativeReciverJs::GetQuests() {
    gameObject()->SendMessage("inBroadcast_GetQuestUI");
}
void AndroidNativeReciverJs::CommitScoreTo_ScoreBoard(int score) {
    gameObject()->SendMessage("inBroadcast_CommitScoreTo_ScoreBoard", score);
}
void AndroidNativeReciverJs::CommitDistanceTo_DistanceBoard(int distance) {
    gameObject()->SendMessage("inBroadcast_CommitDistanceTo_DistanceBoard", distance);
}
void AndroidNativeReciverJs::ReportAchivement(std::string achId) {
    gameObject()->SendMessage("inBroadcast_CompleteAchivement", std::move(achId));
}

// This is a copy for others to read. PlatformGameService decides by its own signedIn_, so setting
// this flag signs nobody in.
void AndroidNativeReciverJs::inBroadcast_GameServiceSigned(bool trgState) {
    gameServiceSigned = trgState;
}

void AndroidNativeReciverJs::inBroadcast_GiftPay_Souls(int trgValue) {
    Pay(false, trgValue);
}
void AndroidNativeReciverJs::inBroadcast_GiftPay_Gems(int trgValue) {
    Pay(true, trgValue);
}
void AndroidNativeReciverJs::inBroadcast_ReciveGift_Souls(int trgValue) {
    Receive(false, trgValue);
}
void AndroidNativeReciverJs::inBroadcast_ReciveGift_Gems(int trgValue) {
    Receive(true, trgValue);
}

namespace {
// Looked up again for each payment or receipt, so no pointer is held between callbacks.
Core_SesStatControlSc* Stats() {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::SceneControl);
    return go ? go->GetComponent<Core_SesStatControlSc>() : nullptr;
}
} // namespace

void AndroidNativeReciverJs::Pay(bool gems, int value) {
    Core_SesStatControlSc* ssc = Stats();
    // A negative payment is refused because subtracting it would raise the total.
    if (!ssc || value <= 0) return;
    // A payment never takes a total below zero: the gift pop-up offers no more than the total,
    // and a late callback must not leave the player owing.
    IntEnc& total = gems ? ssc->Cur_Gems : ssc->Cur_Souls;
    // With a total of 120, a payment of 50 leaves 70; with a total of 30 the difference is -20 and
    // the total becomes 0.
    total.SetValue(std::max(0, total.GetValue() - value));
    ssc->SaveCurrentStats();
}

void AndroidNativeReciverJs::Receive(bool gems, int value) {
    Core_SesStatControlSc* ssc = Stats();
    // A negative gift would lower the total, and without the floor at zero that Pay has.
    if (!ssc || value <= 0) return;
    (gems ? ssc->Cur_Gems : ssc->Cur_Souls).AddValue(value);
    // Saved before the pop-up is looked up, so the gift is kept even when there is no pop-up
    // controller.
    ssc->SaveCurrentStats();
    engine::GameObject* pc = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl);
    // The pop-up number and the text key must name the same currency: 11 goes with gems and 12
    // with souls. A gift of 5 shows "5 " and then the localised text.
    if (auto* pop = pc ? pc->GetComponent<PopUpControlSc>() : nullptr)
        pop->DelayCallPopUp(gems ? 11 : 12, 0.05f, "Pop_Text2",
                            std::to_string(value) + " " +
                                LocalizationController::GetStr(gems ? "GEMS_ID_IN_RECIVE_POPUP"
                                                                    : "SOULS_ID_IN_RECIVE_POPUP"));
}
