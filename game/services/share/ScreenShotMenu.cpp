/*
 * Runs the photo part of the death window: it picks one of two cameras, draws it once after a
 * delay, pastes the picture into a small holder, and shares it when a tap enlarges it.
 * MakeScreenShootMenu resets the state and opens the window; from then on Update drives the steps
 * in order, with `isScreenWasMade` and `isScreenWasPasted` letting each happen once per opening.
 * `isScaleDown` chooses the place the holder glides to. `shareSerial_` changes on opening and on
 * Close, which is how delayed shares and late answers are told from current ones. After the run
 * ends, the same photo may be offered again through a pop-up.
 */
#include "game/services/share/ScreenShotMenu.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/gameservice/PlatformGameService.h"
#include "game/services/share/DataSender.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(ScreenShotMenu);

void ScreenShotMenu::Describe(engine::TypeBuilder& t) {
    t.Field("dataSender", &ScreenShotMenu::dataSender);
    t.Field("frontSender", &ScreenShotMenu::frontSender);
    t.Field("guiResurect", &ScreenShotMenu::guiResurect);
    t.Field("characterHolder", &ScreenShotMenu::characterHolder);
    t.Field("frontTextShare", &ScreenShotMenu::frontTextShare);
    t.Field("noPhotoColor", &ScreenShotMenu::noPhotoColor);
    t.Field("photoFilters", &ScreenShotMenu::photoFilters);
    t.Field("screenPlacePos", &ScreenShotMenu::screenPlacePos);
    t.Field("screenCenterPlacePos", &ScreenShotMenu::screenCenterPlacePos);
    t.Field("screenOriginPos", &ScreenShotMenu::screenOriginPos);
    t.Field("photoStartPos", &ScreenShotMenu::photoStartPos);
    t.Field("shareBtnOffset", &ScreenShotMenu::shareBtnOffset);
    t.Field("screenshotImage", &ScreenShotMenu::screenshotImage);
    t.Field("delayToMakeScreen", &ScreenShotMenu::delayToMakeScreen);
    t.Field("shareBtn", &ScreenShotMenu::shareBtn);
    t.Field("photoBtn", &ScreenShotMenu::photoBtn);
    t.Field("windowRoot", &ScreenShotMenu::windowRoot);
    t.Field("photoHolder", &ScreenShotMenu::photoHolder);
    t.Field("hashTag", &ScreenShotMenu::hashTag);
    t.Field("scoreTexts", &ScreenShotMenu::scoreTexts);
    t.Field("SharePopUp", &ScreenShotMenu::SharePopUp);
}

ScreenShotMenu* ScreenShotMenu::Find() {
    return engine::GameObject::FindComponent<ScreenShotMenu>("Gui_ShareWindow");
}

void ScreenShotMenu::Awake() {
    // The scale must be read here, before an opening sets the holder's scale to zero; both glide
    // targets derive from it.
    if (photoHolder) {
        originScale = photoHolder->localScale();
        endScale = originScale * SmallScaleShare;
    }
    if (windowRoot) windowRoot->gameObject()->SetActive(false);
    // The window's buttons are seen through the game GUI's camera (a template cannot name it).
    auto* gui = engine::GameObject::FindComponent<engine::Camera>(SceneNames::GuiCamera);
    for (Menu_BtnSc* b : {photoBtn, shareBtn})
        if (b && !b->OverrideCam) b->OverrideCam = gui;
}

void ScreenShotMenu::Start() {
    if (RunnerPresentation* hub = RunnerPresentation::OfScene()) {
        hub->Attach(*this);
        attached_ = true;
    }
}

void ScreenShotMenu::OnDestroy() {
    // The hub is looked up again rather than kept, since it may already be gone when the scene is
    // torn down.
    if (attached_)
        if (RunnerPresentation* hub = RunnerPresentation::OfScene()) hub->Detach(*this);
    attached_ = false;
}

