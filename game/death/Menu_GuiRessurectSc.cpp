/*
 * Runs the screen between the runner's death and the end of the run. CallRessurectionGui opens it
 * and sets price, countdown, notes and buttons; while MenuActive is true, Update polls the
 * buttons' Active flags, animates and counts down. Enough gems or a watched video lead to
 * Ressurect, which starts the runner's own routine. A skip or a spent countdown leads to
 * ShowCommercialAll, DeactivateGui and EndTheRun, in that order. Both paths close through
 * DeactivateGui, which brings back the pause and HUD groups hidden at opening.
 */
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/services/share/ScreenShotMenu.h"

#include "engine/math/Mathf.h"
#include "engine/platform/Network.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/challenge/ChallengeController.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/TextWrap.h"
#include "game/menu/BlendControlSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

#include <cmath>

REGISTER_COMPONENT(Menu_GuiRessurectSc);

namespace {

// Characters outside markup tags; a UTF-8 sequence counts once.
void ShowObject(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

int BlendID() {
    // The static keeps the property id, so the name is looked up once and not at each fade step.
    static const int id = engine::Shader::PropertyToID("_Blend");
    return id;
}

// Only real changes touch the material, so a finished fade costs nothing per frame.
void SetBlend(engine::Material* m, float v) {
    if (m && m->GetFloat(BlendID()) != v) m->SetFloat(BlendID(), v);
}

void SetAlpha(engine::TextMesh* t, float a) {
    if (t && t->color.a != a) t->color.a = a;
}

void SetZ(engine::Transform* t, float z) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    p.z = z;
    t->SetLocalPosition(p);
}

void SetText(engine::TextMesh* t, const std::string& text) {
    if (t) t->text = text;
}

// Gives null for a list shorter than expected, which the setters above accept, so a scene with
// fewer texts or elements still runs.
template <class T> T* At(const std::vector<T*>& list, std::size_t i) {
    return i < list.size() ? list[i] : nullptr;
}

} // namespace

void Menu_GuiRessurectSc::Describe(engine::TypeBuilder& t) {
    t.Field("trRoot", &Menu_GuiRessurectSc::trRoot);
    t.Field("timerTm", &Menu_GuiRessurectSc::timerTm);
    t.Field("PriceText", &Menu_GuiRessurectSc::PriceText);
    t.Field("RessBtn", &Menu_GuiRessurectSc::RessBtn);
    t.Field("SkipBtn", &Menu_GuiRessurectSc::SkipBtn);
    t.Field("RVBtn", &Menu_GuiRessurectSc::RVBtn);
    t.Field("btnEl", &Menu_GuiRessurectSc::btnEl);
    t.Field("btnAnim_C", &Menu_GuiRessurectSc::btnAnim_C);
    t.Field("btnAnim_A", &Menu_GuiRessurectSc::btnAnim_A);
    t.Field("backPlateMat", &Menu_GuiRessurectSc::backPlateMat);
    t.Field("SubMat", &Menu_GuiRessurectSc::SubMat);
    t.Field("AnimatedTextMesh", &Menu_GuiRessurectSc::AnimatedTextMesh);
    t.Field("pauseGroup", &Menu_GuiRessurectSc::pauseGroup);
    t.Field("hudGroups", &Menu_GuiRessurectSc::hudGroups);
    t.Field("photo", &Menu_GuiRessurectSc::photo);
    t.Field("screenshotMenu", &Menu_GuiRessurectSc::screenshotMenu);
    t.Method("StopTimer", &Menu_GuiRessurectSc::StopTimer);
    t.Field("note_root", &Menu_GuiRessurectSc::note_root);
    t.Field("note_Template", &Menu_GuiRessurectSc::note_Template);
    t.Field("note_headerText", &Menu_GuiRessurectSc::note_headerText);
    t.Field("note_objectiveIcon", &Menu_GuiRessurectSc::note_objectiveIcon);
    t.Field("ressPlate", &Menu_GuiRessurectSc::ressPlate);
    t.Field("noGemsText", &Menu_GuiRessurectSc::noGemsText);
    t.Field("lackPriceColour", &Menu_GuiRessurectSc::lackPriceColour);
    t.Method("DeactivateGui", &Menu_GuiRessurectSc::DeactivateGui);
}

// Fills only the pointers that are still null, so values set beforehand stay and a failed search
// is tried again at the next call.
void Menu_GuiRessurectSc::FindReferences() {
    if (!SSC) SSC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!LC) LC = engine::GameObject::FindComponent<Core_LevelControlSc>(SceneNames::SceneControl);
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
}

