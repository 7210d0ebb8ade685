/*
 * Answers the game's service messages from the local service and owns the sign-in state that gates
 * them. Initialise runs once, from Start or from an earlier connect call, and restores the last
 * sign-in from the save. Changes of state are sent to the object as
 * "inBroadcast_GameServiceSigned", which is how AndroidNativeReciverJs learns of them. Board and
 * achievement messages are dropped while signed out; otherwise they go to LocalGameService or open
 * a pop-up.
 */
#include "game/services/gameservice/PlatformGameService.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/menu/Menu_MainSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(PlatformGameService);

// The method names here must match, letter for letter, the texts that AndroidNativeReciverJs and
// GameServiceEventsSc send, odd spellings such as "CompleteAchivement" included. The compiler
// cannot check that link.
void PlatformGameService::Describe(engine::TypeBuilder& t) {
    t.Field("isConnecting", &PlatformGameService::isConnecting);
    t.Field("scoreLeaderboardID", &PlatformGameService::scoreLeaderboardID);
    t.Field("distanceLeaderboardID", &PlatformGameService::distanceLeaderboardID);
    t.Field("AchievementIds", &PlatformGameService::AchievementIds);
    t.Field("SignInFails", &PlatformGameService::SignInFails);
    t.Field("LeaderboardsPopUp", &PlatformGameService::LeaderboardsPopUp);
    t.Field("AchievementsPopUp", &PlatformGameService::AchievementsPopUp);
    t.Method("ConnectToPlaySertivce", &PlatformGameService::ConnectToPlaySertivce);
    t.Method("DisconnectToPlaySertivce", &PlatformGameService::DisconnectToPlaySertivce);
    t.Method("inBroadcast_GetLeaderboards", &PlatformGameService::inBroadcast_GetLeaderboards);
    t.Method("inBroadcast_GetAchievements", &PlatformGameService::inBroadcast_GetAchievements);
    t.Method("inBroadcast_GetGiftBox", &PlatformGameService::inBroadcast_GetGiftBox);
    t.Method("inBroadcast_GetQuestUI", &PlatformGameService::inBroadcast_GetQuestUI);
    t.Method("inBroadcast_CommitScoreTo_ScoreBoard",
             &PlatformGameService::inBroadcast_CommitScoreTo_ScoreBoard);
    t.Method("inBroadcast_CommitDistanceTo_DistanceBoard",
             &PlatformGameService::inBroadcast_CommitDistanceTo_DistanceBoard);
    t.Method("inBroadcast_CompleteAchivement", &PlatformGameService::inBroadcast_CompleteAchivement);
    t.Method("inBroadcast_ReportEvent_RunStarted", &PlatformGameService::inBroadcast_ReportEvent_RunStarted);
    t.Method("inBroadcast_ReportEvent_SoulsCollected",
             &PlatformGameService::inBroadcast_ReportEvent_SoulsCollected);
    t.Method("inBroadcast_ReportEvent_DistanceRunned",
             &PlatformGameService::inBroadcast_ReportEvent_DistanceRunned);
    t.Method("inBroadcast_SendGiftSoul", &PlatformGameService::inBroadcast_SendGiftSoul);
    t.Method("inBroadcast_SendGiftGem", &PlatformGameService::inBroadcast_SendGiftGem);
}

PlatformGameService* PlatformGameService::Find() {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::InAppControl);
    return go ? go->GetComponent<PlatformGameService>() : nullptr;
}

void PlatformGameService::Awake() {
    // A list that is already filled is kept. The order matters as much as the ids, because
    // AchievementNumber turns a position into an achievement number.
    if (AchievementIds.empty()) AchievementIds = Core_SesStatControlSc::DefaultAchievementIds();
}

void PlatformGameService::Start() {
    Initialise();
}

void PlatformGameService::Initialise() {
    // Start and ConnectToPlaySertivce both call this. The guard stops a later call from reading
    // the saved flag again and overwriting the current sign-in state.
    if (initialised_) return;
    initialised_ = true;
    // The silent sign-in: a player who signed in last time is signed in again.
    signedIn_ = SavedKeys::Read(SavedKeys::GCConnected) == 1;
    engine::Log::Info(signedIn_ ? "PlatformGameService: signed in silently"
                                : "PlatformGameService: initialised, not signed in");
    if (signedIn_) gameObject()->SendMessage("inBroadcast_GameServiceSigned", true);
    // The service answers from here on: the menu's service buttons stop saying "no connection".
    engine::GameObject* menu = engine::GameObject::FindIncludingInactive(SceneNames::MenuControl);
    if (auto* mm = menu ? menu->GetComponent<Menu_MainSc>() : nullptr) mm->Connection = true;
}

