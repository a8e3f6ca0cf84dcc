#include "online/max/TovraMaxTracking.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/ads/AdMediation.h"
#include "sdk/TovraAnalytics.h"

namespace {
constexpr AdPlatform kPlatform = AdPlatform::Applovin;

// A handler of a unit event that reports `track` for ads of `kind`.
template <void (*Track)(AdPlatform, AdType, const std::string&)>
auto On(AdType kind) {
    return [kind](const std::string& unit, const auto&...) { Track(kPlatform, kind, unit); };
}

// Banners and MRECs report their paid impression as shown too.
auto OnBannerRevenue(AdType kind) {
    return [kind](const std::string& unit, const AdInfo&) {
        TovraAdTracking::OnAdShowSuccess(kPlatform, kind, unit);
        TovraAdTracking::OnAdRevenuePaid(kPlatform, kind, unit);
    };
}
}  // namespace

void TovraMaxTracking::Initialize() {
    if (instance) return;
    GameObject* object = GameObject::Create("TovraMaxTracking");
    SceneManager::MarkSurviveLoads(object);
    instance.Reset(object->AddComponent<TovraMaxTracking>());
}

void TovraMaxTracking::LoadAd(AdType adType, const std::string& adUnitId) {
    TovraAdTracking::LoadAd(kPlatform, adType, adUnitId);
}

void TovraMaxTracking::OnCreated() {
    // Rewarded and interstitial in this order: loaded, load failed, displayed, clicked,
    // hidden, display failed, revenue paid. A reward received is not mirrored.
    auto& r = AdMediation::Rewarded;
    const AdType rewarded = AdType::videoReward;
    subscriptions_.Add(r.OnAdLoadedEvent, On<TovraAdTracking::OnAdLoaded>(rewarded));
    subscriptions_.Add(r.OnAdLoadFailedEvent, On<TovraAdTracking::OnAdLoadFailed>(rewarded));
    subscriptions_.Add(r.OnAdDisplayedEvent, On<TovraAdTracking::OnAdShowSuccess>(rewarded));
    subscriptions_.Add(r.OnAdClickedEvent, On<TovraAdTracking::OnAdClick>(rewarded));
    subscriptions_.Add(r.OnAdHiddenEvent, On<TovraAdTracking::OnAdHidden>(rewarded));
    subscriptions_.Add(r.OnAdDisplayFailedEvent, On<TovraAdTracking::OnAdShowFailed>(rewarded));
    subscriptions_.Add(r.OnAdRevenuePaidEvent, On<TovraAdTracking::OnAdRevenuePaid>(rewarded));

    auto& i = AdMediation::Interstitial;
    const AdType inter = AdType::interstitial;
    subscriptions_.Add(i.OnAdLoadedEvent, On<TovraAdTracking::OnAdLoaded>(inter));
    subscriptions_.Add(i.OnAdLoadFailedEvent, On<TovraAdTracking::OnAdLoadFailed>(inter));
    subscriptions_.Add(i.OnAdDisplayedEvent, On<TovraAdTracking::OnAdShowSuccess>(inter));
    subscriptions_.Add(i.OnAdClickedEvent, On<TovraAdTracking::OnAdClick>(inter));
    subscriptions_.Add(i.OnAdHiddenEvent, On<TovraAdTracking::OnAdHidden>(inter));
    subscriptions_.Add(i.OnAdDisplayFailedEvent, On<TovraAdTracking::OnAdShowFailed>(inter));
    subscriptions_.Add(i.OnAdRevenuePaidEvent, On<TovraAdTracking::OnAdRevenuePaid>(inter));

    // Banners, then MRECs: loaded, load failed, clicked, revenue paid.
    for (auto [events, kind] : {std::pair{&AdMediation::Banner, AdType::banner},
                                std::pair{&AdMediation::MRec, AdType::MREC}}) {
        subscriptions_.Add(events->OnAdLoadedEvent, On<TovraAdTracking::OnAdLoaded>(kind));
        subscriptions_.Add(events->OnAdLoadFailedEvent, On<TovraAdTracking::OnAdLoadFailed>(kind));
        subscriptions_.Add(events->OnAdClickedEvent, On<TovraAdTracking::OnAdClick>(kind));
        subscriptions_.Add(events->OnAdRevenuePaidEvent, OnBannerRevenue(kind));
    }
}

void TovraMaxTracking::OnDestroyed() {
    // The mirror lives for the process; only an engine reset (tests) destroys it, and a new
    // mirror must not find the old handlers still attached.
    subscriptions_.Clear();
}
