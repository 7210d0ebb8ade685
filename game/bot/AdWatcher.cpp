/*
 * Closes a covering ad with a two-frame tap, pressing in one call to Frame and releasing in the
 * next, so Frame must keep being called after a press.
 */
#include "game/bot/AdWatcher.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/bot/InputFeed.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/services/ads/AdScreenSc.h"

bool AdWatcher::Frame(InputFeed& feed) {
    if (fingerDown_) { // the tap's second half, whatever the ad did meanwhile
        feed.TouchUp(0, downAt_);
        fingerDown_ = false;
        return AdScreenSc::Covering() != nullptr;
    }
    AdScreenSc* ad = AdScreenSc::Covering();
    if (!ad) {
        looked_ = 0;
        return false;
    }
    const bool rewarded = ad->kind() == AdScreenSc::Kind::Rewarded;
    if (!ad->CloseShown() || (rewarded && !ad->RanToEnd())) return true;
    // Unscaled time keeps this wait running while the game's time scale is zero.
    if ((looked_ += engine::Time::unscaledDeltaTime()) < LookSeconds) return true;
    if (!ad->AdCamera || !ad->CloseBtn) return true;
    const engine::Vector3 s = ad->AdCamera->WorldToScreenPoint(ad->CloseBtn->transform()->position());
    // A point level with or behind the camera has no usable screen position; the negated test also
    // turns away NaN.
    if (!(s.z > 0)) return true;
    downAt_ = {s.x, s.y};
    feed.TouchDown(0, downAt_);
    fingerDown_ = true;
    looked_ = 0;
    ++(rewarded ? videosWatched_ : interstitialsClosed_);
    return true;
}
