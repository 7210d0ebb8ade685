#pragma once
// The resurrection screen: a 10-second countdown with a gem price that grows with every
// resurrection of the run, a rewarded-video option (at most three between two score screens), a
// skip button, and almost-there notes for objectives more than 45 % done.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/services/AdvertisementsController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class TextMesh;
} // namespace engine

class Menu_BtnSc;
class ScreenShotMenu;
class Core_SesStatControlSc;
class Core_ObjectiveTrackerSc;
class Core_LevelControlSc;

struct AlmostThereNote {
    std::string Descr;
    std::string Icon;
    engine::GameObject* Trans = nullptr;
    engine::TextMesh* anim_text = nullptr;
    engine::TextMesh* anim_shadow = nullptr;
    std::shared_ptr<engine::Material> anim_icon;
};

// The screen's layout frame (Root and the notes' root) has +y towards the viewer and +z down the
// screen, so the note copies' local angles (90, 180, 0) turn their text back to face the camera,
// and the button elements slide along z, which is up and down on screen.

class Menu_GuiRessurectSc : public engine::Behaviour {
  public:
    static constexpr float Countdown = 10;
    static constexpr int MaxVideoResurrections = 3;
    // The back plate draws over the sub-plate, and both before the other see-through parts.
    static constexpr int BackPlateQueue = 2998;
    static constexpr int SubPlateQueue = 2997;
    static constexpr float SlideSpeed = 1.3f; // btnAnim per second
    static constexpr float FadeSpeed = 1.5f;  // MenuTransp per second
    // btnEl[0] and [2] trail [1] and [3] by this much, inside a small window of their own.
    static constexpr float ElementLag = 0.0365f;
    static constexpr float ElementMinZ = -0.0066f;
    static constexpr float ElementMaxZ = 0.0253f;
    static constexpr float HeaderShadowAlpha = 0.75f;
    // Notes: first one at (NoteX, 0, NoteZ0), each next one NoteStep further down.
    static constexpr float NoteX = 0.22f;
    static constexpr float NoteZ0 = 0.13f;
    static constexpr float NoteStep = 0.12f;
    // A press on the gem button without the gems: the button shakes and the note shows this long.
    static constexpr float LackFeedbackTime = 1.5f;
    static constexpr float LackShakeTime = 0.4f;
    static constexpr float LackShakeWidth = 0.012f;

    engine::Transform* trRoot = nullptr;
    bool MenuActive = false;
    float ressTimer = 0;
    bool stopTimer = false;
    bool videoPending = false; // a rewarded video was asked for and has not answered yet
    engine::TextMesh* timerTm = nullptr;
    std::vector<engine::TextMesh*> PriceText; // two: the price and its shadow
    Menu_BtnSc* RessBtn = nullptr;
    Menu_BtnSc* SkipBtn = nullptr;
    Menu_BtnSc* RVBtn = nullptr;
    bool RVBtnShown = false;
    // The can't-afford look: the gem button's plate greys and its price turns red while the gems
    // lack; a press then shakes the button and shows noGemsText ("RESS_NO_GEMS") for a moment.
    engine::MeshRenderer* ressPlate = nullptr;
    engine::TextMesh* noGemsText = nullptr;
    engine::Color lackPriceColour{1, 0.35f, 0.35f, 1};
    bool CanAfford = true;
    float lackFeedback = 0; // seconds of feedback left
    bool skiplock = false;
    int fixVar = 0;
    std::vector<engine::Transform*> btnEl; // four
    float btnAnim = 0;
    bool btnAnimMode = false;
    engine::AnimationCurve btnAnim_C; // local z of btnEl[1] over btnAnim
    engine::AnimationCurve btnAnim_A; // local z of btnEl[3] over btnAnim
    float MenuTransp = 0;
    std::shared_ptr<engine::Material> backPlateMat;
    std::shared_ptr<engine::Material> SubMat;
    std::vector<engine::TextMesh*> AnimatedTextMesh;
    engine::Transform* pauseGroup = nullptr;
    // HUD groups standing nearer than the screen (the boost meter and icons) that would cover it:
    // hidden while it is up, like the pause group.
    std::vector<engine::Transform*> hudGroups;
    engine::GameObject* photo = nullptr;
    ScreenShotMenu* screenshotMenu = nullptr; // the share window with the death's photo
    engine::GameObject* note_root = nullptr;
    engine::GameObject* note_Template = nullptr;
    std::vector<engine::TextMesh*> note_headerText; // two: the header and its shadow
    std::string note_objectiveIcon = "Test Icon";
    std::vector<AlmostThereNote> totalNotes;
    bool notr_animSwitch = false;
    float notr_anim = 0;
    Core_SesStatControlSc* SSC = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    Core_LevelControlSc* LC = nullptr;

    // The scene control's end of the run, and the main menu's interstitial request (delay, 0).
    std::function<void()> EndRun;
    std::function<void(float, float)> CallCommercial;
    int InterstitialRequests = 0;

    void Start() override;
    void Update() override;

    engine::Routine CallRessurectionGui();
    engine::Routine RessurectWithGems();
    void RessurectWithRewardedVideo();
    void Ressurect();
    void DeactivateGui();
    void StopTimer() { stopTimer = true; }
    void ShowInterstitial(float delay);
    void ShowCommercialAll();
    void AlmostThere();
    void UpdateAlmostThereNotes();
    void DeactiveteAlmostThere();
    // Word wrap: greedy lines of at most lineLength (words counted without markup tags, plus one).
    static std::string ResolveTextSize(const std::string& input, int lineLength);
    bool IsInternetAvailable() const;
    // The video is offered online while the advertising front has a service that can show one.
    bool VideoOffered() const;
    // The gem price of the next resurrection.
    int Price() const;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    // The advertising front, found once (a death asks it at once, in the frame the runner dies).
    AdvertisementsController* Ads() const;
    // Slide-in and fade-in of one frame; with btnAnimMode off it puts both back to their start.
    void AnimateButtons(float dt);
    void SetNoteAlpha(float alpha);
    void ReadLooks();
    void UpdateAffordLook(float dt);
    void StartLackFeedback();
    void ShowSeconds(int seconds);
    void EndTheRun();
    void StartSplashIn(); // the blend screen on "BlendControl" covers the way back to the menu
    engine::Routine Skip();

    mutable engine::Ref<AdvertisementsController> ads_;
    int shownSeconds_ = -1;
    float noteAlpha_ = -1;
    engine::Color plateColour_{1, 1, 1, 1};
    engine::Color priceColour_{1, 1, 1, 1};
    float ressBtnX_ = 0;
    bool looksRead_ = false;
};