void Menu_GuiRessurectSc::Start() {
    FindReferences();
    // In the game scene the interstitial requests go to the main menu (tests may set their own).
    if (!CallCommercial)
        if (engine::Ref<Menu_MainSc> menu =
                engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl))
            CallCommercial = [menu](float t1, float t2) {
                // The reference is tested at each call, since the menu may be gone by the time an
                // interstitial is asked for.
                if (menu) menu->CallCommercial(t1, t2);
            };
    MenuTransp = 0;
    SetBlend(backPlateMat.get(), 0);
    SetBlend(SubMat.get(), 0);
    for (engine::TextMesh* t : AnimatedTextMesh)
        SetAlpha(t, 0);
    for (engine::TextMesh* t : note_headerText)
        SetAlpha(t, 0);
    if (backPlateMat) backPlateMat->SetRenderQueue(BackPlateQueue);
    if (SubMat) SubMat->SetRenderQueue(SubPlateQueue);
    if (noGemsText) noGemsText->gameObject()->SetActive(false);
}

// The scene's own looks of the gem button, taken at the first opening, before any change.
void Menu_GuiRessurectSc::ReadLooks() {
    if (looksRead_) return;
    // Read once only: at a later opening the plate may still be grey and the price red, and those
    // would be taken for the normal look.
    looksRead_ = true;
    if (ressPlate) plateColour_ = ressPlate->material()->GetColor("_Color");
    if (engine::TextMesh* price = At(PriceText, 0)) priceColour_ = price->color;
    if (RessBtn) ressBtnX_ = RessBtn->transform()->localPosition().x;
}

bool Menu_GuiRessurectSc::IsInternetAvailable() const {
    return engine::Network::Reachable();
}

AdvertisementsController* Menu_GuiRessurectSc::Ads() const {
    // A failed search is not remembered, so the next call looks again.
    if (!ads_) ads_ = AdvertisementsController::Find();
    return ads_.get();
}

bool Menu_GuiRessurectSc::VideoOffered() const {
    const AdvertisementsController* ads = Ads();
    return IsInternetAvailable() && ads && ads->HasRewardedService();
}

int Menu_GuiRessurectSc::Price() const {
    // The first resurrection costs 1 gem; after two in the run the next costs 3. Without the
    // session statistics the price is 1.
    return (SSC ? SSC->Ressurections : 0) + 1;
}

engine::Routine Menu_GuiRessurectSc::CallRessurectionGui() {
    FindReferences();
    if (fixVar++ > 0) co_return; // once per death
    ReadLooks();
    ShowObject(pauseGroup, false);
    for (engine::Transform* g : hudGroups)
        ShowObject(g, false);
    stopTimer = false;
    videoPending = false;
    if (SavedKeys::Read(SavedKeys::LateGPC) == 0) {
        // Written before the intro test, so this branch is not entered again while the saved flag
        // stays 1, whether or not the message was sent.
        SavedKeys::Write(SavedKeys::LateGPC, 1);
        if (SavedKeys::Read(SavedKeys::IntroSuperDone) == 1)
            if (engine::GameObject* inApp = engine::GameObject::Find(SceneNames::InAppControl))
                inApp->SendMessage("ConnectToPlaySertivce");
    }
    MenuActive = true;
    ShowObject(trRoot, true);
    SetBlend(backPlateMat.get(), 0);
    SetBlend(SubMat.get(), 0);
    const std::string price = std::to_string(Price());
    for (engine::TextMesh* t : PriceText)
        SetText(t, price);
    btnAnimMode = true;
    AnimateButtons(0); // this frame already shows the start of the slide and fade
    ressTimer = Countdown;
    // No countdown shows -1, so the next call must write the text even if the last value shown was
    // the same.
    shownSeconds_ = -1;
    ShowSeconds(static_cast<int>(Countdown));
    AlmostThere();
    skiplock = false;
    // Decided once per opening: a connection that comes or goes later does not change whether the
    // button is shown.
    RVBtnShown = VideoOffered() && GameInfo::RVRessurectCount < MaxVideoResurrections;
    if (RVBtn) RVBtn->gameObject()->SetActive(RVBtnShown);
    if (screenshotMenu) screenshotMenu->MakeScreenShootMenu(RVBtnShown);
    lackFeedback = 0;
    if (noGemsText) noGemsText->gameObject()->SetActive(false);
    // Paints the affordable or lacking look at once, without waiting for the first Update.
    UpdateAffordLook(0);
    co_return;
}

