// The main menu's buttons: the monitor that reads them every menu frame, the start button's three
// states, the game-service and free-reward buttons and the back key.
#include "engine/platform/Input.h"
#include "engine/platform/Network.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/challenge/MainTask.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BoostBuildBtn.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/menu/Menu_StartArrowSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/gameservice/AndroidNativeReciverJs.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"

namespace {
// A short list or an empty entry reads as not pressed, so the fixed indices used below need no
// checks of their own.
bool ActiveBtn(const std::vector<Menu_BtnSc*>& btns, std::size_t i) {
    return i < btns.size() && btns[i] && btns[i]->Active;
}
// Pop-up numbers of the pop-up controller.
constexpr int PopNoConnection = 5;
constexpr int PopSignIn = 15;
constexpr int PopQuit = 19;
} // namespace

void Menu_MainSc::CallPopUp(int index) {
    if (Pop) Pop->SendMessage("CallPopUp", index);
}

bool Menu_MainSc::PopUpShown() const {
    // One still fading out counts: the back key that closed it must not ask again at once.
    const auto* pc = Pop ? Pop->GetComponent<PopUpControlSc>() : nullptr;
    return pc && (pc->PopUpActive || pc->ShownIndex() >= 0);
}

// A missing bridge counts as signed out.
bool Menu_MainSc::SignedIn() const {
    const auto* bridge = ANReciver ? ANReciver->GetComponent<AndroidNativeReciverJs>() : nullptr;
    return bridge && bridge->gameServiceSigned;
}

// Makes one pass and ends without waiting, so it has to be started anew for each frame: a button's
// Active flag lasts one frame, and a frame without a pass would lose the click.
engine::Routine Menu_MainSc::ButtonMonitor() {
    for (std::size_t i = 0; i < BoostBtns.size() && i < 3; ++i)
        if (BoostBtns[i] && BoostBtns[i]->Active && SubM)
            SubM->GetBoost((int)i + 1, BoostBtns[i]->transform()->position());
    if (ActiveBtn(MainMenuBtns, 3)) ReOpenChallange();
    // Browsing stops while a sub-menu is up or the lock is held, so the character cannot change
    // under a purchase that is already running.
    if (SubM && !SubM->SubBaseActive && !BuyBoostlock) {
        if (ActiveBtn(MainMenuBtns, 1)) StartRoutine(ChangeCharacterByArrow(false));
        // The lock is tested again because the change started just above sets it as its first
        // step; once that has run, two arrows active in the same frame change the character only
        // once.
        if (ActiveBtn(MainMenuBtns, 2) && !BuyBoostlock) StartRoutine(ChangeCharacterByArrow(true));
    }
    if (ActiveBtn(MainMenuBtns, 4) && SubM) SubM->GetScoreMenu();
    for (int i : {6, 7, 8, 9, 10, 11})
        if (ActiveBtn(MainMenuBtns, (std::size_t)i)) GameServiceButton(i);
    // One press of the back key takes one step, in this order: move on from the level-up or score
    // screen, close an open sub-menu, or ask about quitting if no pop-up is showing.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        if (MenuStatus == 1 || MenuStatus == 2)
            StartBtnKlick();
        else if (SubM && SubM->ActiveMenu != 0)
            SubM->DeactivateAll();
        else if (!PopUpShown())
            CallPopUp(PopQuit);
    }
    if ((!SubM || SubM->ActiveMenu == 0) && ActiveBtn(MainMenuBtns, 12)) {
        // Uses up the click here, so that reading the flag again before the button clears it
        // cannot request a second ad.
        MainMenuBtns[12]->Active = false;
        FreeRewardVideo();
    }
    co_return;
}

// Holds BuyBoostlock for half a second, during which BuyBoost gives up at once. The lock is
// cleared at the end whoever set it, so start this only while it is free, as ButtonMonitor does.
engine::Routine Menu_MainSc::ChangeCharacterByArrow(bool next) {
    BuyBoostlock = true;
    ChangeCharacter(next);
    co_await engine::WaitForSeconds(0.5f);
    BuyBoostlock = false;
}

