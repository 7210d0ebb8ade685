/*
 * Puts one full-screen ad at a time on the game's ad screen and keeps a banner for the time in
 * between. Show stores the ad's timing and callbacks and registers the screen as the covering one.
 * Update then adds up the watched time, reports the end of a rewarded video and lets Refresh
 * redraw the countdown, bar and close button. Once CloseShown allows it, a press leads to Close,
 * which restores a wanted banner and hands the result to the caller. The current kind doubles as
 * the busy flag: Show sets it and Close clears it.
 */
#include "game/services/ads/AdScreenSc.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnPopSc.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(AdScreenSc);

namespace {
engine::Ref<AdScreenSc>& CoveringRef() {
    static engine::Ref<AdScreenSc> covering;
    return covering;
}

// A text without "{0}" comes back unchanged, so a translation may leave the number out.
std::string WithNumber(const std::string& key, int n) {
    std::string s = LocalizationController::GetStr(key);
    const std::size_t at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(n));
    return s;
}

void Paint(engine::MeshRenderer* r, const engine::Color& c) {
    if (r) r->material()->SetColor("_Color", c);
}

// An empty path or a failed load leaves the material's earlier texture in place.
void Picture(engine::MeshRenderer* r, const std::string& path) {
    if (!r || path.empty()) return;
    if (auto tex = engine::RenderAssets::LoadTexture(path)) r->material()->SetMainTexture(std::move(tex));
}

void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
} // namespace

void AdScreenSc::Describe(engine::TypeBuilder& t) {
    t.Field("AdCamera", &AdScreenSc::AdCamera);
    t.Field("Full", &AdScreenSc::Full);
    t.Field("Banner", &AdScreenSc::Banner);
    t.Field("Back", &AdScreenSc::Back);
    t.Field("Art", &AdScreenSc::Art);
    t.Field("Bar", &AdScreenSc::Bar);
    t.Field("BarFill", &AdScreenSc::BarFill);
    t.Field("Label", &AdScreenSc::Label);
    t.Field("Title", &AdScreenSc::Title);
    t.Field("Tagline", &AdScreenSc::Tagline);
    t.Field("Countdown", &AdScreenSc::Countdown);
    t.Field("Hint", &AdScreenSc::Hint);
    t.Field("CloseBtn", &AdScreenSc::CloseBtn);
    t.Field("BannerBack", &AdScreenSc::BannerBack);
    t.Field("BannerArt", &AdScreenSc::BannerArt);
    t.Field("BannerTitle", &AdScreenSc::BannerTitle);
    t.Field("BannerText", &AdScreenSc::BannerText);
    t.Field("BannerLabel", &AdScreenSc::BannerLabel);
}

AdScreenSc* AdScreenSc::Covering() {
    return CoveringRef().get();
}

const engine::Camera* AdScreenSc::CoveringCamera() {
    const AdScreenSc* s = Covering();
    return s ? s->AdCamera : nullptr;
}

void AdScreenSc::Forget() {
    CoveringRef().reset();
}

void AdScreenSc::Awake() {
    SetShown(Full, false);
    SetShown(Banner, false);
}

void AdScreenSc::OnDisable() {
    // Another screen may have registered since, so a screen drops only its own registration.
    if (Covering() == this) Forget();
}

