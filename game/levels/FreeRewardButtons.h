#pragma once
// The small reward buttons beside the skip window: the tutorial's skip button of the first runs, a
// free-reward window whose buttons only close it, and the main menu's free-souls button that moves
// aside while the device is offline.
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

#include "game/services/analytics/AnalyticsFwd.h"
class Core_TutorialControlSc;
class Menu_BtnPopSc;
class Menu_BtnSc;
class TempPauseBtn;

// Slides in along its local z when the tutorial starts, is offered for 9 seconds, then slides out.
class SkipOrHellInCode : public engine::Behaviour {
  public:
    static constexpr float ShownZ = -0.567f;
    static constexpr float HiddenZ = -0.786f;
    static constexpr float Slide = 0.075f; // of the remaining way per frame
    static constexpr float OfferSeconds = 9;
    static constexpr float EndSeconds = 15;

    Menu_BtnSc* btn = nullptr;
    Core_TutorialControlSc* tut = nullptr;
    TempPauseBtn* tmpMenu = nullptr;
    bool showUp = false;
    float showUpTimer = 0;

    SkipOrHellInCode();
    ~SkipOrHellInCode() override;
    void Start() override;
    void Update() override;
    // A run starts (the HUD): enabled again, back to its start, hidden once the tutorial is done.
    void Restart();
    void PressSkip();

    static void Describe(engine::TypeBuilder& t);

  private:
    void StartStep();
    void FindReferences();
    void MoveZ(float target);
    std::unique_ptr<AnalyticsController<>> analytics_;
};

class FreBtn : public engine::Behaviour {
  public:
    std::vector<Menu_BtnPopSc*> Btns;
    int gemsCost = 1; // not used
    engine::GameObject* popUps = nullptr;

    void OnEnable() override;
    void Update() override { BtnUpdate(); }
    void BtnUpdate();
    void OpenOfferWall() {}
    void MakeCloseCurrentWindow();
    bool IsInternetAvailable() const;

    static void Describe(engine::TypeBuilder& t);
};

// Local x 0.0978 online, -0.116 offline.
class FreeSoulsBtn : public engine::Behaviour {
  public:
    static constexpr float OnlineX = 0.0978f;
    static constexpr float OfflineX = -0.116f;
    void Update() override;
    bool IsInternetAvailable() const;
    static void Describe(engine::TypeBuilder&) {}
};
