/*
 * Does two separate jobs: it shares pictures of the game and rewards a visit to the social page.
 * For a picture, MakeRender must have drawn into renderTexure first; ShareImage then reads it back
 * through GetScreenshot, which adds the watermark, writes a file and reports through Confirm. For
 * the page, FaceBookLikePage notes the time and a saved key, OnApplicationResumed measures the
 * absence, and LikeResult pays and shows the pop-up. Picture answers come later, so they are
 * matched by shareSerial_ and guarded against the component being gone.
 */
#include "game/services/share/DataSender.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/services/share/FacebookLikeBtn.h"
#include "game/services/share/ScreenShotShare.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

REGISTER_COMPONENT(DataSender);

void DataSender::Describe(engine::TypeBuilder& t) {
    t.Field("mirror", &DataSender::mirror);
    t.Field("watermarkPath", &DataSender::watermarkPath);
    t.Field("timeToConfirmLike", &DataSender::timeToConfirmLike);
    t.Field("socialReward", &DataSender::socialReward);
    t.Field("socialPage", &DataSender::socialPage);
    t.Field("SharedPopUp", &DataSender::SharedPopUp);
}

void DataSender::Awake() {
    cam_ = GetComponent<engine::Camera>();
    if (cam_) cam_->SetEnabled(false); // it draws only when asked
    // A watermark set beforehand is kept and the path is not loaded.
    if (!watermarkPath.empty() && !watermark) {
        watermark = engine::RenderAssets::LoadTexture(watermarkPath);
        if (!watermark) engine::Log::Warning("DataSender: no watermark at " + watermarkPath);
    }
    // An address already set on the component wins over the config.
    if (socialReward && socialPage.empty()) socialPage = PromotionConfig::Load().socialPage;
}

void DataSender::Start() {
    // Just a sender with socialReward settles likes, so others must not act on the shared keys.
    if (!socialReward) return;
    // The game was closed while the page was open: the like is taken as given.
    if (SavedKeys::Read(SavedKeys::TryFB) == 1 && SavedKeys::Read(SavedKeys::FaceBookLiked) != 1)
        Invoke([this] { LikeResult(true); }, RestartGrantDelay, "DataSender.RestartLike");
}

// ---------------------------------------------------------------- pictures

void DataSender::MakeRender(std::function<void()> after) {
    // With no camera nothing is drawn, but the callback still runs so that the caller is not left
    // waiting.
    if (!cam_) {
        if (after) after();
        return;
    }
    // A window of size 0 still gets a target of one pixel.
    const int w = std::max(1, engine::Screen::width());
    const int h = std::max(1, engine::Screen::height());
    // The target is reused until the screen size changes. The one it replaces is held for one more
    // change, and DefaultRead still accepts it.
    if (!renderTexure || renderTexure->width() != w || renderTexure->height() != h) {
        lastPreMakeRenderTex = renderTexure;
        renderTexure = std::make_shared<engine::RenderTexture>(w, h);
        renderTexure->name = gameObject()->name + " render";
    }
    // Copied on each call, so the picture follows the mirror's current field of view and clearing.
    // The position is not copied here.
    if (mirror) {
        cam_->fieldOfView = mirror->fieldOfView;
        cam_->nearClipPlane = mirror->nearClipPlane;
        cam_->farClipPlane = mirror->farClipPlane;
        cam_->clearFlags = mirror->clearFlags;
        cam_->backgroundColor = mirror->backgroundColor;
    }
    // The camera gets a bare pointer; renderTexure is what keeps the target alive, so replacing it
    // means setting this again.
    cam_->targetTexture = renderTexure.get();
    cam_->SetEnabled(true);
    StartRoutine(RenderOnce(std::move(after)));
}

// The camera stays enabled until the frame ends, which gives it one frame to draw, and is then
// turned off. The callback runs after that, when the target has been drawn.
engine::Routine DataSender::RenderOnce(std::function<void()> after) {
    co_await engine::WaitForEndOfFrame{};
    if (cam_) cam_->SetEnabled(false);
    if (after) after();
}