// Picks a square slice of the picture: x of the result is the vertical offset, y the height, both
// as fractions. A 1080 x 1920 photo gives h = 0.5625, which is 1080 rows, starting at row 0 for
// the run view and at 0.4375 less CloseUpUvLift for the close-up. Pictures wider than tall keep
// their full height, and a zero height gives 1 instead of dividing by zero.
engine::Vector2 ScreenShotMenu::UvRect(int width, int height, bool closeUp) {
    const float h = height > 0 ? std::min(float(width) / float(height), 1.0f) : 1.0f;
    const float y = closeUp ? std::clamp(1 - h - CloseUpUvLift, 0.0f, 1.0f) : 0.0f;
    return {y, h};
}

void ScreenShotMenu::MakeScreenShootMenu(bool rewarderBtn) {
    isRewarderBtn = rewarderBtn;
    const ChallengeController* cc = ChallengeController::Existing();
    const int animalForm = cc ? cc->challengeData.animalForm : 0;
    // Without a front camera the choice falls to `dataSender`, whatever the form and the random
    // roll say.
    currentSender = UsesRunView(animalForm, engine::Random::Range(-1.0f, 1.0f)) || !frontSender ? dataSender
                                                                                                : frontSender;
    open_ = true;
    if (windowRoot) windowRoot->gameObject()->SetActive(true);
    if (screenshotImage) {
        auto mat = screenshotImage->material();
        // The last death's picture is dropped and the image hidden until ShowPhoto has a new one.
        mat->SetMainTexture(nullptr);
        mat->SetColor(noPhotoColor);
        screenshotImage->gameObject()->SetActive(false);
    }
    if (photoHolder) {
        photoHolder->SetLocalPosition(photoStartPos);
        // Starts at nothing, so the glide in Update makes the empty frame grow into its small
        // place.
        photoHolder->SetLocalScale(engine::Vector3(0, 0, 0));
    }
    if (shareBtn)
        shareBtn->transform()->SetLocalPosition((isRewarderBtn ? screenPlacePos : screenCenterPlacePos) +
                                                shareBtnOffset);
    SetShareEnabled(true);
    timeToMakeScreen = 0;
    sinceRender_ = 0;
    isScreenWasMade = false;
    isScreenWasPasted = false;
    isScaleDown = true;
    canBeScaled = true;
    ++shareSerial_; // a share of the last death no longer counts
}

// True when the holder is near its current target. Tolerances are needed because the glide covers
// a fraction of the remaining way each frame and so only approaches the target.
bool ScreenShotMenu::Settled() const {
    if (!photoHolder) return true;
    const engine::Vector3 pos =
        isScaleDown ? (isRewarderBtn ? screenPlacePos : screenCenterPlacePos) : screenOriginPos;
    const engine::Vector3 scale = isScaleDown ? endScale : originScale;
    return (photoHolder->localPosition() - pos).magnitude() < 0.005f &&
           (photoHolder->localScale() - scale).magnitude() < 0.01f;
}

void ScreenShotMenu::Close() {
    open_ = false;
    canBeScaled = false;
    // Makes a share still waiting in Invoke do nothing, and keeps a late answer from touching the
    // window.
    ++shareSerial_;
    if (windowRoot) windowRoot->gameObject()->SetActive(false);
}

void ScreenShotMenu::Update() {
    if (!open_) return;
    // The resurrection screen hides the window when it closes.
    if (windowRoot && !windowRoot->gameObject()->activeSelf()) {
        open_ = false;
        canBeScaled = false;
        return;
    }
    // Unscaled time keeps the photo coming when the game's time scale is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    timeToMakeScreen += dt;
    const float due = deathType == 2 ? QuickDeathDelay : delayToMakeScreen;
    if (!isScreenWasMade && timeToMakeScreen >= due) TakePhoto();
    if (isScreenWasMade && !isScreenWasPasted && currentSender && currentSender->HasRender()) {
        // Counted only once a render texture exists; the wait leaves time for the frame that draws
        // into it.
        sinceRender_ += dt;
        if (sinceRender_ >= PhotoShowDelay) ShowPhoto();
    }
    if (canBeScaled && photoHolder) {
        const engine::Vector3 pos =
            isScaleDown ? (isRewarderBtn ? screenPlacePos : screenCenterPlacePos) : screenOriginPos;
        const engine::Vector3 scale = isScaleDown ? endScale : originScale;
        // PlacementRate is the share of the remaining way covered per frame: at 0.1, a gap of 1
        // would become 0.9, then 0.81.
        photoHolder->SetLocalPosition(photoHolder->localPosition() +
                                      (pos - photoHolder->localPosition()) * PlacementRate);
        photoHolder->SetLocalScale(photoHolder->localScale() +
                                   (scale - photoHolder->localScale()) * PlacementRate);
    }
    // Taps are read and cleared every frame, so one made before the picture is pasted is dropped
    // rather than acted on later. The photo toggles both ways, while the share button only works
    // from the small place.
    const bool photoTap = photoBtn && photoBtn->Active;
    const bool shareTap = shareBtn && shareBtn->Active;
    if (photoBtn) photoBtn->Active = false;
    if (shareBtn) shareBtn->Active = false;
    if (isScreenWasPasted && (photoTap || (shareTap && shareEnabled && isScaleDown))) SetScreenState();
}

