#pragma once
// The resurrection screen: a 10-second countdown with a gem price that grows with every
// resurrection of the run, a rewarded-video option (at most three between two score screens), a
// skip button, and almost-there notes for objectives more than 45 % done.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class Menu_BtnSc;
class Core_SesStatControlSc;
class Core_ObjectiveTrackerSc;
class Core_LevelControlSc;

struct AlmostThereNote {
    std::string Descr;
    std::string Icon;
    engine::GameObject* Trans = nullptr;
};

class Menu_GuiRessurectSc : public engine::Behaviour {
  public:
    static constexpr float Countdown = 10;
    static constexpr int MaxVideoResurrections = 3;
    // The platform reports some network reachability (set by the platform layer; none here).
    static inline bool NetworkReachable = false;

    engine::Transform* trRoot = nullptr;
    bool MenuActive = false;
    float ressTimer = 0;
    bool stopTimer = false;
    std::string timerTm;
    std::array<std::string, 2> PriceText;
    Menu_BtnSc* RessBtn = nullptr;
    Menu_BtnSc* SkipBtn = nullptr;
    Menu_BtnSc* RVBtn = nullptr;
    bool RVBtnShown = false;
    bool skiplock = false;
    int fixVar = 0;
    float btnAnim = 0;
    bool btnAnimMode = false;
    float MenuTransp = 0;
    engine::Transform* pauseGroup = nullptr;
    engine::GameObject* photo = nullptr;
    engine::GameObject* note_root = nullptr;
    engine::GameObject* note_Template = nullptr;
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
    bool IsInternetAvailable() const { return NetworkReachable; }
    // The gem price of the next resurrection.
    int Price() const;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    void AnimateButtons(float dt);
    void EndTheRun();
    void StartSplashIn(); // the blend screen on "BlendControl" covers the way back to the menu
    engine::Routine Skip();
};
