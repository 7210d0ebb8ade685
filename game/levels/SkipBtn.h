#pragma once
// The skip window: completes one task of the current challenge at once, for gems or a rewarded
// video. The objective row that opens it names the task (ChallengeController::currentChallengeSkipID).
// A window with `tempPauseBtn` set belongs to the pause screen, else it is a pop-up of the main menu.
//
// Offered means shown: a button that must not be offered (the video while offline or without an ad
// service that can serve, the gems on the pause screen while they do not reach the price) is hidden.
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class TextMesh;
}
#include "game/services/analytics/AnalyticsFwd.h"
class Core_SesStatControlSc;
class Menu_BtnPopSc;
class TempPauseBtn;

class SkipBtn : public engine::Behaviour {
  public:
    // How long the price shows red after a press without enough gems.
    static constexpr float CantAffordSeconds = 1.0f;

    std::vector<Menu_BtnPopSc*> Btns; // [0] close, [1] gems, [2] video
    int gemsCost = 1;
    engine::TextMesh* gemsCostTextmesh = nullptr;
    TempPauseBtn* tempPauseBtn = nullptr;
    Core_SesStatControlSc* SC = nullptr;
    engine::GameObject* mMenu = nullptr;
    engine::GameObject* popUps = nullptr;
    float cantAfford = 0; // seconds the price still shows red

    SkipBtn();
    ~SkipBtn() override;

    void Start() override;
    void OnEnable() override;
    void Update() override { BtnUpdate(); }
    void BtnUpdate();
    void DefaultRewardCallBack(bool isOk);
    void MakeCloseCurrentWindow();
    void MakeCloseChalangeWindow();
    // The gem price for the current challenge: its difficulty / 40 + 1; the last price without one.
    void UpdateCost();

    bool IsInternetAvailable() const;
    // The video can be offered: online, and an ad service stands behind the front.
    bool VideoOffered() const;

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    std::unique_ptr<AnalyticsController<>> analytics_;
};