void Menu_GuiRessurectSc::Update() {
    if (!MenuActive) return;
    const float dt = engine::Time::deltaTime();
    if (videoPending) {
        // Waiting for the video's answer: no other way out meanwhile, or a press in the second
        // after the video closed could pay gems for a runner the video then raises again.
        for (Menu_BtnSc* b : {RessBtn, SkipBtn, RVBtn})
            if (b) b->Active = false;
    }
    if (RessBtn && RessBtn->Active) StartRoutine(RessurectWithGems());
    if (SkipBtn && SkipBtn->Active && !skiplock) {
        SkipBtn->Active = false;
        // skiplock keeps further presses from starting a second Skip while the first waits out its
        // half second.
        skiplock = true;
        if (photo) photo->SetActive(false);
        StartSplashIn();
        StartRoutine(Skip());
    }
    if (RVBtn && RVBtn->Active && IsInternetAvailable()) {
        RVBtn->Active = false;
        RessurectWithRewardedVideo();
    }
    if (!MenuActive) return; // a button closed the screen
    AnimateButtons(dt);
    UpdateAffordLook(dt);
    UpdateAlmostThereNotes();
    if (ressTimer > 0 && !stopTimer) {
        ressTimer -= dt;
        // Whole seconds are rounded down, so 9.98 shows 9. The max keeps the last frame from
        // showing -1: 0.01 left minus a 0.016 frame is -0.006, whose floor would be -1.
        ShowSeconds(static_cast<int>(std::floor(std::max(ressTimer, 0.0f))));
        if (ressTimer <= 0) { // a frame may land exactly on 0 (0.5 s or 1/64 s frames)
            StartSplashIn();
            ShowCommercialAll();
            DeactivateGui();
            EndTheRun();
        }
    }
}

void Menu_GuiRessurectSc::ShowSeconds(int seconds) {
    if (seconds == shownSeconds_) return; // the text changes once a second, not every frame
    shownSeconds_ = seconds;
    SetText(timerTm, std::to_string(seconds));
}

// Advances the slide and the fade by dt. A dt of 0 applies the present state without moving it,
// which the opening and DeactivateGui both use.
void Menu_GuiRessurectSc::AnimateButtons(float dt) {
    if (btnAnimMode)
        btnAnim += SlideSpeed * dt;
    else
        btnAnim = 0;
    const float c = btnAnim_C.Evaluate(btnAnim);
    const float a = btnAnim_A.Evaluate(btnAnim);
    SetZ(At(btnEl, 1), c);
    SetZ(At(btnEl, 3), a);
    // With the lag of 0.0365, c = 0.05 gives 0.0135; c = 0 gives -0.0365, held at -0.0066; c = 0.1
    // gives 0.0635, held at 0.0253.
    SetZ(At(btnEl, 0), engine::Mathf::Clamp(c - ElementLag, ElementMinZ, ElementMaxZ));
    SetZ(At(btnEl, 2), engine::Mathf::Clamp(a - ElementLag, ElementMinZ, ElementMaxZ));

    if (btnAnimMode) {
        // Left unclamped on purpose of the test below: the plate is full after about 0.67 s (1 /
        // 1.5), and the sub-plate appears in one step once the value has passed 1.
        MenuTransp += FadeSpeed * dt;
        const float shown = engine::Mathf::Clamp01(MenuTransp);
        SetBlend(backPlateMat.get(), shown);
        for (engine::TextMesh* t : AnimatedTextMesh)
            SetAlpha(t, shown);
        if (MenuTransp > 1) SetBlend(SubMat.get(), 1);
    } else {
        MenuTransp = 0;
        SetBlend(backPlateMat.get(), 0);
        // The texts go too, so a reopened screen never shows them for a frame over an empty plate.
        for (engine::TextMesh* t : AnimatedTextMesh)
            SetAlpha(t, 0);
    }
}

engine::Routine Menu_GuiRessurectSc::Skip() {
    // The screen stays up for this half second while the splash started by Update comes in.
    co_await engine::WaitForSeconds(0.5f);
    ShowCommercialAll();
    DeactivateGui();
    EndTheRun();
    skiplock = false;
}

