/*
 * Runs the skip window while it is enabled: each frame it sets which buttons show, then handles at
 * most one press. Gems and video both end in DefaultRewardCallBack, which completes the chosen
 * task; gems reach it at once, a video only when its answer arrives. Whether tempPauseBtn is set
 * decides how windows close: by direct calls on the pause screen, by messages to the menu objects
 * otherwise.
 */
#include "game/levels/SkipBtn.h"

#include "engine/platform/Network.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "game/challenge/ChallengeController.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/pause/TempPauseBtn.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <string>

REGISTER_COMPONENT(SkipBtn);

namespace {
const engine::Color kCostColour{1, 1, 1, 1};
const engine::Color kCantAffordColour{1, 0.3f, 0.25f, 1};

// A short list gives null here, and Show and Take accept null, so a window may lack any of its
// buttons.
Menu_BtnPopSc* Button(const std::vector<Menu_BtnPopSc*>& b, std::size_t i) {
    return i < b.size() ? b[i] : nullptr;
}
void Show(Menu_BtnPopSc* b, bool on) {
    if (b && b->gameObject()->activeSelf() != on) b->gameObject()->SetActive(on);
}
// Uses up the press by clearing Active, so one press acts once and not again on the next frame.
bool Take(Menu_BtnPopSc* b) {
    if (!b || !b->Active) return false;
    b->Active = false;
    return true;
}
} // namespace

// Constructor and destructor stand here, where the full AnalyticsController header is included,
// because unique_ptr needs the complete type to delete it.
SkipBtn::SkipBtn() : analytics_(std::make_unique<AnalyticsController<>>()) {}
SkipBtn::~SkipBtn() = default;

void SkipBtn::Describe(engine::TypeBuilder& t) {
    t.Field("Btns", &SkipBtn::Btns);
    t.Field("gemsCost", &SkipBtn::gemsCost);
    t.Field("gemsCostTextmesh", &SkipBtn::gemsCostTextmesh);
    t.Field("tempPauseBtn", &SkipBtn::tempPauseBtn);
    t.Method("MakeCloseCurrentWindow", &SkipBtn::MakeCloseCurrentWindow);
}

bool SkipBtn::IsInternetAvailable() const {
    return engine::Network::Reachable();
}

bool SkipBtn::VideoOffered() const {
    const AdvertisementsController* ads = AdvertisementsController::Find();
    return IsInternetAvailable() && ads && ads->HasRewardedService();
}

// Fills only what is still null, so references set with the scene are kept and repeated calls cost
// little.
void SkipBtn::FindReferences() {
    // A window inside the pause screen belongs to it.
    if (!tempPauseBtn) tempPauseBtn = GetComponentInParent<TempPauseBtn>();
    if (!SC) SC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!mMenu) mMenu = engine::GameObject::Find(SceneNames::MenuControl);
    if (!popUps) popUps = engine::GameObject::Find(SceneNames::PopupControl);
}

void SkipBtn::UpdateCost() {
    ChallengeController* cc = ChallengeController::Instance();
    // The fraction is dropped: difficulty 39 costs 1 gem, 40 costs 2 and 100 costs 3.
    if (cc && cc->challenge()) gemsCost = cc->challenge()->difficulty / 40 + 1;
}

void SkipBtn::Start() {
    FindReferences();
    UpdateCost();
}

void SkipBtn::OnEnable() {
    FindReferences();
    // The price has to be current before it is compared with the player's gems below.
    UpdateCost();
    cantAfford = 0;
    // On the pause screen the gems are offered only when they reach the price; the menu always
    // offers them (a press without enough gems changes nothing there).
    const bool enough = SC && SC->Cur_Gems.GetValue() >= gemsCost;
    Show(Button(Btns, 1), !tempPauseBtn || enough);
    Show(Button(Btns, 2), VideoOffered());
}

