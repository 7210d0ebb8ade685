#include "game/services/share/ScreenShotMenu.h"

#include "engine/core/Log.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/core/RunnerPresentation.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/gameservice/PlatformGameService.h"
#include "game/services/share/ScreenShotShare.h"
#include "game/utils/SceneNames.h"

#include <chrono>
#include <ctime>

REGISTER_COMPONENT(ScreenShotMenu);

void ScreenShotMenu::Describe(engine::TypeBuilder& t) {
    t.Field("delayToMakeScreen", &ScreenShotMenu::delayToMakeScreen);
    t.Field("SharePopUp", &ScreenShotMenu::SharePopUp);
    t.Field("SharedPopUp", &ScreenShotMenu::SharedPopUp);
}

ScreenShotMenu* ScreenShotMenu::Find() {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(SceneNames::InAppControl);
    return go ? go->GetComponent<ScreenShotMenu>() : nullptr;
}

void ScreenShotMenu::Start() {
    if (RunnerPresentation* hub = RunnerPresentation::OfScene()) {
        hub->Attach(*this);
        attached_ = true;
    }
}

void ScreenShotMenu::OnDestroy() {
    if (attached_)
        if (RunnerPresentation* hub = RunnerPresentation::OfScene()) hub->Detach(*this);
    attached_ = false;
}

void ScreenShotMenu::MakeScreenShootMenu(bool rewarderBtn) {
    isRewarderBtn = rewarderBtn;
    isScreenWasMade = false;
    Invoke([this] { Capture(); }, delayToMakeScreen, "ScreenShotMenu.Capture");
}

void ScreenShotMenu::Capture() {
    engine::Ref<ScreenShotMenu> self(this);
    engine::RequestFrameCapture([self](int w, int h, const std::vector<std::uint8_t>& rgba) {
        if (self) self->SetPicture(w, h, rgba);
    });
}

void ScreenShotMenu::SetPicture(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
    isScreenWasMade = width > 0 && height > 0;
    if (isScreenWasMade)
        engine::Log::Info("ScreenShotMenu: death picture kept (" + std::to_string(width) + "x" +
                          std::to_string(height) + ")");
}

void ScreenShotMenu::OnRunEnd() {
    // The run's score reaches the board when the statistics fold, a moment after the run ends.
    Invoke([this] { OfferIfBest(); }, 1.0f, "ScreenShotMenu.Offer");
}

void ScreenShotMenu::OfferIfBest() {
    const PlatformGameService* gs = PlatformGameService::Find();
    if (!isScreenWasMade || !gs || gs->LastScoreRank() != 0) return;
    engine::GameObject* pc = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl);
    if (auto* pop = pc ? pc->GetComponent<PopUpControlSc>() : nullptr) {
        engine::Log::Info("ScreenShotMenu: a new best score; sharing offered");
        pop->CallPopUp(SharePopUp);
    }
}

bool ScreenShotMenu::Share() {
    if (!isScreenWasMade) return false;
    std::filesystem::path data;
    if (auto* file = dynamic_cast<engine::FilePreferences*>(&engine::Preferences::Instance()))
        data = file->Path().parent_path();
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string error;
    const auto written = ScreenShotShare::Write(width_, height_, rgba_, data,
                                                ScreenShotShare::PicturesFolder(data), stamp, error);
    engine::Log::Info(std::string("ShareConfirmReturn=") + (written ? "True" : "False"));
    std::string text;
    if (written) {
        lastShared_ = written->string();
        text = LocalizationController::GetStr("SHARE_SAVED") + "\n" + written->parent_path().string() +
               "/\n" + written->filename().string();
        AnalyticsController<>().ShareScreenShot();
    } else {
        engine::Log::Warning("ScreenShotMenu: " + error);
        text = LocalizationController::GetStr("SHARE_FAILED");
    }
    engine::GameObject* pc = engine::GameObject::FindIncludingInactive(SceneNames::PopupControl);
    if (auto* pop = pc ? pc->GetComponent<PopUpControlSc>() : nullptr)
        pop->DelayCallPopUp(SharedPopUp, 0.05f, "Pop_Text2", text);
    return written.has_value();
}