void Menu_MainSc::GameServiceButton(int index) {
    // Matters to buttons 9 to 11, which are ignored while a sub-menu is open. Buttons 6 to 8 work
    // over an open one and close it themselves once the connection test has passed.
    const bool open = SubM && SubM->ActiveMenu != 0;
    if (index >= 6 && index <= 8) {
        if (!Connection) {
            CallPopUp(PopNoConnection);
            return;
        }
        if (SubM) SubM->CloseMenus();
        if (!SignedIn()) {
            CallPopUp(PopSignIn);
            return;
        }
        if (auto* bridge = ANReciver ? ANReciver->GetComponent<AndroidNativeReciverJs>() : nullptr) {
            if (index == 6) bridge->GetLeaderboards();
            if (index == 7) bridge->GetAchivements();
            if (index == 8) bridge->GetGiftBox();
        }
        return;
    }
    if (open) return;
    // The connection is tested before the sign-in. Button 9 gives pop-up 5 offline, 15 when signed
    // out and 10 when signed in; button 11 answers the same three cases with 5, 13 and 14.
    if (index == 9) CallPopUp(Connection ? (SignedIn() ? 10 : PopSignIn) : PopNoConnection);
    if (index == 10 && Connection) {
        if (SignedIn()) {
            if (auto* bridge = ANReciver ? ANReciver->GetComponent<AndroidNativeReciverJs>() : nullptr)
                bridge->GetQuests();
        } else {
            CallPopUp(PopSignIn);
        }
    }
    if (index == 11) CallPopUp(Connection ? (SignedIn() ? 14 : 13) : PopNoConnection);
}

void Menu_MainSc::FreeRewardVideo() {
    if (!_advertisementsController) _advertisementsController = AdvertisementsController::Find();
    if (!_advertisementsController || !SSC || !engine::Network::Reachable()) return;
    // The ad finishes later, when the statistics object may be gone, so the callback captures a
    // Ref and tests it instead of reaching SSC through this menu.
    engine::Ref<Core_SesStatControlSc> ssc = SSC;
    _advertisementsController->ShowRewardedAd(
        [ssc](bool ok) {
            if (ssc) ssc->FreePopUpVireoCallBack(ok);
        },
        AdsPlacement::FreePopup);
}

// Each press moves one state on: 2 (level-up) to 1 (score), 1 to 0 (menu), and from 0 to buying
// the character, opening the gem booster or starting the run.
void Menu_MainSc::StartBtnKlick() {
    // The start button stays pickable under the run (menu buttons take presses during a run, for
    // the HUD's sake): a touch there while running must not start a second run.
    if (GameInfo::SessionInProgress) return;
    if (Arrow && Arrow->ActiveAnim && Arrow->GetTrgTex() != 2 && Arrow->GetTrgTex() != 3) return;
    switch (MenuStatus) {
    case 2:
        if (SubM) SubM->GetScoreMenu();
        MenuStatus = 1;
        return;
    case 1:
        // Guards against a press meant for the previous screen. It uses real time, so a changed
        // game time scale does not stretch it: with TimeToBlockBtn at 50 and a delay of 1, presses
        // before 51 are ignored.
        if (engine::Time::realtimeSinceStartup() < TimeToBlockBtn + timeToDelayPlayBtnLock) return;
        MenuStatus = 0;
        ReleaseMenuControls();
        UpdateMenuData();
        UpdateBoostBuild();
        GameInfo::RVRessurectCount = 0;
        if (_advertisementsController) _advertisementsController->HideBanner();
        return;
    default:
        break;
    }
    if (_advertisementsController) _advertisementsController->HideBanner();
    // For a character not yet owned the press only buys; the run needs another press.
    if (!ActiveCharacterOwned()) {
        StartRoutine(BuyCharacter());
        return;
    }
    // Opens the gem booster once, when all three challenge tasks exist and at least one is about
    // gems. The key is written first, so the next press goes on to BuyBoost. If the tasks do not
    // match, the key stays unset and the test is repeated at the next start.
    if (SavedKeys::Read(SavedKeys::GemBoosterPOPAfter) != 1) {
        const auto& ch =
            ChallengeController::Instance() ? ChallengeController::Instance()->challenge() : nullptr;
        if (ch && ch->tasks[0] && ch->tasks[1] && ch->tasks[2] &&
            (ch->tasks[0]->IsGemsTask() || ch->tasks[1]->IsGemsTask() || ch->tasks[2]->IsGemsTask())) {
            SavedKeys::Write(SavedKeys::GemBoosterPOPAfter, 1);
            if (DI) DI->OpenGemsBoostMenu();
            return;
        }
    }
    StartRoutine(BuyBoost());
}