// The read needs a shared pointer, so the reference is matched by address against the two targets
// owned here. Any other target gets no answer.
void DataSender::DefaultRead(const engine::RenderTexture& rt,
                             std::function<void(int, int, const std::vector<std::uint8_t>&)> done) {
    for (const auto& own : {renderTexure, lastPreMakeRenderTex})
        if (own.get() == &rt) {
            engine::RequestTextureRead(own, std::move(done));
            return;
        }
}

// Hands the stamped picture to done, either at once or when the read completes, and null if there
// is no render or the data is too short. If this component is gone by then, done is not called.
void DataSender::GetScreenshot(std::function<void(const engine::Texture*)> done) {
    if (!renderTexure) {
        done(nullptr);
        return;
    }
    engine::Ref<DataSender> self(this);
    auto answer = [self, done](int w, int h, const std::vector<std::uint8_t>& rgba) {
        if (!self) return;
        // Four bytes per pixel: a 2 by 2 picture needs 16. The copy below relies on this test, and
        // the cast keeps the product from overflowing int.
        if (w <= 0 || h <= 0 || rgba.size() < static_cast<std::size_t>(w) * h * 4) {
            done(nullptr);
            return;
        }
        auto shot = std::make_shared<engine::Texture>(w, h);
        auto& px = shot->mutablePixels();
        px.assign(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(w) * h * 4);
        for (std::size_t i = 3; i < px.size(); i += 4)
            px[i] = 255; // an RGB picture
        if (self->watermark) StampWatermark(*shot, *self->watermark);
        shot->Apply();
        // Keeps the picture alive after the callback; the pointer given to done holds until the
        // next screenshot replaces it.
        self->screenShot = shot;
        done(shot.get());
    };
    // readRender, when set, takes the place of the engine's own read and must answer with the same
    // kind of RGBA data.
    if (readRender)
        readRender(*renderTexure, answer);
    else
        DefaultRead(*renderTexure, answer);
}

// Samples so that the corner pixels of both pictures coincide. Going from 4 to 7 pixels wide, fx
// is 3 / 6 = 0.5, so output column 1 lies halfway between source columns 0 and 1.
std::unique_ptr<engine::Texture> DataSender::ScaleBilinear(const engine::Texture& src, int width,
                                                           int height) {
    auto out = std::make_unique<engine::Texture>(std::max(1, width), std::max(1, height));
    const int sw = src.width(), sh = src.height();
    if (sw <= 0 || sh <= 0) return out;
    const auto& in = src.pixels();
    auto& px = out->mutablePixels();
    // An output one pixel wide would divide by zero; it takes the first source column instead.
    const float fx = out->width() > 1 ? float(sw - 1) / float(out->width() - 1) : 0.0f;
    const float fy = out->height() > 1 ? float(sh - 1) / float(out->height() - 1) : 0.0f;
    for (int y = 0; y < out->height(); ++y) {
        const float sy = float(y) * fy;
        // Both rows are held inside the source; at the last row y1 equals y0, so nothing is read
        // past the end. Columns work the same way below.
        const int y0 = std::min(int(sy), sh - 1), y1 = std::min(y0 + 1, sh - 1);
        const float ty = sy - float(y0);
        for (int x = 0; x < out->width(); ++x) {
            const float sx = float(x) * fx;
            const int x0 = std::min(int(sx), sw - 1), x1 = std::min(x0 + 1, sw - 1);
            const float tx = sx - float(x0);
            for (int c = 0; c < 4; ++c) {
                auto at = [&](int xx, int yy) { return float(in[(std::size_t(yy) * sw + xx) * 4 + c]); };
                const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * tx;
                const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * tx;
                px[(std::size_t(y) * out->width() + x) * 4 + c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(top + (bottom - top) * ty, 0.0f, 255.0f)));
            }
        }
    }
    return out;
}