void SkipBtn::BtnUpdate() {
    Show(Button(Btns, 2), VideoOffered());
    if (gemsCostTextmesh) {
        const std::string cost = std::to_string(gemsCost);
        if (gemsCostTextmesh->text != cost) gemsCostTextmesh->text = cost;
        // Unscaled time lets the red run out even while the game is paused and scaled time stands
        // still.
        cantAfford = std::max(0.0f, cantAfford - engine::Time::unscaledDeltaTime());
        gemsCostTextmesh->color = cantAfford > 0 ? kCantAffordColour : kCostColour;
    }
    if (engine::Transform* parent = transform()->parent(); parent && parent->childCount() > 1)
        parent->GetChild(0)->gameObject()->SetActive(false);

    if (Take(Button(Btns, 0))) {
        MakeCloseCurrentWindow();
        return;
    }
    if (Menu_BtnPopSc* gems = Button(Btns, 1); gems && gems->Active) {
        // Cleared before the price check, so a press without enough gems is used up too.
        gems->Active = false;
        if (!SC || SC->Cur_Gems.GetValue() < gemsCost) {
            cantAfford = CantAffordSeconds; // the price flashes red: the player sees why nothing happened
            return;
        }
        SC->Pay(0, gemsCost); // the gems go at once, saved, and count as paid in the run's record
        // Kept aside for the analytics call, since UpdateCost rewrites gemsCost whenever the
        // window is enabled again.
        const int paid = gemsCost;
        MakeCloseChalangeWindow();
        MakeCloseCurrentWindow();
        DefaultRewardCallBack(true);
        analytics_->GemsOperation(GemsOperationType::Spend, GemsPlacement::Skip, paid);
        return;
    }
    if (Take(Button(Btns, 2))) {
        // A press that arrives when the video is no longer offered is used up with no effect.
        if (!VideoOffered()) return;
        if (!tempPauseBtn && mMenu) mMenu->SendMessage("ReOpenChallange");
        MakeCloseCurrentWindow();
        if (AdvertisementsController* ads = AdvertisementsController::Find()) {
            // The answer can come after this window is destroyed, so the callback holds a Ref and
            // tests it before use.
            engine::Ref<SkipBtn> self(this);
            ads->ShowRewardedAd(
                [self](bool ok) {
                    if (self) self->DefaultRewardCallBack(ok);
                },
                AdsPlacement::SkipQuest);
        }
    }
}

// A false answer, such as a video without a reward, leaves the challenge untouched.
void SkipBtn::DefaultRewardCallBack(bool isOk) {
    if (!isOk) return;
    ChallengeController* cc = ChallengeController::Instance();
    const std::shared_ptr<Challenge> ch = cc ? cc->challenge() : nullptr;
    if (!ch) return;
    // Keeps the index within the three tasks: -1 becomes 0 and 5 becomes 2.
    const int i = std::clamp(ChallengeController::currentChallengeSkipID, 0, 2);
    if (ch->tasks[i]) {
        // The counter is raised to the limit along with the completed flag, so progress reads as
        // full.
        ch->tasks[i]->counter = ch->tasks[i]->limmit;
        ch->tasks[i]->isCompleted = true;
    }
    ch->isSkiped[i] = 1;
    MakeCloseChalangeWindow();
    // A video's answer comes a moment after it closed: the pause screen is shown again only while
    // the run is still paused, not over a run the player has resumed meanwhile.
    if (tempPauseBtn && engine::Time::timeScale() < 0.1f) tempPauseBtn->IniPauseMenu();
    // Comes after the task and its skip mark are set, so both are in what gets written.
    cc->Serrialize();
}

void SkipBtn::MakeCloseCurrentWindow() {
    if (tempPauseBtn) {
        gameObject()->SetActive(false);
        return;
    }
    FindReferences();
    if (popUps) popUps->SendMessage("CloseCurrentPopUp");
}

void SkipBtn::MakeCloseChalangeWindow() {
    if (tempPauseBtn) {
        tempPauseBtn->ReOpenChallange();
        return;
    }
    FindReferences();
    if (mMenu) mMenu->SendMessage("ReOpenChallange");
}