// The position plus one is the number, so the third id gives 3. That leaves 0 free to mean an
// unknown id, and if an id is listed twice the first position counts.
int PlatformGameService::AchievementNumber(const std::string& id) const {
    for (std::size_t i = 0; i < AchievementIds.size(); ++i)
        if (AchievementIds[i] == id) return (int)i + 1;
    return 0;
}

void PlatformGameService::ConnectToPlaySertivce() {
    // Does nothing after Start. If a connect call comes first, the saved sign-in is restored here,
    // so the test below already sees a returning player; the receiver then hears true twice, which
    // merely sets its flag again.
    Initialise();
    if (signedIn_) {
        // Already signed in (silently at start-up): the receiver hears it too.
        gameObject()->SendMessage("inBroadcast_GameServiceSigned", true);
        return;
    }
    // Must be set before AuthenticateResult, which closes the pop-up and writes the saved flag
    // just for a sign-in the player asked for.
    isConnecting = true;
    if (SignInFails)
        AuthenticateResult(false, "the sign-in is switched off in the settings");
    else
        AuthenticateResult(true, {});
}

// Takes the outcome of a sign-in. The state and the message to the object are updated whatever the
// outcome, while the pop-up, the saved flag and the analytics belong to an attempt in progress.
void PlatformGameService::AuthenticateResult(bool success, const std::string& message) {
    engine::GameObject* pc = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl);
    if (isConnecting) {
        // Cleared before any message goes out, so code that runs in answer to one no longer sees
        // an attempt in progress.
        isConnecting = false;
        if (pc) pc->SendMessage("ClosePopUp");
        // Saved with the next save (a run's end at the latest): a lost flag only asks again.
        SavedKeys::Write(SavedKeys::GCConnected, success ? 1 : 0);
        if (success) AnalyticsController<>().GameServiceConnect();
    }
    // Set before the message is sent, so a receiver that calls SignedIn() while handling it gets
    // the new state.
    signedIn_ = success;
    gameObject()->SendMessage("inBroadcast_GameServiceSigned", success);
    if (!success) engine::Log::Warning("PlatformGameService: Autintication fail with message " + message);
}

void PlatformGameService::DisconnectToPlaySertivce() {
    // Signing out twice sends no second message and leaves the saved flag alone.
    if (!signedIn_) return;
    signedIn_ = false;
    // Without this the next start would sign the player in silently again.
    SavedKeys::Write(SavedKeys::GCConnected, 0);
    gameObject()->SendMessage("inBroadcast_GameServiceSigned", false);
}

// Does nothing when the pop-up object or its controller is missing.
void PlatformGameService::CallPopUp(int index) {
    engine::GameObject* pc = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl);
    if (auto* pop = pc ? pc->GetComponent<PopUpControlSc>() : nullptr) pop->CallPopUp(index);
}

void PlatformGameService::inBroadcast_GetLeaderboards() {
    if (!signedIn_) return;
    CallPopUp(LeaderboardsPopUp);
    AnalyticsController<>().OpenLeaderboards();
}

void PlatformGameService::inBroadcast_GetAchievements() {
    if (!signedIn_) return;
    CallPopUp(AchievementsPopUp);
}

void PlatformGameService::inBroadcast_CommitScoreTo_ScoreBoard(int score) {
    if (!signedIn_) return;
    // The rank is -1 both for a score that missed the board and for one of 0 or less.
    lastScoreRank_ = service_.Post(LocalGameService::Board::Score, score);
    // Counts each score posted while signed in, whether or not it took a rank. The distance
    // handler leaves the counter alone, so a run that posts both counts once.
    SavedKeys::Write(SavedKeys::GSRunsPosted, SavedKeys::Read(SavedKeys::GSRunsPosted) + 1);
}

void PlatformGameService::inBroadcast_CommitDistanceTo_DistanceBoard(int distance) {
    if (!signedIn_) return;
    service_.Post(LocalGameService::Board::Distance, distance);
}

void PlatformGameService::inBroadcast_CompleteAchivement(std::string achId) {
    if (!signedIn_) return;
    const int number = AchievementNumber(achId);
    // Number 0 stops an unknown id here. Unlock returns true just the first time, so a repeated
    // report logs nothing.
    if (number && service_.Unlock(number))
        engine::Log::Info("PlatformGameService: achievement " + achId + " unlocked");
}
