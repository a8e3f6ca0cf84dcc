// An outside ad network under the ad manager that never has an ad: both readiness checks
// answer false, loads and shows do nothing. The samples' stand-ins for real networks.
#pragma once

#include "engine/core/Component.h"
#include "sdk/IAdsInterface.h"

class NeverReadyAdSource : public Behaviour, public IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    void ShowVideoAds(std::function<void()>, std::function<void()>) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void()>) override {}
};
