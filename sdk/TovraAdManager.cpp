/*
 * Shows a rewarded video or an interstitial by trying the outside sources in list order and the
 * in-house controller, in the order the ads service asks for. The public shows ask
 * TovraAds::GetAdSource and finish in its callback, while the four private helpers each try one
 * side and return whether an ad was handed over. A false return is what moves a show on to the
 * other side and, after both, to onNoAd. OnStarted fills the source list that the readiness checks
 * and the shows walk.
 */
#include "sdk/TovraAdManager.h"

#include "engine/core/GameObject.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAds.h"
#include "sdk/TovraBehaviour.h"

void TovraAdManager::AddAdOutHouseController(IAdsInterface* adController) {
    if (adController) adOutHouseController.push_back(adController);
}

// Rebuilds the list from nothing, so a source added by AddAdOutHouseController before this runs
// stays only if it is also found among the components; add others afterwards. The list holds plain
// pointers and does not own the sources.
void TovraAdManager::OnStarted() {
    adOutHouseController.clear();
    // The in-house controller is an IAdsInterface too. It is left out because it has its own
    // field; in this list it would be tried as an outside source as well.
    for (IAdsInterface* source : GetGameObject()->GetComponentsInChildren<IAdsInterface>())
        if (!dynamic_cast<AdInhouseController*>(source)) adOutHouseController.push_back(source);
}

// Answers from the sources' present state without asking the service which side goes first, so
// true means that at least one side has a video now.
bool TovraAdManager::IsRewardVideoAdsReady() {
    for (IAdsInterface* source : adOutHouseController)
        if (source->IsVideoRewardAdsReady()) return true;
    return adInhouseController && adInhouseController->IsVideoRewardAdsReady();
}

bool TovraAdManager::IsInterstitialReady() {
    for (IAdsInterface* source : adOutHouseController)
        if (source->IsInterstitialAdsReady()) return true;
    return adInhouseController && adInhouseController->IsInterstitialAdsReady();
}

// Allows every name. The shows in this class do not consult it, so an override that returns false
// has effect only where a caller checks it first.
bool TovraAdManager::CanShowAds(const std::string&) {
    return true;
}

// The first ready source in list order gets the show and the rest are not asked. True means the ad
// was handed to a source, not that it was watched to the end; that is told through the callbacks.
bool TovraAdManager::ShowVideoAdsOutHouse(const std::function<void()>& onUserEarnedReward,
                                          const std::function<void()>& onAdClosed) {
    for (IAdsInterface* source : adOutHouseController) {
        if (!source->IsVideoRewardAdsReady()) continue;
        source->ShowVideoAds(onUserEarnedReward, onAdClosed);
        return true;
    }
    return false;
}

bool TovraAdManager::ShowVideoAdsInHouse(const std::function<void()>& onUserEarnedReward,
                                         const std::function<void()>& onAdClosed) {
    if (!adInhouseController || !adInhouseController->IsVideoRewardAdsReady()) return false;
    adInhouseController->ShowVideoAds(onUserEarnedReward, onAdClosed);
    return true;
}

bool TovraAdManager::ShowInterstitialOutHouse(const std::function<void()>& OnShowCompleted,
                                              const std::function<void()>& onAdClosed) {
    for (IAdsInterface* source : adOutHouseController) {
        if (!source->IsInterstitialAdsReady()) continue;
        source->ShowInterstitial(onAdClosed);
        // Runs as soon as the source's ShowInterstitial returns; the closing of the ad is reported
        // separately through onAdClosed, which the source receives.
        if (OnShowCompleted) OnShowCompleted();
        return true;
    }
    return false;
}

bool TovraAdManager::ShowInterstitialInHouse(const std::function<void()>& OnShowCompleted,
                                             const std::function<void()>& onAdClosed) {
    if (!adInhouseController || !adInhouseController->IsInterstitialAdsReady()) return false;
    adInhouseController->ShowInterstitial(onAdClosed);
    if (OnShowCompleted) OnShowCompleted();
    return true;
}

void TovraAdManager::ShowVideoAds(std::function<void()> onUserEarnedReward,
                                  std::function<void()> onAdClosed, std::function<void()> onNoAd) {
    auto none = [onNoAd] {
        if (onNoAd) onNoAd();
    };
    // With no in-house controller there is nothing to choose between, so the service is not asked
    // and the outside sources are tried at once.
    if (!adInhouseController) {
        if (!ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed)) none();
        return;
    }
    TovraAdsType type =
        IsLandscapeScreen() ? TovraAdsType::VideoAdLandscape : TovraAdsType::VideoAdPortrait;
    // The answer can arrive after this call has returned, so the callback holds a Ref and tests it
    // before use; a bare `this` could not be tested. If the manager is gone, the caller gets
    // onNoAd.
    Ref<TovraAdManager> self(this);
    TovraAds::GetAdSource(type, [self, onUserEarnedReward, onAdClosed, none](AdSourceType source) {
        if (!self) return none();
        // Read when the answer arrives, not when the show was asked for, since the field may have
        // changed in between.
        AdInhouseController* inHouse = self->adInhouseController.Get();
        if (source == AdSourceType::InHouse) {
            if (self->ShowVideoAdsInHouse(onUserEarnedReward, onAdClosed)) return;
            // The in-house side had nothing ready, so a load is started for a later show. This
            // show does not wait for it and goes on to the outside sources.
            if (inHouse) inHouse->LoadRewardedVideo();
            if (!self->ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed)) none();
            return;
        }
        // Every answer but InHouse lands here, including numbers that are no member: a reply of
        // "7" is treated like OutHouse.
        if (self->ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed)) return;
        if (self->ShowVideoAdsInHouse(onUserEarnedReward, onAdClosed)) return;
        if (inHouse) inHouse->LoadRewardedVideo();
        none();
    });
}

// Follows the same path as ShowVideoAds with the full-screen slot types, and also logs a warning
// when a side has no ad on the outside-first path.
void TovraAdManager::ShowInterstitial(std::function<void()> OnShowCompleted,
                                      std::function<void()> onAdClosed,
                                      std::function<void()> onNoAd) {
    auto none = [onNoAd] {
        if (onNoAd) onNoAd();
    };
    if (!adInhouseController) {
        if (!ShowInterstitialOutHouse(OnShowCompleted, onAdClosed)) none();
        return;
    }
    TovraAdsType type =
        IsLandscapeScreen() ? TovraAdsType::AdFullLandscape : TovraAdsType::AdFullPortrait;
    Ref<TovraAdManager> self(this);
    TovraAds::GetAdSource(type, [self, OnShowCompleted, onAdClosed, none](AdSourceType source) {
        if (!self) return none();
        AdInhouseController* inHouse = self->adInhouseController.Get();
        // Warnings go through the SDK object and are dropped when there is none.
        auto warn = [](const std::string& line) {
            if (TovraBehaviour* sdk = TovraBehaviour::GetInstance()) sdk->LogWarning(line);
        };
        if (source == AdSourceType::InHouse) {
            if (self->ShowInterstitialInHouse(OnShowCompleted, onAdClosed)) return;
            if (inHouse) inHouse->LoadInterstitial();
            if (!self->ShowInterstitialOutHouse(OnShowCompleted, onAdClosed)) none();
            return;
        }
        if (self->ShowInterstitialOutHouse(OnShowCompleted, onAdClosed)) return;
        warn("No Ads OutHouse");
        if (self->ShowInterstitialInHouse(OnShowCompleted, onAdClosed)) return;
        warn("No Ads Inhouse");
        if (inHouse) inHouse->LoadInterstitial();
        none();
    });
}