void Menu_GuiRessurectSc::StartSplashIn() {
    // The routine is started on the blend object, so it belongs to that object and not to this
    // screen.
    if (auto* blend = engine::GameObject::FindComponent<BlendControlSc>(SceneNames::BlendControl))
        blend->StartRoutine(blend->AnimateSplashIn());
}

// A set EndRun callback takes the place of the scene message; the two are never both used.
void Menu_GuiRessurectSc::EndTheRun() {
    if (EndRun)
        EndRun();
    else if (engine::GameObject* scene = engine::GameObject::Find(SceneNames::SceneControl))
        scene->SendMessage("DeactivateSession");
}

engine::Routine Menu_GuiRessurectSc::RessurectWithGems() {
    FindReferences();
    // Taken before Ressurections goes up, because Price() would then be one higher than what the
    // player was shown and charged.
    const int p = Price();
    if (RessBtn) RessBtn->Active = false;
    MenuActive = false;
    if (SSC && SSC->Cur_Gems.GetValue() >= p) {
        ++SSC->Ressurections;
        SSC->Pay(0, p);
        Ressurect();
        AnalyticsController<>().GemsOperation(GemsOperationType::Spend, GemsPlacement::Resurection, p);
    } else {
        MenuActive = true; // too few gems: the press changes nothing, the player is told why
        StartLackFeedback();
    }
    co_return;
}

// Stops the countdown and asks for a video. The outcome arrives through one of two callbacks, and
// only a video reported as watched counts towards the limit and raises the runner.
void Menu_GuiRessurectSc::RessurectWithRewardedVideo() {
    if (!IsInternetAvailable() || videoPending) return;
    AdvertisementsController* ads = Ads();
    if (!ads) return;
    stopTimer = true;
    videoPending = true;
    // The callbacks may come after this component is gone, so they hold a reference they can test
    // instead of a bare this.
    engine::Ref<Menu_GuiRessurectSc> self(this);
    ads->ShowRewardedAd(
        [self](bool watched) {
            if (!self) return;
            self->videoPending = false;
            if (!self->MenuActive) return; // the screen went meanwhile: nobody to raise
            if (watched) {
                ++GameInfo::RVRessurectCount;
                self->Ressurect();
            } else {
                // The countdown goes on from where it stopped: a video left with 6 seconds on the
                // timer gives those 6 seconds back, not a new 10.
                self->stopTimer = false;
            }
        },
        AdsPlacement::Resurection,
        [self] {
            if (!self) return;
            self->videoPending = false;
            // This path reports no result, so it raises nobody and just frees the buttons and the
            // countdown.
            self->stopTimer = false;
        });
}

void Menu_GuiRessurectSc::Ressurect() {
    // The runner owns this routine, so closing the screen right after does not depend on it. With
    // no runner the screen only closes.
    if (Core_CharacterControllerSc* runner = GameInfo::PlayerSc) runner->StartRoutine(runner->Resurrect());
    DeactivateGui();
}

// Puts everything the opening changed back to rest. It is also registered by name in Describe, so
// it has to work on a screen that was never opened.
void Menu_GuiRessurectSc::DeactivateGui() {
    MenuActive = false;
    btnAnimMode = false;
    ShowObject(trRoot, false);
    MenuTransp = 0;
    // Must follow btnAnimMode = false: only then does this call take the branch that resets the
    // slide and clears the texts.
    AnimateButtons(0);
    DeactiveteAlmostThere();
    if (photo) photo->SetActive(false);
    ShowObject(pauseGroup, true);
    for (engine::Transform* g : hudGroups)
        ShowObject(g, true);
    lackFeedback = 0;
    if (noGemsText) noGemsText->gameObject()->SetActive(false);
    // A shake may have been cut short, so x is put back. Before ReadLooks has run ressBtnX_ is
    // only its default 0, and the button would jump there.
    if (RessBtn && looksRead_) {
        engine::Vector3 p = RessBtn->transform()->localPosition();
        p.x = ressBtnX_;
        RessBtn->transform()->SetLocalPosition(p);
    }
}

void Menu_GuiRessurectSc::StartLackFeedback() {
    // Each new press without enough gems starts the full time again.
    lackFeedback = LackFeedbackTime;
    if (noGemsText) {
        noGemsText->text = LocalizationController::GetStr("RESS_NO_GEMS");
        noGemsText->gameObject()->SetActive(true);
    }
}