// Scales the mark to fit the picture, shrinks it by the divisor for the orientation and blends it
// in. For a 1920 by 1080 picture and a 480 by 120 mark, the smaller ratio is 4; if the divisor
// were 4 too, the mark would stay 480 by 120, with x0 = max(1015, 1440) = 1440 and y0 = min(714,
// 960) = 714.
void DataSender::StampWatermark(engine::Texture& shot, const engine::Texture& mark) {
    const int W = shot.width(), H = shot.height();
    if (W <= 0 || H <= 0 || mark.width() <= 0 || mark.height() <= 0) return;
    const float k = W > H ? LandscapeWatermarkDivisor : PortraitWatermarkDivisor;
    const float fit = std::min(float(W) / float(mark.width()), float(H) / float(mark.height())) / k;
    const int mw = int(float(mark.width()) * fit), mh = int(float(mark.height()) * fit);
    // A very small picture can round the mark down to nothing.
    if (mw <= 0 || mh <= 0) return;
    const std::unique_ptr<engine::Texture> scaled = ScaleBilinear(mark, mw, mh);
    // The mark sits at the right edge, but starts no further left than 55 pixels past the middle.
    // With W = 400 and mw = 200 x0 is 255, and the columns beyond 399 are skipped in the loop.
    const int x0 = std::max(W / 2 + 55, W - mw);
    const int y0 = std::min(int(0.55f * float(H) + float(mh)), H - mh);
    const auto& m = scaled->pixels();
    auto& px = shot.mutablePixels();
    for (int y = 0; y < mh; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= H) continue;
        for (int x = 0; x < mw; ++x) {
            const int sx = x0 + x;
            if (sx < 0 || sx >= W) continue;
            const std::uint8_t* w = &m[(std::size_t(y) * mw + x) * 4];
            if (w[3] == 0) continue;
            // The mark's own alpha scales the fixed opacity: at 255 A equals WatermarkOpacity, and
            // at lower alpha more of the picture shows through.
            const float A = WatermarkOpacity * float(w[3]) / 255.0f;
            std::uint8_t* p = &px[(std::size_t(sy) * W + sx) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(float(w[c]) * A + float(p[c]) * (1 - A)));
            // The picture is RGB: the blended alpha does not stay in it.
        }
    }
    shot.Apply();
}

// Holds one share at a time: a new call replaces the stored callback, and answers for the earlier
// share no longer match the serial.
void DataSender::ShareImage(const std::string& text, std::function<void(bool)> confirm) {
    _text = text;
    _confirmReturn = std::move(confirm);
    // If this share gets 5, Confirm raises the counter to 6, and a timer or picture still carrying
    // 5 is ignored.
    const int serial = ++shareSerial_;
    // Set before the picture is requested, so a read that gives no answer still ends in
    // Confirm(false).
    Invoke(
        [this, serial] {
            if (serial == shareSerial_) Confirm(false);
        },
        ShareCancelDelay, "DataSender.ShareCancel");
    engine::Ref<DataSender> self(this);
    GetScreenshot([self, serial](const engine::Texture* shot) {
        if (!self || serial != self->shareSerial_ || !self->_confirmReturn) return;
        if (!shot) {
            self->Confirm(false);
            return;
        }
        std::filesystem::path data;
        // The folder of the preferences file serves as the data folder; with another kind of store
        // data stays empty.
        if (auto* file = dynamic_cast<engine::FilePreferences*>(&engine::Preferences::Instance()))
            data = file->Path().parent_path();
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        std::string error;
        const auto written = ScreenShotShare::Write(shot->width(), shot->height(), shot->pixels(), data,
                                                    ScreenShotShare::PicturesFolder(data), stamp, error);
        std::string message;
        if (written) {
            self->lastShared_ = written->string();
            message = LocalizationController::GetStr("SHARE_SAVED") + "\n" + written->parent_path().string() +
                      "/\n" + written->filename().string();
        } else {
            engine::Log::Warning("DataSender: " + error);
            message = LocalizationController::GetStr("SHARE_FAILED");
        }
        // Our share sheet: the pop-up that says where the picture went.
        if (auto* pop = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl))
            pop->DelayCallPopUp(self->SharedPopUp, PopUpTextDelay, "Pop_Text2", message);
        // The caller hears true just when a file was written; the pop-up is queued in both cases
        // if its control is found.
        self->Confirm(written.has_value());
    });
}

