// The program's advertising flags and the "ads" part of the headless summary:
//   --ads-fill P,S        share of loads that find an ad, first and second network (0..1)
//   --ads-open-fail P,S   share of loaded ads that fail to open
//   --ad-preview KIND     interstitial, rewarded or banner, shown over the menu after a few seconds
#include "engine/core/AppHooks.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "game/services/AdvertisementsController.h"

#include <nlohmann/json.hpp>

namespace {

// Also longer than InitializeDelay (1) plus the default LoadSeconds (0.5), which leaves the
// services time to start and load before the preview asks them.
constexpr float PreviewAfter = 3.0f; // the splash has faded and the menu has slid in

nlohmann::json Requests(const AdRequestStats& s) {
    return {
        {"requests", s.requests}, {"served", s.served}, {"unserved", s.unserved}, {"fallbacks", s.fallbacks}};
}

nlohmann::json Service(const AdServiceStats& s) {
    return {{"loads", s.loads},
            {"loadFailures", s.loadFailures},
            {"openFailures", s.openFailures},
            {"banners", s.banners},
            {"interstitials", s.interstitials},
            {"rewarded", s.rewarded},
            {"rewardsEarned", s.rewardsEarned},
            {"closedEarly", s.closedEarly}};
}

// Applies one flag to both networks. The pointer to member lets the same code set FillRate or
// OpenFailRate: "0.8,0" puts 0.8 in Primary and 0 in Secondary. An absent flag counts as success
// and changes nothing. False means Stop was already called with the message, and the caller must
// go no further. Both rates are parsed before either is written, so malformed text leaves the
// settings as they were.
bool Rates(const engine::AppOptions& o, const char* flag, float AdNetworkSettings::*field, AdConfig& config) {
    if (!o.Has(flag)) return true;
    const auto rates = AdConfig::ParseRates(o.extra.at(flag));
    if (!rates) {
        engine::AppHooks::Stop(2, std::string("--") + flag + " takes two rates 0..1 as P,S, not '" +
                                      o.extra.at(flag) + "'");
        return false;
    }
    config.Primary.*field = rates->first;
    config.Secondary.*field = rates->second;
    return true;
}

// The initializer is run for its effects: it adds the flags, the start hook and the summary hook
// during static initialization, so no other code has to call in here. The value itself is not
// read.
[[maybe_unused]] const bool registered = [] {
    engine::AppHooks::AddFlag(
        {"ads-fill", true, "share of ad loads that find an ad, first and second network: P,S"});
    engine::AppHooks::AddFlag(
        {"ads-open-fail", true, "share of loaded ads that fail to open, first and second: P,S"});
    engine::AppHooks::AddFlag(
        {"ad-preview", true, "show an ad over the menu: interstitial, rewarded or banner"});
    engine::AppHooks::AddStarted([](engine::Engine& e, const engine::AppOptions& o) {
        // Leaves early so that a scene without a controller is an error only when one of these
        // flags was given.
        if (!o.Has("ads-fill") && !o.Has("ads-open-fail") && !o.Has("ad-preview")) return;
        auto* ads = e.scene().FindObjectOfType<AdvertisementsController>();
        if (!ads) {
            engine::AppHooks::Stop(1, "the advertising flags need the game scene; this scene has no ads");
            return;
        }
        // The controller has read its tuning (Awake); its services start after its first second.
        if (!Rates(o, "ads-fill", &AdNetworkSettings::FillRate, ads->config)) return;
        // Each failed check returns at once, so only the first bad flag is reported and no preview
        // is scheduled.
        if (!Rates(o, "ads-open-fail", &AdNetworkSettings::OpenFailRate, ads->config)) return;
        if (!o.Has("ad-preview")) return;
        const std::string kind = o.extra.at("ad-preview");
        // The preview runs seconds later, when the controller may be gone. The callbacks capture
        // this reference and test it then, where the plain pointer could dangle.
        engine::Ref<AdvertisementsController> ref(ads);
        // The previews go through the public show methods, so they walk the services and count in
        // the stats like the game's own requests.
        if (kind == "interstitial")
            ads->Invoke(
                [ref] {
                    if (ref) ref->ShowInterstitial({});
                },
                PreviewAfter, "AdPreview");
        else if (kind == "rewarded")
            ads->Invoke(
                [ref] {
                    // An empty finish action is fine here: RewardedWalk tests it before the call
                    // and still counts the reward as paid or refused.
                    if (ref) ref->ShowRewardedAd({}, AdsPlacement::None);
                },
                PreviewAfter, "AdPreview");
        else if (kind == "banner")
            ads->Invoke(
                [ref] {
                    if (ref) ref->ShowBanner();
                },
                PreviewAfter, "AdPreview");
        else
            engine::AppHooks::Stop(2,
                                   "--ad-preview takes interstitial, rewarded or banner, not '" + kind + "'");
    });
    engine::AppHooks::AddSummary([](engine::Engine& e, nlohmann::json& summary) {
        const auto* ads = e.scene().FindObjectOfType<AdvertisementsController>();
        // Without a controller the summary gets no "ads" entry at all, so a reader must allow for
        // its absence.
        if (!ads) return;
        const AdStats& s = ads->stats;
        // Made an object up front, so an empty service list is written as {} and not as null.
        // Entries are keyed by Name, so two services with the same name would share one entry.
        nlohmann::json services = nlohmann::json::object();
        for (const auto& service : ads->adServices)
            services[service->Name()] = Service(service->Stats());
        // In each request group, requests minus served minus unserved is the number without an
        // outcome yet: 5 requests with 3 served and 1 unserved leave 1 open.
        summary["ads"] = {{"banner", Requests(s.banner)},
                          {"interstitial", Requests(s.interstitial)},
                          {"rewarded", Requests(s.rewarded)},
                          {"rewardsPaid", s.rewardsPaid},
                          {"rewardsRefused", s.rewardsRefused},
                          {"rewardedByPlacement", s.rewardedByPlacement},
                          {"paidByPlacement", s.paidByPlacement},
                          {"lifetimeInterstitials", ads->LifetimeInterstitialsShows()},
                          {"services", services}};
    });
    return true;
}();

} // namespace
