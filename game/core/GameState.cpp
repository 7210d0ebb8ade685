/*
 * Returns process-wide game state to its start, one subsystem after another, so that a new scene
 * in the same process does not inherit values from the one before.
 */
#include "game/core/GameState.h"

#include "engine/render/Font.h"

#include "game/challenge/ChallengeController.h"
#include "game/challenge/SubTaskKinds.h"
#include "game/core/GameInfo.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/localization/LocalizationController.h"
#include "game/services/Notification.h"
#include "game/services/ads/AdScreenSc.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/settings/Settings.h"
#include "game/sound/Sound.h"
#include "game/utils/SPlayerPrefs.h"

// Statics outlive the scene that filled them, so a new subsystem with static state needs its own
// reset call here, or its values carry over.
void ResetGameState() {
    GameInfo::Reset();
    LocalizationController::ResetAfterQuit();
    engine::Font::SetDefault(nullptr);
    ChallengeController::ResetAfterQuit();
    Notification::ResetAfterQuit();
    AdScreenSc::Forget();
    ChallengeController::currentChallengeSkipID = 0;
    ResetSubTaskNames();
    Core_GuiControlSc::Blend = -1;
    Sound::Reset();
    Settings::Reset();
    SdkAnalyticsService::ForgetSdk();
    AnaliticsProxy::Reset();
    // Settings read while a test had pointed the resource store elsewhere must not outlive it.
    SPlayerPrefs::ForgetSettings();
}
