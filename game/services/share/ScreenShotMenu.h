#pragma once
// The death picture and its sharing, on "InAppControl". When the runner dies the next drawn frame
// after `delayToMakeScreen` is kept; after a run that set a new best score the game offers to share
// it (pop-up `SharePopUp`), and sharing writes it as PNG (ScreenShotShare) and shows where (pop-up
// `SharedPopUp`). Headless nothing is drawn, so nothing is kept or offered.
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

#include <cstdint>
#include <string>
#include <vector>

class ScreenShotMenu : public engine::Behaviour, public RunnerPresenter {
  public:
    float delayToMakeScreen = 0.5f;
    int SharePopUp = 30;
    int SharedPopUp = 31;
    bool isRewarderBtn = false;
    bool isScreenWasMade = false;

    static ScreenShotMenu* Find();

    void Start() override;
    void OnDestroy() override;

    // Opens the share for this death: the picture is taken a moment later.
    void MakeScreenShootMenu(bool isRewarderBtn);
    // Writes the kept picture and shows its path; false when there is none or it could not be written.
    bool Share();

    void OnDeath(int, bool) override { MakeScreenShootMenu(false); }
    void OnRunEnd() override;

    // The kept picture (also how tests hand one over).
    void SetPicture(int width, int height, std::vector<std::uint8_t> rgba);
    const std::string& LastSharedPath() const { return lastShared_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void Capture();
    void OfferIfBest();

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
    std::string lastShared_;
    bool attached_ = false;
};