void AdScreenSc::SetText(engine::TextMesh* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// The full screen and the banner show a creative the same way, each on its own parts.
void AdScreenSc::Dress(const Parts& parts, const AdCreative& creative) {
    Paint(parts.back, creative.Back);
    Picture(parts.art, creative.Picture);
    SetText(parts.label, LocalizationController::GetStr(creative.LabelKey));
    SetText(parts.title, LocalizationController::GetStr(creative.TitleKey));
    SetText(parts.text, LocalizationController::GetStr(creative.TextKey));
    if (parts.title) parts.title->color = creative.Accent;
}

bool AdScreenSc::Show(Kind kind, const AdCreative& creative, const AdTiming& timing,
                      std::function<void()> onVideoEnd, std::function<void(bool)> onClosed) {
    // Refused before anything is stored, so the running ad keeps its timing and callbacks.
    if (Busy() || kind == Kind::None) return false;
    kind_ = kind;
    timing_ = timing;
    elapsed_ = 0;
    ranToEnd_ = false;
    // No countdown value is negative, so -1 makes the first Refresh write the text.
    shownSecond_ = -1;
    onVideoEnd_ = std::move(onVideoEnd);
    onClosed_ = std::move(onClosed);
    Dress({Back, Art, Label, Title, Tagline}, creative);
    Paint(BarFill, creative.Accent);
    SetShown(Bar, kind == Kind::Rewarded);
    SetShown(Full, true);
    // The banner is the screen's top strip: a full-screen ad hides it until it closes.
    if (Banner) Banner->SetActive(false);
    CoveringRef() = engine::Ref<AdScreenSc>(this);
    // Draws the first state at once, so the last ad's countdown and close button are not seen
    // until the next Update.
    Refresh();
    return true;
}

bool AdScreenSc::CloseShown() const {
    if (!Busy()) return false;
    const float delay =
        kind_ == Kind::Interstitial ? timing_.InterstitialCloseDelay : timing_.RewardedCloseDelay;
    return elapsed_ >= delay;
}

void AdScreenSc::Close() {
    if (!CloseShown()) return;
    // Read before kind_ is cleared, because the answer depends on it. An interstitial has no end
    // to reach and reports true.
    const bool ranToEnd = ranToEnd_ || kind_ == Kind::Interstitial;
    kind_ = Kind::None;
    SetShown(Full, false);
    // Comes before the callback, so that an ad opened from there can hide the banner again.
    if (bannerWanted_) SetShown(Banner, true);
    if (Covering() == this) Forget();
    onVideoEnd_ = {};
    // Moved out first: the action may open the next ad.
    std::function<void(bool)> closed = std::move(onClosed_);
    onClosed_ = {};
    if (closed) closed(ranToEnd);
}

void AdScreenSc::Update() {
    if (!Busy()) return;
    // A stall (a load, a window held still) is not time spent watching: a frame counts at most MaxStep.
    elapsed_ += std::min(engine::Time::unscaledDeltaTime(), MaxStep);
    if (kind_ == Kind::Rewarded && !ranToEnd_ && elapsed_ >= timing_.RewardedVideoSeconds) {
        // Set before the callback and tested above, so the end is reported once per ad.
        ranToEnd_ = true;
        if (onVideoEnd_) onVideoEnd_();
    }
    Refresh();
    // Refresh has just updated the button. The press is cleared even when Close refuses it, so an
    // early press does not close the ad later.
    if (CloseBtn && CloseBtn->Active) {
        CloseBtn->Active = false;
        Close();
    }
}

void AdScreenSc::Refresh() {
    const bool closable = CloseShown();
    if (CloseBtn) SetShown(CloseBtn->gameObject(), closable);
    if (kind_ == Kind::Interstitial) {
        SetText(Countdown, "");
        // Rounded up, so the text does not reach 0 before the button is due: with a delay of 5 s
        // and 3.2 s elapsed, 1.8 becomes 2.
        const int left = (int)std::ceil(std::max(0.0f, timing_.InterstitialCloseDelay - elapsed_));
        SetText(Hint, closable ? "" : WithNumber("AD_CLOSE_IN", left));
        return;
    }
    // The lower bound keeps the division below valid for a video length of 0.
    const float length = std::max(timing_.RewardedVideoSeconds, 0.001f);
    if (BarFill) {
        const float done = std::clamp(elapsed_ / length, 0.0f, 1.0f);
        engine::Transform* t = BarFill->transform();
        engine::Vector3 s = t->localScale();
        engine::Vector3 p = t->localPosition();
        // The fill grows from the bar's left end.
        s.x = std::max(done, 0.001f);
        // Scaling works around the centre, so the centre moves left by half of the missing length.
        // At a quarter done that is -0.5 * 0.75 * 0.5 = -0.1875, and at the end it is 0.
        p.x = -0.5f * (1 - done) * BarWidth;
        t->SetLocalScale(s);
        t->SetLocalPosition(p);
    }
    if (ranToEnd_) {
        SetText(Countdown, LocalizationController::GetStr("AD_REWARD_EARNED"));
        SetText(Hint, "");
        return;
    }
    const int left = (int)std::ceil(std::max(0.0f, length - elapsed_));
    // The text is looked up and built again only when the whole second changes, not on each frame.
    if (left != shownSecond_) {
        shownSecond_ = left;
        SetText(Countdown, WithNumber("AD_REWARD_IN", left));
    }
    SetText(Hint, closable ? LocalizationController::GetStr("AD_CLOSE_NO_REWARD") : "");
}

void AdScreenSc::ShowBanner(const AdCreative& creative) {
    // The wish is kept apart from what is visible: during a full-screen ad the banner is dressed
    // but stays hidden, and Close shows it.
    bannerWanted_ = true;
    Dress({BannerBack, BannerArt, BannerLabel, BannerTitle, BannerText}, creative);
    if (!Busy()) SetShown(Banner, true);
}

void AdScreenSc::HideBanner() {
    // Without this, closing a full-screen ad would bring the banner back.
    bannerWanted_ = false;
    SetShown(Banner, false);
}

bool AdScreenSc::BannerShown() const {
    // Tells whether a banner is wanted, so it stays true while a full-screen ad hides it.
    return bannerWanted_;
}
