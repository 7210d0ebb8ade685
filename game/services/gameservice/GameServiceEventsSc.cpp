/*
 * Sends game events out as messages and pays the quest reward when the service reports one. The
 * statistics and pop-up controllers are looked up at Start and again before each quest callback,
 * so a callback also works if it comes before Start or before those objects exist. The reward runs
 * as a routine because its pop-up's text is filled in after a short wait.
 */
#include "game/services/gameservice/GameServiceEventsSc.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(GameServiceEventsSc);

void GameServiceEventsSc::Describe(engine::TypeBuilder& t) {
    t.Field("QuestRewardId", &GameServiceEventsSc::QuestRewardId);
}

GameServiceEventsSc* GameServiceEventsSc::Find() {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::InAppControl);
    return go ? go->GetComponent<GameServiceEventsSc>() : nullptr;
}

void GameServiceEventsSc::Start() {
    FindPartners();
}

// Fills in just the pointers that are still null, so repeated calls are cheap and a partner
// assigned beforehand is kept.
void GameServiceEventsSc::FindPartners() {
    if (!SSC)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::SceneControl))
            SSC = go->GetComponent<Core_SesStatControlSc>();
    if (!PopC)
        if (engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl))
            PopC = go->GetComponent<PopUpControlSc>();
}

// There is no default case, so a value outside the three listed ones sends nothing.
void GameServiceEventsSc::ReportEvent(GSEventType type, int val) {
    switch (type) {
    case GSEventType::DistanceRunned:
        gameObject()->SendMessage("inBroadcast_ReportEvent_DistanceRunned", val);
        break;
    case GSEventType::SoulsCollected:
        gameObject()->SendMessage("inBroadcast_ReportEvent_SoulsCollected", val);
        break;
    case GSEventType::RunStarted:
        gameObject()->SendMessage("inBroadcast_ReportEvent_RunStarted", val);
        break;
    }
}

void GameServiceEventsSc::QuestAccepted() {
    FindPartners();
    if (PopC) PopC->CallPopUp(18);
}

// Reward is taken by value so that the routine owns its copy and does not depend on the caller's
// string while it is suspended.
engine::Routine GameServiceEventsSc::ProcessQuestReward(std::string Reward) {
    FindPartners();
    // Without the statistics nothing is paid, and then no reward pop-up or analytics entry may
    // appear either.
    if (Reward == QuestRewardId && SSC) {
        SSC->Cur_Souls.AddValue(500);
        SSC->Cur_Gems.AddValue(3);
        if (PopC) PopC->CallPopUp(17);
        // The pop-up is looked up by its clone name after this pause, not straight after the call
        // that asks for it. If it is not found, the reward stands and just the text is left as it
        // was.
        co_await engine::WaitForSeconds(0.05f);
        if (engine::GameObject* pop = engine::GameObject::Find("PopUpMesh_QuestReward(Clone)"))
            if (engine::Transform* text = pop->transform()->Find("Pop_Text2"))
                if (auto* tm = text->gameObject()->GetComponent<engine::TextMesh>())
                    tm->text = LocalizationController::GetStr("500_SOULS_GEMS");
        AnalyticsController<>().GemsOperation(GemsOperationType::Recieve, GemsPlacement::QuestReward, 3);
    }
    // Reached for an unknown reward id too. For a paid reward this save comes after the wait, so
    // the new totals are in memory for about 0.05 seconds before they are saved.
    if (SSC) SSC->SaveCurrentStats();
}
