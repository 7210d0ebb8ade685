/*
 * Checks on a timer whether the button object shows, and between checks bobs it and passes its tap
 * to the share sender. `liked` moves only from false to true here; once it is set, a check returns
 * before it looks at the challenge, so a rewarded button stays hidden whatever the difficulty.
 */
#include "game/services/share/FacebookLikeBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/challenge/Challenge.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/services/share/DataSender.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

#include <cmath>

REGISTER_COMPONENT(FacebookLikeBtn);

void FacebookLikeBtn::Describe(engine::TypeBuilder& t) {
    t.Field("likeBtn", &FacebookLikeBtn::likeBtn);
    t.Field("sender", &FacebookLikeBtn::sender);
}

void FacebookLikeBtn::Start() {
    if (!sender) sender = engine::GameObject::FindComponent<DataSender>(SceneNames::ShareCamera);
    // Read before the first bob: Update places the button at this rest plus a sine offset, so the
    // motion cannot drift.
    if (likeBtn) rest_ = likeBtn->transform()->localPosition();
    CheckVisibility();
    InvokeRepeating([this] { CheckVisibility(); }, CheckInterval, CheckInterval, "FacebookLikeBtn.Check");
}

void FacebookLikeBtn::CheckVisibility() {
    // The sender's answer is preferred because it is cached; the saved flag is read directly only
    // when no sender was found.
    if (!liked && (sender ? sender->LikeRewarded() : SavedKeys::Read(SavedKeys::FaceBookLiked) == 1))
        HideForGood();
    if (liked) return;
    const ChallengeController* cc = ChallengeController::Existing();
    const bool hard = cc && cc->challenge() && cc->challenge()->difficulty >= MinDifficulty;
    Show(hard);
}

void FacebookLikeBtn::HideForGood() {
    liked = true;
    Show(false);
}

void FacebookLikeBtn::Show(bool show) {
    shown_ = show;
    if (likeBtn && likeBtn->gameObject()->activeSelf() != show) likeBtn->gameObject()->SetActive(show);
}

void FacebookLikeBtn::Update() {
    if (!shown_ || !likeBtn) return;
    bob_ += BobSpeed * engine::Time::unscaledDeltaTime();
    likeBtn->transform()->SetLocalPosition(rest_ + engine::Vector3(0, std::sin(bob_) * BobHeight, 0));
    if (likeBtn->Active && !GameInfo::BtnBlock && sender) {
        // Cleared before the call, so one tap opens the page once.
        likeBtn->Active = false;
        sender->FaceBookLikePage(this);
    }
}