void ScreenShotMenu::TakePhoto() {
    // Set before the sender check, so a window without a camera does not try again each frame.
    isScreenWasMade = true;
    if (!currentSender) return;
    // Captions and score have to be in place before MakeRender, as they are part of the picture;
    // AfterPhoto hides the captions again once it is drawn. The close-up uses its own caption
    // instead of the hash tag.
    if (hashTag) hashTag->gameObject()->SetActive(true);
    const ChallengeController* cc = ChallengeController::Existing();
    const std::string score = std::to_string(cc ? static_cast<int>(cc->challengeData.score) : 0);
    for (engine::TextMesh* t : scoreTexts)
        if (t) t->text = score;
    if (currentSender == frontSender) {
        if (hashTag) hashTag->gameObject()->SetActive(false);
        AttachCloseUp();
    }
    // The callback runs at the end of the frame, when this component may be gone, so it holds a
    // checked reference.
    engine::Ref<ScreenShotMenu> self(this);
    currentSender->MakeRender([self] {
        if (self) self->AfterPhoto();
    });
}

// Depth-first search below the runner for an active bone, with an explicit stack instead of
// recursion. Matching the ending "elvis" accepts both "Pelvis" and "pelvis", with any prefix. The
// length test comes first because the unsigned subtraction would wrap on shorter names. Null when
// there is no runner or no active match.
engine::Transform* ScreenShotMenu::PelvisOfCharacter() const {
    engine::Transform* body = GameInfo::CharT;
    if (!body) return nullptr;
    std::vector<engine::Transform*> open{body};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        const std::string& n = t->gameObject()->name;
        if (n.size() >= 5 && n.compare(n.size() - 5, 5, "elvis") == 0 && t->gameObject()->activeInHierarchy())
            return t;
        for (engine::Transform* c : t->children())
            open.push_back(c);
    }
    return nullptr;
}

void ScreenShotMenu::AttachCloseUp() {
    engine::Transform* pelvis = PelvisOfCharacter();
    engine::Transform* cam = frontSender->transform();
    if (!pelvis) return; // no body shown: the close-up stays where it rests
    // Placed at the pelvis rather than parented to it: the models' bones carry scale, which a
    // camera and its caption would take on. The pose comes from the runner's own facing, as bones
    // are turned every which way.
    const engine::Transform* facing = GameInfo::CharT;
    const engine::Vector3 at = pelvis->position();
    cam->SetPosition(at + facing->forward() * CloseUpDistance + facing->up() * CloseUpHeight);
    cam->LookAt(at + facing->up() * CloseUpLookHeight, facing->up());
    if (frontTextShare) frontTextShare->gameObject()->SetActive(true);
}

// Undoes what TakePhoto set up, whichever camera was used: the front camera returns to its
// holder's origin and the captions go off, so they do not stay in the scene.
void ScreenShotMenu::AfterPhoto() {
    if (frontSender) {
        if (characterHolder && frontSender->transform()->parent() != characterHolder)
            frontSender->transform()->SetParent(characterHolder, false);
        frontSender->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    }
    if (frontTextShare) frontTextShare->gameObject()->SetActive(false);
    if (hashTag) hashTag->gameObject()->SetActive(false);
}