// Runs every frame because the gem count may change while the screen is up. Colours are compared
// before they are written, so an unchanged state leaves the material alone.
void Menu_GuiRessurectSc::UpdateAffordLook(float dt) {
    CanAfford = SSC && SSC->Cur_Gems.GetValue() >= Price();
    if (ressPlate && looksRead_) {
        // Grey, a little see-through, as the other dimmed buttons of the game look.
        const engine::Color lack{0.42f, 0.42f, 0.46f, plateColour_.a};
        const engine::Color want = CanAfford ? plateColour_ : lack;
        auto m = ressPlate->material();
        if (m->GetColor("_Color") != want) m->SetColor("_Color", want);
    }
    if (engine::TextMesh* price = At(PriceText, 0)) { // the shadow keeps its own colour
        engine::Color c = CanAfford ? priceColour_ : lackPriceColour;
        c.a = price->color.a; // the fade owns the alpha
        if (price->color != c) price->color = c;
    }
    if (lackFeedback <= 0) return;
    // Held at 0 so that the last step lands exactly on the end: the shake factor is 0 there and
    // the note is hidden below.
    lackFeedback = std::max(0.0f, lackFeedback - dt);
    const float shaken = LackFeedbackTime - lackFeedback;
    if (RessBtn && looksRead_) {
        engine::Vector3 p = RessBtn->transform()->localPosition();
        // The swing shrinks evenly over 0.4 s: at 0.1 s k is 0.75 and the width 0.009, at 0.2 s it
        // is 0.5 and 0.006. From 0.4 s on k is 0, which leaves the button exactly at ressBtnX_.
        const float k = shaken < LackShakeTime ? 1 - shaken / LackShakeTime : 0;
        p.x = ressBtnX_ + LackShakeWidth * k * std::sin(shaken * 50.0f);
        RessBtn->transform()->SetLocalPosition(p);
    }
    if (noGemsText) {
        // Opaque until the last 0.4 s, then fading: 0.2 s left gives alpha 0.5.
        noGemsText->color.a = engine::Mathf::Clamp01(lackFeedback / 0.4f);
        if (lackFeedback <= 0) noGemsText->gameObject()->SetActive(false);
    }
}

// Asks for an interstitial unless a challenge exists and all its tasks are completed. An empty
// task list counts as all done, a null task as not done. The request is counted even when no
// CallCommercial is set.
void Menu_GuiRessurectSc::ShowInterstitial(float delay) {
    ChallengeController* challenges = ChallengeController::Instance();
    if (const auto challenge = challenges ? challenges->challenge() : nullptr) {
        bool allDone = true;
        for (const auto& task : challenge->tasks)
            if (!task || !task->isCompleted) allDone = false;
        if (allDone) return;
    }
    ++InterstitialRequests;
    if (CallCommercial) CallCommercial(delay, 0);
}

void Menu_GuiRessurectSc::ShowCommercialAll() {
    if (AdvertisementsController* ads = Ads()) ads->ShowBanner();
    ChallengeController* challenges = ChallengeController::Instance();
    // Without a challenge controller the race-end event is still sent, with the empty data.
    const ChallengeCheckers::CheckerData run =
        challenges ? challenges->challengeData : ChallengeCheckers::EmptyCheckerData;
    const int character = GameInfo::PlayerSc ? GameInfo::PlayerSc->ActiveCharacter : 0;
    AnaliticsProxy::SendRaceEnd(std::to_string(character), run.collectSouls, run.gems,
                                SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(),
                                SavedKeys::Read(SavedKeys::PlayerGems).GetValue());
}