// Ends the current share. The callback is moved out and the member cleared before the call, so a
// callback that starts a new share does not have its own callback wiped, and a second Confirm
// finds nothing to run.
void DataSender::Confirm(bool result) {
    ++shareSerial_; // later answers of this share are ignored
    auto confirm = std::move(_confirmReturn);
    _confirmReturn = nullptr;
    if (confirm) confirm(result);
}

// ---------------------------------------------------------------- social page

void DataSender::FaceBookLikePage(FacebookLikeBtn* button) {
    // Once the like has been rewarded, the page is not opened from here again.
    if (SavedKeys::Read(SavedKeys::FaceBookLiked) == 1) return;
    // Saved before the page opens, so that Start can settle the visit if the game is closed
    // meanwhile.
    SavedKeys::Write(SavedKeys::TryFB, 1);
    engine::Preferences::Instance().Save();
    faceBookLikeBtn = button;
    // dt holds the moment the page was opened, not a frame's length; OnApplicationResumed
    // subtracts it.
    dt = engine::Time::realtimeSinceStartup();
    engine::UrlOpener::Open(socialPage);
    isShareCheck = true;
}

// Reads the key once: a negative likeRewarded_ means not read yet, then 0 or 1 is kept. LikeResult
// sets it to 1 itself, since the key is not read again.
bool DataSender::LikeRewarded() {
    if (likeRewarded_ < 0) likeRewarded_ = SavedKeys::Read(SavedKeys::FaceBookLiked) == 1 ? 1 : 0;
    return likeRewarded_ == 1;
}

void DataSender::OnApplicationPause(bool paused) {
    if (!paused) OnApplicationResumed();
}

void DataSender::OnApplicationResumed() {
    if (!socialReward || !isShareCheck) return;
    const float away = engine::Time::realtimeSinceStartup() - dt;
    // Returning here leaves isShareCheck set, so the real return is still measured.
    if (away <= 0.1f) return; // the focus change of opening the page itself
    isShareCheck = false;
    SavedKeys::Write(SavedKeys::TryFB, 0);
    // The time away stands in for the like: if timeToConfirmLike were 5, 3 seconds would fail and
    // 7 would pass.
    LikeResult(away >= timeToConfirmLike);
}

// Called on return to the game or, after a restart, from Start. A failed try clears TryFB and
// leaves FaceBookLiked alone, so the player can try again.
void DataSender::LikeResult(bool liked) {
    if (liked && SavedKeys::Read(SavedKeys::FaceBookLiked) == 1) liked = false; // the gem comes once
    SavedKeys::Write(SavedKeys::TryFB, 0);
    if (liked) {
        // Both keys before the gem: the gem's save then keeps them with it.
        SavedKeys::Write(SavedKeys::FaceBookLiked, 1);
        likeRewarded_ = 1;
        if (auto* sc = engine::GameObject::Find(SceneNames::SceneControl))
            sc->SendMessage("AddGemsFromfaceBookLike", 1);
        // After a restart FaceBookLikePage may not have run, so there may be no button to hide.
        if (faceBookLikeBtn) faceBookLikeBtn->HideForGood();
        engine::Log::Info("gems added for like");
    } else {
        engine::Log::Info("gems NOT added for like. NO LIKE");
    }
    engine::Preferences::Instance().Save();
    if (auto* pop = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl)) {
        pop->CallPopUp(GiftPopUp);
        pop->SetTextWhenShown(
            GiftPopUp, "Pop_Text",
            LocalizationController::GetStr(liked ? "FACEBOOK_PAGE_WAS_LIKED" : "FACEBOOK_PAGE_FAILED"));
        pop->SetTextWhenShown(GiftPopUp, "Pop_Text2",
                              LocalizationController::GetStr(liked ? "1_GEMS" : "0_GEMS"));
    }
}