void ScreenShotMenu::ShowPhoto() {
    // Set first, so Update does not call this again. The render texture is used unchecked below;
    // Update calls only when HasRender is true.
    isScreenWasPasted = true;
    if (!screenshotImage || !currentSender) return;
    const auto& rt = currentSender->renderTexure;
    const ChallengeController* cc = ChallengeController::Existing();
    const int zone = cc ? cc->challengeData.location : 1;
    auto mat = screenshotImage->material();
    mat->SetMainTexture(rt);
    // Zones count from 1, filters from 0, and the index stops at 4 or the last filter: with three
    // filters, zone 5 gives min(4, 2) = 2. The empty check also keeps the clamp's upper bound from
    // going below zero.
    if (!photoFilters.empty())
        mat->SetColor(photoFilters[std::size_t(
            std::clamp(zone - 1, 0, std::min<int>(4, int(photoFilters.size()) - 1)))]);
    const engine::Vector2 uv = UvRect(rt->width(), rt->height(), currentSender == frontSender);
    mat->SetTextureScale("_MainTex", engine::Vector2(1, uv.y));
    mat->SetTextureOffset("_MainTex", engine::Vector2(0, uv.x));
    screenshotImage->gameObject()->SetActive(true);
}

// Flips between the small and the enlarged place; only enlarging starts a share. The serial is
// copied now and compared after ShareDelay, so closing or reopening the window in between cancels
// it.
void ScreenShotMenu::SetScreenState() {
    isScaleDown = !isScaleDown;
    if (isScaleDown) return;
    // Out of the small place: the countdown waits while the picture is shared.
    SetShareEnabled(false);
    if (guiResurect) guiResurect->gameObject()->SendMessage("StopTimer");
    const int serial = shareSerial_;
    Invoke(
        [this, serial] {
            if (serial == shareSerial_) Share();
        },
        ShareDelay, "ScreenShotMenu.Share");
}

// Builds the message from the localized text, putting the score in place of the first "{0}"; a
// text without it is sent unchanged.
void ScreenShotMenu::Share() {
    DataSender* sender = currentSender ? currentSender : dataSender;
    if (!sender) return;
    const ChallengeController* cc = ChallengeController::Existing();
    std::string text = LocalizationController::GetStr("TWITTER_MESS_ANDROID") + " ";
    if (auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(cc ? static_cast<int>(cc->challengeData.score) : 0));
    engine::Ref<ScreenShotMenu> self(this);
    const int serial = shareSerial_;
    // Two guards for a late answer: `self` covers a destroyed component, the serial a window
    // closed or reopened meanwhile.
    sender->ShareImage(text, [self, serial](bool result) {
        if (self) self->OnShareConfirmed(result, serial == self->shareSerial_);
    });
}

// An answer for the same window brings the picture back to its small place and the button with it,
// on failure too. The count and the analytics event follow for any answer.
void ScreenShotMenu::OnShareConfirmed(bool result, bool sameWindow) {
    engine::Log::Info(std::string("ShareConfirmReturn=") + (result ? "True" : "False"));
    if (sameWindow) {
        SetShareEnabled(true);
        isScaleDown = true;
    }
    ++shares_;
    AnalyticsController<>().ShareScreenShot();
}

void ScreenShotMenu::SetShareEnabled(bool enabled) {
    shareEnabled = enabled;
    if (shareBtn) shareBtn->gameObject()->SetActive(enabled);
}

// Close leaves `isScreenWasMade` and `currentSender` as they are, and the delayed offer depends on
// both.
void ScreenShotMenu::OnRunEnd() {
    Close();
    // The run's score reaches the board when the statistics fold, a moment after the run ends.
    Invoke([this] { OfferIfBest(); }, 1.0f, "ScreenShotMenu.Offer");
}

// Offers sharing only when this death's photo was taken and its render still exists, and the last
// score ranks 0, the top place.
void ScreenShotMenu::OfferIfBest() {
    const PlatformGameService* gs = PlatformGameService::Find();
    if (!isScreenWasMade || !currentSender || !currentSender->HasRender() || !gs || gs->LastScoreRank() != 0)
        return;
    if (auto* pop = engine::GameObject::FindComponent<PopUpControlSc>(SceneNames::PopupControl)) {
        engine::Log::Info("ScreenShotMenu: a new best score; sharing offered");
        pop->CallPopUp(SharePopUp);
    }
}