void Menu_GuiRessurectSc::AlmostThere() {
    FindReferences();
    // Old notes go first, so a repeated call replaces them and does not stack a second set.
    DeactiveteAlmostThere();
    if (!OT) return;
    for (int i = 0; i < 3; ++i) {
        if (OT->GetObjectiveStatus(i)) continue;
        auto task = OT->GetCurrentObjective(i);
        // A limit of 0 would make the division below meaningless.
        if (!task || task->limmit == 0) continue;
        const float p = std::min(task->counter / task->limmit, 1.0f);
        if (p < 0) continue;
        // 10 of 20 gives 0.5 and a note; 4 of 10 gives 0.4 and none. The upper bound drops
        // objectives whose counter is full although their status is not yet set.
        if (p > 0.45f && p < 0.999f) {
            AlmostThereNote note;
            note.Descr = ResolveTextSize(task->GetMessage(), 30);
            note.Icon = note_objectiveIcon;
            totalNotes.push_back(std::move(note));
        }
    }
    // With nothing to show the header stays hidden too, and the fade is never switched on.
    if (totalNotes.empty()) return;
    notr_animSwitch = true;
    notr_anim = 0;
    if (note_root) note_root->SetActive(true);
    if (!note_Template || !note_root) return;
    for (std::size_t k = 0; k < totalNotes.size(); ++k) {
        AlmostThereNote& n = totalNotes[k];
        engine::GameObject* note = engine::Object::Instantiate(note_Template, note_root->transform());
        // Three notes stand at z 0.13, 0.25 and 0.37.
        note->transform()->SetLocalPosition(
            engine::Vector3{NoteX, 0, NoteZ0 + NoteStep * static_cast<float>(k)});
        note->transform()->SetLocalEulerAngles(engine::Vector3{90, 180, 0});
        note->SetActive(true); // the template itself stays hidden
        n.Trans = note;
        n.anim_text = note->GetComponent<engine::TextMesh>();
        if (engine::Transform* shadow = note->transform()->Find(SceneNames::NoteShadow))
            n.anim_shadow = shadow->gameObject()->GetComponent<engine::TextMesh>();
        if (engine::Transform* icon = note->transform()->Find(SceneNames::NoteIcon))
            if (auto* r = icon->gameObject()->GetComponent<engine::MeshRenderer>())
                n.anim_icon = r->material();
        SetText(n.anim_text, n.Descr);
        SetText(n.anim_shadow, n.Descr);
    }
    // DeactiveteAlmostThere left 0 here, so SetNoteAlpha(0) would return early and the new copies
    // would show at the template's own alpha. The -1 forces the write.
    noteAlpha_ = -1;
    SetNoteAlpha(0);
}

void Menu_GuiRessurectSc::UpdateAlmostThereNotes() {
    if (!notr_animSwitch) return;
    notr_anim += engine::Time::deltaTime();
    // The fade takes one second; after that the value stays at 1 and SetNoteAlpha returns at once.
    SetNoteAlpha(engine::Mathf::Clamp01(notr_anim));
}

// The header, and the notes under it, fade in together; shadows stay a little lighter.
void Menu_GuiRessurectSc::SetNoteAlpha(float alpha) {
    if (alpha == noteAlpha_) return;
    noteAlpha_ = alpha;
    SetAlpha(At(note_headerText, 0), alpha);
    SetAlpha(At(note_headerText, 1), HeaderShadowAlpha * alpha);
    for (AlmostThereNote& n : totalNotes) {
        SetAlpha(n.anim_text, alpha);
        SetAlpha(n.anim_shadow, HeaderShadowAlpha * alpha);
        SetBlend(n.anim_icon.get(), alpha);
    }
}

void Menu_GuiRessurectSc::DeactiveteAlmostThere() {
    // The copies are destroyed before the list is cleared, since the list holds the only pointers
    // kept to them.
    for (auto& note : totalNotes)
        if (note.Trans) engine::Object::Destroy(note.Trans);
    totalNotes.clear();
    if (note_root) note_root->SetActive(false);
    notr_animSwitch = false;
    noteAlpha_ = 0;
    for (engine::TextMesh* t : note_headerText)
        SetAlpha(t, 0);
}

// Splits at single blanks, then fills lines word by word. With a limit of 30, ten-letter words
// count 11 each: two make 22, a third would make 33 and opens a new line.
std::string Menu_GuiRessurectSc::ResolveTextSize(const std::string& input, int lineLength) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = input.find(' ', start);
        words.push_back(input.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    std::string out;
    int used = 0;
    bool lineEmpty = true;
    for (const std::string& w : words) {
        // A word counts its characters outside tags plus one for its blank; the pieces of a
        // Chinese or Japanese word after the first join without a blank.
        bool first = true;
        for (std::string_view piece : TextWrap::Pieces(w)) {
            const int len = TextWrap::Columns(piece, true) + (first ? 1 : 0);
            // A piece wider than the limit is not cut but gets a line of its own; without the
            // lineEmpty test it would leave an empty line before it.
            if (!lineEmpty && used + len > lineLength) {
                out += '\n';
                used = 0;
                lineEmpty = true;
            }
            // No blank after a break, so a new line does not start indented.
            if (!lineEmpty && first) out += ' ';
            out += piece;
            used += len;
            lineEmpty = false;
            first = false;
        }
    }
    return out;
}
