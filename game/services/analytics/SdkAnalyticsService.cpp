/*
 * Delivers the front's calls to the scene's AnalyticsSc, found through Sdk. The found object sits
 * in one static reference shared by all instances of the service, so making a new service costs no
 * new search. When there is no active scene or no such object, calls are dropped silently.
 */
#include "game/services/analytics/SdkAnalyticsService.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/services/analytics/SdkEventData.h"

namespace {
engine::Ref<AnalyticsSc>& Cached() {
    static engine::Ref<AnalyticsSc> sdk;
    return sdk;
}
} // namespace

AnalyticsSc* SdkAnalyticsService::Sdk() {
    if (AnalyticsSc* sdk = Cached().get()) return sdk;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) return nullptr;
    // A failed search leaves the reference empty, so the next call searches again and finds an
    // object that has appeared since.
    Cached() = engine::Ref<AnalyticsSc>(scene->FindObjectOfType<AnalyticsSc>(true));
    return Cached().get();
}

void SdkAnalyticsService::ForgetSdk() {
    Cached().reset();
}

bool SdkAnalyticsService::IsEnabled() const {
    AnalyticsSc* sdk = Sdk();
    return sdk && sdk->IsAnalyticsEnabled();
}

void SdkAnalyticsService::SendTutorialStarted() {
    if (AnalyticsSc* sdk = Sdk()) sdk->TutorialEvent(kTutorialStarted);
}
void SdkAnalyticsService::SendTutorialFinished() {
    if (AnalyticsSc* sdk = Sdk()) sdk->TutorialEvent(kTutorialFinished);
}
void SdkAnalyticsService::SendTutorialSkipped() {
    if (AnalyticsSc* sdk = Sdk()) sdk->TutorialEvent(kTutorialSkipped);
}
void SdkAnalyticsService::SendTutorialStep(int step) {
    // The step shares one number with the codes above, so it must be positive to be told from
    // them; AnalyticsController filters out the others.
    if (AnalyticsSc* sdk = Sdk()) sdk->TutorialEvent(step);
}
void SdkAnalyticsService::SendLevelUp(int newLevel) {
    if (AnalyticsSc* sdk = Sdk()) sdk->LevelUpEvent(newLevel);
}

void SdkAnalyticsService::SendEvent(AnaliticEventID eventID) {
    // IsEnabled is true only when Sdk found an object, so the second call needs no null check.
    if (IsEnabled()) Sdk()->CustomEvent(NameOf(eventID), nlohmann::json::object());
}

void SdkAnalyticsService::SendEvent(AnaliticEventID eventID, const IAnalyticsEventData& eventData) {
    const auto* data = dynamic_cast<const SdkEventData*>(&eventData);
    // Checked before IsEnabled, so a wrong data type throws even while analytics is off or the
    // scene has no AnalyticsSc.
    if (!data)
        throw std::logic_error(std::string("Wrong type given for event data ") + typeid(eventData).name());
    if (IsEnabled()) Sdk()->CustomEvent(NameOf(eventID), data->Parameters);
}
